/*
 * Carries a deckconv call from its argument list to a written output and the messages about it.
 * ParseConvertArguments fills a ConvertOptions; RunConversion then settles both formats, checks
 * the paths, reads the input into a DeckList, matches that against the card database and writes
 * the result. The order matters: the checks that refuse a conversion come before the output is
 * opened, so a refusal leaves an existing file as it was. Nothing is printed here: messages gather
 * in ConvertMessages and the return value is the exit status.
 */
#include "tools/deckconv/convert.h"

#include <array>
#include <utility>

#include "common/card_database.h"
#include "common/deck_line.h"
#include "common/deck_text.h"
#include "common/text.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/mapped_file.h"
#include "tools/deckconv/card_resolver.h"
#include "tools/deckconv/deck_output.h"
#include "common/full_names.h"

namespace cv {

// The formats and exit statuses are repeated here by hand from kFormatNames and the kConvert
// constants, so a change to either needs the same change in this text.
const char* const kConvertUsage =
    "Usage: deckconv [options] INPUT [OUTPUT]\n"
    "Converts decklists to and from CardVault's deck files (.tek).\n"
    "Formats, told by the extension or named with --from / --to:\n"
    "  tek    the deck file of CardVault\n"
    "  txt    a plain list: \"4 Lightning Bolt\", the sideboard after a blank line\n"
    "  arena  the client export: \"Deck\" and \"Sideboard\" blocks, \"4 Name (SET) 123\"\n"
    "  dek    the XML deck file of the online client\n"
    "  csv    count, name, printing: a collection\n"
    "Also .dec and .mtga lists; an input of another name is known by its content.\n"
    "Options:\n"
    "  --from FORMAT   the format of INPUT\n"
    "  --to FORMAT     the format of OUTPUT\n"
    "  --force         replace an existing OUTPUT\n"
    "  --keep-zero     lists keep the cards of count 0\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "Names are found in cardvlt.cvx (current directory, then PATH, then the\n"
    "installed data folder).\n"
    "Exit status: 0 done, 3 written with lines not found, 1 nothing written,\n"
    "2 a wrong command line. See deckconv(1).\n";

namespace {

// One table serves the --from and --to words and the file extensions, so a new word counts as both
// unless FormatOfPath turns it away as it does "arena". Words must be lower case, because
// FormatNamed lowers what it looks up. The 8 must equal the number of rows: a spare entry would
// hold an empty word, which a path ending in a dot would match.
constexpr std::array<std::pair<std::string_view, DeckFormat>, 8> kFormatNames = {{
    {"tek", DeckFormat::Tek},
    {"txt", DeckFormat::Plain},
    {"plain", DeckFormat::Plain},
    {"dec", DeckFormat::Plain},    // the older client's text deck, or a sectioned one ("[Main]")
    {"arena", DeckFormat::Arena},
    {"mtga", DeckFormat::Arena},
    {"dek", DeckFormat::Dek},
    {"csv", DeckFormat::Csv},
}};

// The rows the deck manager's tables hold (a row for every card and second rows).
constexpr size_t kDeckManagerRows = 2000000;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The path with its extension (behind the last dot of the last part) replaced.
std::string WithExtension(const std::string& path, std::string_view ext) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  // A dot in a folder name is no extension: "a.b/burn" keeps its whole path and becomes
  // "a.b/burn.tek", while "lists/burn.txt" becomes "lists/burn.tek".
  std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot) : path;
  return base + std::string(ext);
}

std::string_view ExtensionOf(DeckFormat f) {
  // Plain and Arena leave the switch for the shared ".txt" below; a format added without a case
  // would get ".txt" too.
  switch (f) {
    case DeckFormat::Tek: return ".tek";
    case DeckFormat::Dek: return ".dek";
    case DeckFormat::Csv: return ".csv";
    case DeckFormat::Plain:
    case DeckFormat::Arena: break;
  }
  return ".txt";
}

// The lines of the input. A deck file is read by its own rules (lines of up
// to 255 characters, Ctrl+Z ends it, UTF-8 converted); a list keeps its
// lines whole, however long: a one-line .dek holds a whole deck.
std::vector<std::string> ReadLines(const std::string& path, DeckFormat format) {
  std::vector<std::string> lines;
  if (format == DeckFormat::Tek) {
    TextReader reader;
    OpenDeckFile(reader, path);
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
  }
  MappedFile file(path);
  std::string_view text = file.bytes();
  if (text.ends_with('\x1A')) text.remove_suffix(1);  // the end mark of an old editor
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // On a last line without a newline, end is npos and substr takes all that is left. Empty lines
    // are kept, since line numbers and the split into main deck and sideboard depend on them:
    // "a\r\n\nb" gives "a", "" and "b". A newline at the very end adds no further line.
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Copied into a string of its own, because the view points into the mapped file, which is gone
    // once this function returns.
    lines.emplace_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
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
  // In "lists.old/burn" the last dot belongs to the folder, so the path has no extension and the
  // caller must find the format another way.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
  const std::string_view ext = path.substr(dot + 1);
  if (LowerAscii(ext) == "arena") return std::nullopt;  // arena lists are .txt or .mtga files; "arena" is no extension
  return FormatNamed(ext);
}

// Options and file names may come in any order, and a repeated --from or --to overrides the
// earlier one. When this returns false, options may already be partly filled.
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
      // Stepping i here consumes the format word, so that the loop does not take it for a file
      // name; the error below then quotes that same word.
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
      // A lone "-" lands here as a file name, because the option test asks for more than one
      // character.
      files.push_back(a);
    }
  }
  if (files.empty() || files.size() > 2) {
    error = files.empty() ? "no input file" : "too many files";
    return false;
  }
  options.input = files[0];
  // With a single file name the output stays empty, which tells RunConversion to derive it from
  // the input.
  if (files.size() == 2) options.output = files[1];
  return true;
}

