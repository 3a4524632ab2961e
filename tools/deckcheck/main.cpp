// deckcheck: is a deck legal in a tournament format? Prints every rule the
// deck breaks, one line each, then the verdict.
// Usage: deckcheck [--format NAME|FILE] [--tag OUT.tek] [--have COLLECTION.tek [--need OUT.tek]]
//        [--force] DECK.tek
// Exit status 0 legal, 4 not legal, 1 bad input.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "common/deck_text.h"
#include "common/text.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/tool_console.h"
#include "tools/deckcheck/card_names.h"
#include "tools/deckcheck/deck_rows.h"
#include "tools/deckcheck/deck_rules.h"
#include "tools/deckcheck/format_file.h"
#include "tools/deckcheck/printings.h"
#include "tools/deckcheck/shopping_list.h"
#include "tools/deckcheck/tagged_copy.h"

namespace cv {
namespace {

constexpr int kLegal = 0;
constexpr int kBadInput = 1;
constexpr int kNotLegal = 4;
constexpr const char* kDefaultFormat = "oldschool-cardmarket";

int Usage(const std::string& why) {
  if (!why.empty()) ToolWriteLine("deckcheck: " + why);
  ToolWriteLine("Usage: deckcheck [--format NAME|FILE] [--tag OUT.tek] [--have COLLECTION.tek [--need OUT.tek]]");
  ToolWriteLine("                 [--force] DECK.tek");
  ToolWriteLine("  Tells whether the deck is legal in the format (NAME.fmt, looked up in this");
  ToolWriteLine("  folder and then along PATH; default " + std::string(kDefaultFormat) + ").");
  ToolWriteLine("  --tag OUT.tek writes a copy of the deck with the offending rows tagged.");
  ToolWriteLine("  --have COLLECTION.tek lists what the deck needs that the collection lacks, with");
  ToolWriteLine("  its value; --need OUT.tek writes that list as a deck file.");
  ToolWriteLine("  --force lets --tag and --need replace an existing file.");
  ToolWriteLine("  Exit status: 0 legal, 4 not legal, 1 bad input.");
  return kBadInput;
}

bool EndsWithFmt(const std::string& s) {
  return s.size() > 4 && LowerAscii(std::string_view(s).substr(s.size() - 4)) == ".fmt";
}

// A path names the file itself; a name is looked up as NAME.fmt (or as
// given, when it ends in ".fmt") here and then along PATH.
std::optional<std::string> FindFormatFile(const std::string& arg) {
  if (arg.find('/') != std::string::npos) return FileExists(arg) ? std::optional(arg) : std::nullopt;
  if (EndsWithFmt(arg)) return FindDataFile(arg);
  return FindDataFile(arg + ".fmt");
}

// Reads a whole input text file; false (after the message) when it cannot be
// read. A deck file saved in UTF-8 is read as CP437.
template <typename Reading>
bool ReadInput(const std::string& path, const Reading& reading, bool deckFile = false) {
  try {
    TextReader in;
    if (deckFile) OpenDeckFile(in, path);
    else in.Open(path);
    return reading(in);
  } catch (const IoError& e) {
    ToolWriteLine("deckcheck: cannot read \"" + path + "\"" + (e.reason.empty() ? "" : ": " + e.reason));
    return false;
  }
}

// An output file may be written: not the deck or the collection, and not
// over an existing file without --force. False after the message.
bool OutputAllowed(const std::string& path, const char* what, const std::vector<std::string>& inputs, bool force) {
  for (const std::string& input : inputs) {
    if (!input.empty() && SameFile(path, input)) {
      ToolWriteLine("deckcheck: the " + std::string(what) + " \"" + path + "\" would replace \"" + input +
                    "\"; name another file");
      return false;
    }
  }
  if (!force && FileExists(path)) {
    ToolWriteLine("deckcheck: \"" + path + "\" exists; add --force to replace it");
    return false;
  }
  return true;
}

// Reads the rows of a deck file; false after the message when it cannot be
// read or has no header.
template <typename Resolve>
bool ReadDeckFile(const std::string& path, const Resolve& resolve, DeckRows& rows) {
  bool headerFound = true;
  if (!ReadInput(path, [&](TextReader& in) {
        headerFound = ReadDeckRows(in, resolve, rows);
        return true;
      }, true))
    return false;
  if (!headerFound) {
    ToolWriteLine("deckcheck: \"" + path + "\" is no deck file: its first line must hold \"CARDVAULT\"");
    return false;
  }
  return true;
}

int Check(int argc, char** argv) {
  std::string formatArg = kDefaultFormat, tagPath, deckPath, havePath, needPath;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--format" || arg == "--tag" || arg == "--have" || arg == "--need") {
      if (i + 1 >= argc) return Usage(arg + " needs a value");
      (arg == "--format" ? formatArg : arg == "--tag" ? tagPath : arg == "--have" ? havePath : needPath) = argv[++i];
    } else if (arg == "--force") {
      force = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage("");
      return kBadInput;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option \"" + arg + "\"");
    } else if (!deckPath.empty()) {
      return Usage("one deck file at a time");
    } else {
      deckPath = arg;
    }
  }
  if (deckPath.empty()) return Usage("no deck file named");
  if (!FileExists(deckPath)) {
    ToolWriteLine("deckcheck: cannot read \"" + deckPath + "\": no such file");
    return kBadInput;
  }
  if (!tagPath.empty() && SameFile(tagPath, deckPath)) {
    ToolWriteLine("deckcheck: the tagged copy \"" + tagPath + "\" would replace the deck itself; name another file");
    return kBadInput;
  }
  if (!needPath.empty() && havePath.empty()) return Usage("--need needs --have COLLECTION.tek");
  if (!havePath.empty() && !FileExists(havePath)) {
    ToolWriteLine("deckcheck: cannot read \"" + havePath + "\": no such file");
    return kBadInput;
  }
  if (!tagPath.empty() && !OutputAllowed(tagPath, "tagged copy", {havePath}, force)) return kBadInput;
  if (!needPath.empty() && !OutputAllowed(needPath, "shopping list", {deckPath, havePath, tagPath}, force))
    return kBadInput;

  // The format.
  std::optional<std::string> formatPath = FindFormatFile(formatArg);
  if (!formatPath) {
    ToolWriteLine("deckcheck: unknown format \"" + formatArg + "\" (no " +
                  (EndsWithFmt(formatArg) || formatArg.find('/') != std::string::npos ? formatArg : formatArg + ".fmt") +
                  " here or along PATH)");
    return kBadInput;
  }
  FormatRules rules;
  bool formatRead = ReadInput(*formatPath, [&](TextReader& in) {
    std::string error;
    if (ReadFormatRules(in, rules, error)) return true;
    ToolWriteLine("deckcheck: " + *formatPath + ", " + error);
    return false;
  });
  if (!formatRead) return kBadInput;
  std::string formatName = rules.name;
  if (formatName.empty()) {
    formatName = formatPath->substr(formatPath->rfind('/') + 1);
    if (EndsWithFmt(formatName)) formatName.resize(formatName.size() - 4);
  }

  // The cards and where they were printed.
  std::optional<std::string> databasePath = FindDataFile("CARDVLT.CVX");
  if (!databasePath) {
    ToolReportMissing(kCardDatabaseName);
    return kBadInput;
  }
  CardNames cards;
  {
    CardDatabase database;
    OpenCardDatabase(database, *databasePath, false);
    ReadCardNames(database, cards);
    CloseCardDatabase(database);
  }
  std::optional<PrintingsList> printings;
  if (!rules.sets.empty()) {
    if (std::optional<std::string> listPath = FindDataFile("PRINTINGS.LST")) {
      printings.emplace();
      if (!ReadInput(*listPath, [&](TextReader& in) { return ReadPrintingsList(in, *printings), true; }))
        return kBadInput;
    } else {
      ToolWriteLine("Note: no printings.lst, so the printing letters of the database tell where a card was");
      ToolWriteLine("      printed; a letter shared by several sets (g: Alpha to 4th Edition) counts as");
      ToolWriteLine("      legal when any of them is.");
    }
  }

  // The deck, and the collection it is held against.
  const auto resolve = [&](std::string_view written) {
    int k = LookupCardName(cards, written);
    return k < 0 ? std::string() : cards.names[static_cast<size_t>(k)];
  };
  DeckRows deck, collection;
  if (!ReadDeckFile(deckPath, resolve, deck)) return kBadInput;
  if (!havePath.empty() && !ReadDeckFile(havePath, resolve, collection)) return kBadInput;

  // The judgement.
  int unlisted = 0;
  auto printedLegal = [&](const std::string& card) {
    size_t k = 0;
    while (k < cards.names.size() && cards.names[k] != card) ++k;
    const std::string& rarity = k < cards.rarity.size() ? cards.rarity[k] : std::string();
    if (printings) {
      auto it = printings->sets.find(PrintingsKey(card));
      if (it != printings->sets.end()) return LegalBySets(rules, it->second);
      ++unlisted;
    }
    return LegalByLetters(rules, rarity);
  };
  DeckVerdict verdict = JudgeDeck(deck.entries, rules, printedLegal);
  if (unlisted > 0)
    ToolWriteLine("Note: " + std::to_string(unlisted) + (unlisted == 1 ? " card is" : " cards are") +
                  " not in printings.lst; the printing letters of the database tell where printed.");
  for (const RuleBreak& b : verdict.breaks) ToolWriteLine(FormatRuleBreak(b));

  if (!tagPath.empty()) {
    std::set<int> tagLines;
    for (const RuleBreak& b : verdict.breaks) tagLines.insert(b.lines.begin(), b.lines.end());
    TextWriter out(tagPath, WriteMode::Replace);
    for (const std::string& line : TaggedCopy(deck.lines, tagLines)) out.WriteLine(line);
    out.Close();
    ToolWriteLine("Tagged copy: " + tagPath + " (" + std::to_string(tagLines.size()) +
                  (tagLines.size() == 1 ? " row" : " rows") + " tagged)");
  }
  if (!havePath.empty()) {
    std::map<std::string, std::string> values;
    {
      CardDatabase database;
      OpenCardDatabase(database, *databasePath, false);
      values = ReadCardValues(database);
      CloseCardDatabase(database);
    }
    const ShoppingList list = NeededCards(deck.entries, collection.entries, values);
    for (const std::string& line : ShoppingListLines(list, Utf8ToCp437(havePath))) ToolWriteLine(line);
    if (!needPath.empty()) {
      TextWriter out(needPath, WriteMode::Replace);
      for (const std::string& line : ShoppingListDeckFile(list, Utf8ToCp437(deckPath), Utf8ToCp437(havePath)))
        out.WriteLine(line);
      out.Close();
      ToolWriteLine("Shopping list: " + Utf8ToCp437(needPath) + " (" + std::to_string(list.cards.size()) +
                    (list.cards.size() == 1 ? " row)" : " rows)"));
    }
  }
  ToolWriteLine(VerdictLine(verdict, formatName));
  return verdict.legal() ? kLegal : kNotLegal;
}

}  // namespace
}  // namespace cv

int main(int argc, char** argv) { return cv::RunTool(cv::Check, argc, argv); }
