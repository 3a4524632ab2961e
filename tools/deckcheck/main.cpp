// deckcheck: is a deck legal in a tournament format? Prints every rule the
// deck breaks, one line each, then the verdict.
// Usage: deckcheck [--format NAME|FILE] [--tag OUT.tek] [--have COLLECTION.tek [--need OUT.tek]]
//        [--force] DECK.tek
// Exit status 0 legal, 4 not legal, 1 bad input, 2 a wrong command line;
// errors go to standard error.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "common/deck_text.h"
#include "common/text.h"
#include "platform/cp437.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/standard_options.h"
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

// A deck that breaks rules gets a status of its own, apart from a file that cannot be read, so a
// script can tell the two.
constexpr int kLegal = kExitDone;
constexpr int kBadInput = kExitBadInput;
constexpr int kNotLegal = kExitNotLegal;
constexpr const char* kDefaultFormat = "oldschool-cardmarket";

// The default format is written out in this text, so it has to change together with
// kDefaultFormat.
constexpr const char* kHelp =
    "Usage: deckcheck [--format NAME|FILE] [--tag OUT.tek] [--have COLLECTION.tek [--need OUT.tek]]\n"
    "                 [--force] DECK.tek\n"
    "  Tells whether the deck is legal in the format (NAME.fmt, looked up in this\n"
    "  folder, then along PATH, then in the installed data folder; default\n"
    "  oldschool-cardmarket).\n"
    "  --format NAME|FILE     the format: a name or the path of a .fmt file\n"
    "  --tag OUT.tek          write a copy of the deck with the offending rows tagged\n"
    "  --have COLLECTION.tek  list what the deck needs that the collection lacks, with its value\n"
    "  --need OUT.tek         write that list as a deck file (with --have)\n"
    "  --force                let --tag and --need replace an existing file\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"
    "  Exit status: 0 legal, 4 not legal, 1 bad input, 2 a wrong command line.\n"
    "  See deckcheck(1).\n";

// An error of the run: "deckcheck: message" on standard error.
int Fail(const std::string& message) {
  ReportError("deckcheck", message);
  return kBadInput;
}

int Usage(const std::string& why) { return ReportUsage("deckcheck", why, kHelp); }

bool EndsWithFmt(const std::string& s) {
  // More than four characters, so a bare ".fmt" does not count as a name with the ending; the
  // length test also keeps the start of the substr from wrapping below zero.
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
  // Opening and reading share the try, so an IoError in the middle of the file is reported just as
  // one at its start. When reading itself returns false it must have given its own message: none
  // is added here.
  try {
    TextReader in;
    if (deckFile) OpenDeckFile(in, path);
    else in.Open(path);
    return reading(in);
  } catch (const IoError& e) {
    Fail("cannot read \"" + path + "\"" + (e.reason.empty() ? "" : ": " + e.reason));
    return false;
  }
}

// An output file may be written: not the deck or the collection, and not
// over an existing file without --force. False after the message.
bool OutputAllowed(const std::string& path, const char* what, const std::vector<std::string>& inputs, bool force) {
  // Tested before force is looked at, so --force does not let an output replace an input. Empty
  // entries stand for options that were not given.
  for (const std::string& input : inputs) {
    if (!input.empty() && SameFile(path, input)) {
      Fail("the " + std::string(what) + " \"" + path + "\" would replace \"" + input + "\"; name another file");
      return false;
    }
  }
  if (!force && FileExists(path)) {
    Fail("\"" + path + "\" exists; add --force to replace it");
    return false;
  }
  return true;
}

// Reads the rows of a deck file; false after the message when it cannot be
// read or has no header.
template <typename Resolve>
bool ReadDeckFile(const std::string& path, const Resolve& resolve, DeckRows& rows) {
  bool headerFound = true;
  // The reading returns true even without a header, so a false from ReadInput means the file could
  // not be read and has been reported; the missing header gets its own message below.
  if (!ReadInput(path, [&](TextReader& in) {
        headerFound = ReadDeckRows(in, resolve, rows);
        return true;
      }, true))
    return false;
  if (!headerFound) {
    Fail("\"" + path + "\" is no deck file: its first line must hold \"CARDVAULT\"");
    return false;
  }
  return true;
}