std::optional<DeckFormat> FormatOfContent(const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    std::string_view line = raw;
    // The raw lines may still carry a UTF-8 byte order mark, which would hide a leading "<" or a
    // deck file's header from the tests below.
    if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    // The first line with text outside a "//" note decides; the lines after it are not looked at.
    const std::string data = TrimSpaces(SplitDeckLine(line).data);
    if (data.empty()) continue;
    if (data.front() == '<') return DeckFormat::Dek;
    if (IsDeckHeader(data)) return DeckFormat::Tek;
    // A first row of column names: "Count,Name" or "Quantity;Name;Set".
    const size_t sep = data.find_first_of(",;");
    // A CSV without column names is not recognised: "4,Fire" has "4" as its first field and is
    // taken for a plain list, so such a file needs the .csv extension or --from csv.
    if (sep != std::string::npos) {
      const std::string first = LowerAscii(TrimSpaces(std::string_view(data).substr(0, sep)));
      if (first == "count" || first == "quantity" || first == "qty" || first == "name" || first == "card name")
        return DeckFormat::Csv;
    }
    return DeckFormat::Plain;
  }
  return std::nullopt;
}

int RunConversion(const ConvertOptions& options, ConvertMessages& messages) {
  // Records the reason and hands back the failure status, so that each check can leave with a
  // single return.
  auto fail = [&](const std::string& text) {
    messages.err.push_back("deckconv: " + text);
    return kConvertFailed;
  };
  auto missingInput = [&] {
    return fail(IsFolder(options.input) ? Quoted(options.input) + " is a folder" : "cannot find " + Quoted(options.input));
  };
  // An explicit --from wins over the extension.
  std::optional<DeckFormat> from = options.from ? options.from : FormatOfPath(options.input);
  // A name that does not tell: the content does.
  if (!from) {
    if (!FileExists(options.input)) return missingInput();
    // Read as raw lines just to look at them; once the format is known the input is read again
    // below, since a deck file has reading rules of its own.
    from = FormatOfContent(ReadLines(options.input, DeckFormat::Plain));
  }
  if (!from) return fail("cannot tell the format of " + Quoted(options.input) + "; name it with --from");
  std::string output = options.output;
  std::optional<DeckFormat> to = options.to;
  if (!to && !output.empty()) to = FormatOfPath(output);
  // The default applies just when no output was named: "burn.txt" goes to a deck file, "burn.tek"
  // to a plain list. A named output whose extension tells nothing is refused below instead of
  // guessed at.
  if (!to && output.empty()) to = *from == DeckFormat::Tek ? DeckFormat::Plain : DeckFormat::Tek;
  if (!to) return fail("cannot tell the format of " + Quoted(output) + "; name it with --to");
  // The derived name can be the input again: "burn.txt" with --to arena gives "burn.txt", which
  // the SameFile check refuses even with --force.
  if (output.empty()) output = WithExtension(options.input, ExtensionOf(*to));

  // Needed although the content test above checks too, because that test is skipped when --from or
  // the extension settled the format.
  if (!FileExists(options.input)) return missingInput();
  // Converting a deck file onto itself would drop its notes, comments and tags.
  if (SameFile(options.input, output))
    return fail("the output " + Quoted(output) + " is the input itself; name another file");
  if (FileExists(output) && !options.force)
    return fail(Quoted(output) + " exists; add --force to replace it");
  std::optional<std::string> databasePath = FindDataFile("CARDVLT.CVX");
  if (!databasePath) return fail(MissingFileMessage(kCardDatabaseName));

  // A list that cannot be read ends the run here; a line that merely finds no card does not, and
  // is reported after the writing.
  const DeckList list = ReadList(*from, ReadLines(options.input, *from));
  if (!list.ok) return fail(options.input + ": " + list.error);

  CardResolver resolver;
  LoadCardResolver(resolver, *databasePath);
  const MatchedDeck deck = MatchDeck(list, resolver);
  // A list names every card in full: the card list beside the database has the names it shortened.
  FullNames full;
  // A deck file needs no full names, so nothing is read for it and the flag is true, which also
  // skips the warning about shortened names below.
  const bool fullNamesRead = *to == DeckFormat::Tek || ReadFullNames(*databasePath, full);
  {
    // Past this block no check refuses the conversion any more: what follows adds messages and
    // chooses between the two statuses for a written output.
    OutputFile out(output, WriteMode::Replace);
    out.Write(DeckFileText(*to, deck, resolver, options.keepZero, full));
    out.Close();
  }

  // Text from the list shows its control codes as their graphic characters:
  // a line of a downloaded list must not retitle or clear the terminal.
  for (const std::string& w : deck.warnings)
    messages.err.push_back("deckconv: " + options.input + ": " + Cp437ToConsoleUtf8(w));
  if (*to == DeckFormat::Tek && deck.main.size() + deck.side.size() > kDeckManagerRows)
    messages.err.push_back("deckconv: " + output + ": " + std::to_string(deck.main.size() + deck.side.size()) +
                           " rows, more than the " + std::to_string(kDeckManagerRows) + " that CardVault holds");
  if (!fullNamesRead) {
    // Counts deck rows, so a card that stands in both boards adds two. Card numbers start at 1 and
    // Names at 0, hence the minus one: a DeckCard with card 0 would index out of range.
    int shortened = 0;
    for (const auto* board : {&deck.main, &deck.side})
      for (const DeckCard& c : *board) shortened += LooksShortened(resolver.Names[static_cast<size_t>(c.card - 1)]);
    if (shortened > 0)
      messages.err.push_back("deckconv: " + output + ": no card.lst or printings.lst beside the database, so " +
                             std::to_string(shortened) + (shortened == 1 ? " name stands" : " names stand") +
                             " as the database shortened " + (shortened == 1 ? "it" : "them"));
  }
  // A suggestion of 0 means that there is none, as card numbers start at 1.
  for (const MissingLine& m : deck.missing) {
    // A list's line that only the word match would take names its card as a hint.
    const std::string hint = m.suggestion > 0
        ? "; did you mean \"" + Cp437ToConsoleUtf8(resolver.Names[static_cast<size_t>(m.suggestion - 1)]) + "\"?"
        : "";
    messages.err.push_back("deckconv: " + options.input + ": line " + std::to_string(m.lineNumber) +
                           ": not found: " + Cp437ToConsoleUtf8(SafeNoteText(m.text)) + hint);
  }
  auto copies = [](const std::vector<DeckCard>& cards) {
    int n = 0;
    for (const DeckCard& c : cards) n += c.count;
    return n;
  };
  const int mainCopies = copies(deck.main);
  std::string summary = output + ": " + std::to_string(mainCopies) + (mainCopies == 1 ? " card" : " cards") +
                        " in the main deck, " + std::to_string(copies(deck.side)) + " in the sideboard";
  if (!deck.missing.empty())
    summary += ", " + std::to_string(deck.missing.size()) + (deck.missing.size() == 1 ? " line" : " lines") + " not found";
  // The summary is the one line for standard output; warnings and lines not found go to standard
  // error.
  messages.out.push_back(summary);
  // Lines not found alone decide the status: a capped count, too many rows or shortened names
  // still end in kConvertDone.
  return deck.missing.empty() ? kConvertDone : kConvertIncomplete;
}

}  // namespace cv
