#include "tools/deckconv/convert.h"

#include <array>
#include <utility>

#include "common/card_database.h"
#include "common/text.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "tools/deckconv/card_resolver.h"
#include "tools/deckconv/deck_output.h"

namespace cv {

const char* const kConvertUsage =
    "Usage: deckconv [options] INPUT [OUTPUT]\n"
    "Converts decklists to and from CardVault's deck files (.tek).\n"
    "Formats, told by the extension or named with --from / --to:\n"
    "  tek    the deck file of CardVault\n"
    "  txt    a plain list: \"4 Lightning Bolt\", the sideboard after a blank line\n"
    "  arena  the client export: \"Deck\" and \"Sideboard\" blocks, \"4 Name (SET) 123\"\n"
    "  dek    the XML deck file of the online client\n"
    "  csv    count, name, printing: a collection\n"
    "Options:\n"
    "  --from FORMAT   the format of INPUT\n"
    "  --to FORMAT     the format of OUTPUT\n"
    "  --force         replace an existing OUTPUT\n"
    "  --keep-zero     lists keep the cards of count 0\n"
    "Names are found in cardvlt.cvx (current directory, then PATH).\n"
    "Exit status: 0 done, 3 written with lines not found, 1 nothing written.\n";

namespace {

constexpr std::array<std::pair<std::string_view, DeckFormat>, 6> kFormatNames = {{
    {"tek", DeckFormat::Tek},
    {"txt", DeckFormat::Plain},
    {"plain", DeckFormat::Plain},
    {"arena", DeckFormat::Arena},
    {"dek", DeckFormat::Dek},
    {"csv", DeckFormat::Csv},
}};

// The rows the deck manager's tables hold.
constexpr size_t kDeckManagerRows = 4000;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The path with its extension (behind the last dot of the last part) replaced.
std::string WithExtension(const std::string& path, std::string_view ext) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot) : path;
  return base + std::string(ext);
}

std::string_view ExtensionOf(DeckFormat f) {
  switch (f) {
    case DeckFormat::Tek: return ".tek";
    case DeckFormat::Dek: return ".dek";
    case DeckFormat::Csv: return ".csv";
    case DeckFormat::Plain:
    case DeckFormat::Arena: break;
  }
  return ".txt";
}

std::vector<std::string> ReadLines(const std::string& path) {
  TextReader reader(path);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

}  // namespace

std::optional<DeckFormat> FormatNamed(std::string_view name) {
  const std::string lower = LowerAscii(name);
  for (const auto& [word, format] : kFormatNames)
    if (lower == word) return format;
  return std::nullopt;
}

std::optional<DeckFormat> FormatOfPath(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
  std::optional<DeckFormat> f = FormatNamed(path.substr(dot + 1));
  if (f == DeckFormat::Arena) return std::nullopt;  // arena lists are .txt files; "arena" is no extension
  return f;
}

bool ParseConvertArguments(const std::vector<std::string>& args, ConvertOptions& options, std::string& error) {
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--force") {
      options.force = true;
    } else if (a == "--keep-zero") {
      options.keepZero = true;
    } else if (a == "--from" || a == "--to") {
      if (i + 1 >= args.size()) {
        error = a + " needs a format";
        return false;
      }
      std::optional<DeckFormat> f = FormatNamed(args[++i]);
      if (!f) {
        error = "unknown format " + Quoted(args[i]);
        return false;
      }
      (a == "--from" ? options.from : options.to) = f;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty() || files.size() > 2) {
    error = files.empty() ? "no input file" : "too many files";
    return false;
  }
  options.input = files[0];
  if (files.size() == 2) options.output = files[1];
  return true;
}

int RunConversion(const ConvertOptions& options, ConvertMessages& messages) {
  auto fail = [&](const std::string& text) {
    messages.err.push_back("deckconv: " + text);
    return kConvertFailed;
  };
  std::optional<DeckFormat> from = options.from ? options.from : FormatOfPath(options.input);
  if (!from) return fail("cannot tell the format of " + Quoted(options.input) + "; name it with --from");
  std::string output = options.output;
  std::optional<DeckFormat> to = options.to;
  if (!to && !output.empty()) to = FormatOfPath(output);
  if (!to && output.empty()) to = *from == DeckFormat::Tek ? DeckFormat::Plain : DeckFormat::Tek;
  if (!to) return fail("cannot tell the format of " + Quoted(output) + "; name it with --to");
  if (output.empty()) output = WithExtension(options.input, ExtensionOf(*to));

  if (!FileExists(options.input)) return fail("cannot find " + Quoted(options.input));
  if (FileExists(output) && !options.force)
    return fail(Quoted(output) + " exists; add --force to replace it");
  std::optional<std::string> databasePath = FindDataFile("CARDVLT.CVX");
  if (!databasePath) return fail(MissingFileMessage(kCardDatabaseName));

  const DeckList list = ReadList(*from, ReadLines(options.input));
  if (!list.ok) return fail(options.input + ": " + list.error);

  CardResolver resolver;
  LoadCardResolver(resolver, *databasePath);
  const MatchedDeck deck = MatchDeck(list, resolver);
  {
    OutputFile out(output, WriteMode::Replace);
    out.Write(DeckFileText(*to, deck, resolver, options.keepZero));
    out.Close();
  }

  // Text from the list shows its control codes as their graphic characters:
  // a line of a downloaded list must not retitle or clear the terminal.
  for (const std::string& w : deck.warnings)
    messages.err.push_back("deckconv: " + options.input + ": " + Cp437ToConsoleUtf8(w));
  if (*to == DeckFormat::Tek && deck.main.size() + deck.side.size() > kDeckManagerRows)
    messages.err.push_back("deckconv: " + output + ": " + std::to_string(deck.main.size() + deck.side.size()) +
                           " rows, more than the " + std::to_string(kDeckManagerRows) + " that CardVault holds");
  for (const MissingLine& m : deck.missing) {
    // A list's line that only the word match would take names its card as a hint.
    const std::string hint = m.suggestion > 0
        ? "; did you mean \"" + Cp437ToConsoleUtf8(resolver.Names[static_cast<size_t>(m.suggestion - 1)]) + "\"?"
        : "";
    messages.err.push_back("deckconv: " + options.input + ": line " + std::to_string(m.lineNumber) +
                           ": not found: " + Cp437ToConsoleUtf8(m.text) + hint);
  }
  auto copies = [](const std::vector<DeckCard>& cards) {
    int n = 0;
    for (const DeckCard& c : cards) n += c.count;
    return n;
  };
  std::string summary = output + ": " + std::to_string(copies(deck.main)) + " cards in the main deck, " +
                        std::to_string(copies(deck.side)) + " in the sideboard";
  if (!deck.missing.empty())
    summary += ", " + std::to_string(deck.missing.size()) + (deck.missing.size() == 1 ? " line" : " lines") + " not found";
  messages.out.push_back(summary);
  return deck.missing.empty() ? kConvertDone : kConvertIncomplete;
}

}  // namespace cv