// Puts output last: the command line and the output paths are checked first, then the format, the
// card names, the printings, the deck and the collection are read, and the tagged copy and the
// shopping list are written after the judgement. A failure in those checks and reads thus leaves
// no output file behind. The verdict is printed at the very end, below the broken rules and the
// list.
int Check(int argc, char** argv) {
  std::string formatArg = kDefaultFormat, tagPath, deckPath, havePath, needPath;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--format" || arg == "--tag" || arg == "--have" || arg == "--need") {
      // The next argument is taken as the value whatever it looks like, so "--tag --force" names a
      // file "--force". An option given twice keeps its last value.
      if (i + 1 >= argc) return Usage(arg + " needs a value");
      (arg == "--format" ? formatArg : arg == "--tag" ? tagPath : arg == "--have" ? havePath : needPath) = argv[++i];
    } else if (arg == "--force") {
      force = true;
    } else if (arg == "-h") {
      ToolWrite(kHelp);
      return kLegal;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option \"" + arg + "\"");
    } else if (!deckPath.empty()) {
      return Usage("one deck file at a time");
    } else {
      deckPath = arg;
    }
  }
  if (deckPath.empty()) return Usage("no deck file named");
  if (!FileExists(deckPath)) return Fail("cannot read \"" + deckPath + "\": " + WhyNoFile(deckPath));
  // The deck is compared here with a message of its own, which is why the OutputAllowed call for
  // the tagged copy lists the collection alone.
  if (!tagPath.empty() && SameFile(tagPath, deckPath))
    return Fail("the tagged copy \"" + tagPath + "\" would replace the deck itself; name another file");
  if (!needPath.empty() && havePath.empty()) return Usage("--need needs --have COLLECTION.tek");
  if (!havePath.empty() && !FileExists(havePath))
    return Fail("cannot read \"" + havePath + "\": " + WhyNoFile(havePath));
  if (!tagPath.empty() && !OutputAllowed(tagPath, "tagged copy", {havePath}, force)) return kBadInput;
  // tagPath is in this list so that the two outputs are compared with each other too.
  if (!needPath.empty() && !OutputAllowed(needPath, "shopping list", {deckPath, havePath, tagPath}, force))
    return kBadInput;

  // The format.
  std::optional<std::string> formatPath = FindFormatFile(formatArg);
  if (!formatPath) {
    if (IsFolder(formatArg)) return Fail("format file \"" + formatArg + "\" is a folder");
    return Fail("unknown format \"" + formatArg + "\" (no " +
                (EndsWithFmt(formatArg) || formatArg.find('/') != std::string::npos ? formatArg : formatArg + ".fmt") +
                " here, along PATH or in the installed data folder)");
  }
  FormatRules rules;
  bool formatRead = ReadInput(*formatPath, [&](TextReader& in) {
    std::string error;
    if (ReadFormatRules(in, rules, error)) return true;
    Fail(*formatPath + ", " + error);
    return false;
  });
  if (!formatRead) return kBadInput;
  std::string formatName = rules.name;
  if (formatName.empty()) {
    // With no "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept:
    // "formats/old.fmt" and "old.fmt" both give "old" once the ending is cut.
    formatName = formatPath->substr(formatPath->rfind('/') + 1);
    if (EndsWithFmt(formatName)) formatName.resize(formatName.size() - 4);
  }

  // The cards and where they were printed.
  std::optional<std::string> databasePath = FindDataFile("CARDVLT.CVX");
  if (!databasePath) return Fail(MissingFileMessage(kCardDatabaseName));
  CardNames cards;
  ReadCardNames(*databasePath, cards);
  std::optional<PrintingsList> printings;
  // Without set codes in the format the list is not loaded and the note about its absence is not
  // shown; printings then stays empty, and printedLegal goes by the letters.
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
    // No match becomes an empty name, the mark DeckEntry uses for such a row. The deck and the
    // collection go through the same lookup, so NeededCards can compare their names directly.
    int k = LookupCardName(cards, written);
    return k < 0 ? std::string() : std::string(cards.names[static_cast<size_t>(k)]);
  };
  DeckRows deck, collection;
  if (!ReadDeckFile(deckPath, resolve, deck)) return kBadInput;
  if (!havePath.empty() && !ReadDeckFile(havePath, resolve, collection)) return kBadInput;

  // The judgement.
  int unlisted = 0;
  // The list decides when it holds the card, even with no set codes behind it, which makes the
  // card not legal. A card absent from the list falls back on the letters and is counted; one that
  // CardOfName does not find brings no letters and so is not legal.
  auto printedLegal = [&](const std::string& card) {
    const int k = CardOfName(cards, card);
    const std::string_view rarity = k >= 0 ? cards.rarity[static_cast<size_t>(k)] : std::string_view();
    if (printings) {
      auto it = printings->sets.find(PrintingsKey(card));
      if (it != printings->sets.end()) return LegalBySets(rules, it->second);
      ++unlisted;
    }
    return LegalByLetters(rules, rarity);
  };
  DeckVerdict verdict = JudgeDeck(deck.entries, rules, printedLegal);
  // unlisted is filled by printedLegal while JudgeDeck runs, so it can be read only after that
  // call.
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
      // The database is open just for this block; values holds strings of its own and outlives it.
      CardDatabase database;
      OpenCardDatabase(database, *databasePath, false);
      values = ReadCardValues(database);
      CloseCardDatabase(database);
    }
    const ShoppingList list = NeededCards(deck.entries, collection.entries, values);
    FullNames full;  // the names to buy by, in full where the database shortened them
    ReadFullNames(*databasePath, full);
    for (const std::string& line : ShoppingListLines(list, Utf8ToCp437(havePath), full)) ToolWriteLine(line);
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
  // The status follows the format alone; copies missing from the collection do not change it.
  return verdict.legal() ? kLegal : kNotLegal;
}

}  // namespace
}  // namespace cv

int main(int argc, char** argv) {
  // Answered first because Check knows only "-h" and would refuse "--help" and "--version" as
  // unknown options.
  if (cv::AnswerStandardOption("deckcheck", cv::kHelp, argc, argv)) return cv::kExitDone;
  return cv::RunToolReportingOnStandardError("deckcheck", cv::Check, argc, argv);
}
