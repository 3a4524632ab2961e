// cardimport: turns public card data (Scryfall bulk files, MTGJSON printings
// and prices) into the card list "card.lst" and the price list "price.lst"
// that dbbuild and valmerge read, and the list "printings.lst" of the sets
// each card was printed in, which deckcheck reads.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/growable_memory.h"
#include "platform/mapped_file.h"
#include "platform/standard_options.h"
#include "platform/tool_console.h"
#include "tools/cardimport/card_mapping.h"
#include "tools/cardimport/card_selection.h"
#include "tools/cardimport/json_readers.h"
#include "tools/cardimport/list_replacement.h"
#include "tools/cardimport/list_writer.h"
#include "tools/cardimport/packed_input.h"

namespace cv {
namespace {

// Files smaller than this are read without a progress bar.
constexpr size_t kProgressFrom = 16u << 20;

// Import hands this text to ReportUsage for a wrong command line and main hands it to
// AnswerStandardOption, so an option added to ParseOptions needs its line here too.
constexpr const char* kUsage =
    "Usage: cardimport [options] FILE...\n"
    "  Reads Scryfall bulk data files and API answers and MTGJSON files\n"
    "  (AllPrintings.json, set files, AllPrices.json, AllPricesToday.json), also\n"
    "  compressed with gzip, xz or bzip2, and writes card.lst, price.lst and\n"
    "  printings.lst.\n"
    "  --sets LEA,LEB,...      the sets to take (default: the classic pool)\n"
    "  --all                   every set\n"
    "  --price usd|eur|tix     the currency of price.lst (default usd)\n"
    "  --creature-type summon  creatures typed \"Summon\" instead of by their subtype\n"
    "  --dir DIR               write the lists into DIR (default: the current folder)\n"
    "  --force                 replace existing lists without keeping a .bak copy\n"
    "  --help                  show this help and exit\n"
    "  --version               show the version and exit\n"
    "  Exit status: 0 done, 1 bad input (nothing written), 2 a wrong command line.\n"
    "  See cardimport(1).\n";

// What ParseOptions fills in and Import reads. A field keeps its default when its option is not
// given; empty selection.sets with allSets false is the case Import reports as the classic sets.
struct Options {
  Selection selection;
  MappingOptions mapping;
  std::string dir = ".";
  bool force = false;
  std::vector<std::string> files;
};

void Fail(const std::string& message) { ReportError("cardimport", message); }

// Splits at commas, puts ASCII letters in upper case and drops empty pieces: "lea,,Leb" gives LEA
// and LEB, while "," gives an empty vector. Spaces are kept as part of a code.
std::vector<std::string> SplitCodes(const std::string& list) {
  std::vector<std::string> out;
  size_t s = 0;
  // The test is <= because s may stand just behind a trailing comma: for "LEA," the second round
  // has s = 4 = size, where substr still allows an empty piece. Then s becomes 5 and the loop ends
  // before substr could throw.
  while (s <= list.size()) {
    size_t e = list.find(',', s);
    if (e == std::string::npos) e = list.size();
    std::string code = list.substr(s, e - s);
    for (char& c : code)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!code.empty()) out.push_back(code);
    s = e + 1;
  }
  return out;
}

// Reads the command line; false with the reason in why when it is wrong.
bool ParseOptions(int argc, char** argv, Options& o, std::string& why) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on past the value, so the loop does not take it for a file or an option. The next
    // argument is taken whatever it looks like, even with a leading dash.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        why = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Returns false in every case, so that a branch can set the reason and leave in one statement.
    auto wrong = [&](const std::string& v) {
      why = "unknown value \"" + v + "\" of " + a;
      return false;
    };
    std::string v;
    if (a == "--all") {
      o.selection.allSets = true;
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--sets") {
      if (!value(v)) return false;
      // A list such as "," holds no code. It is refused here because empty sets would mean the
      // same as no --sets at all.
      if (SplitCodes(v).empty()) return wrong(v);
      o.selection.sets = SplitCodes(v);
    } else if (a == "--price") {
      if (!value(v)) return false;
      if (v == "usd") o.mapping.currency = Currency::Usd;
      else if (v == "eur") o.mapping.currency = Currency::Eur;
      else if (v == "tix") o.mapping.currency = Currency::Tix;
      else return wrong(v);
    } else if (a == "--creature-type") {
      if (!value(v)) return false;
      if (v == "summon") o.mapping.summonWord = true;
      else if (v == "subtype") o.mapping.summonWord = false;
      else return wrong(v);
    } else if (a == "--dir") {
      if (!value(o.dir)) return false;
    } else if (a.size() > 1 && a[0] == '-') {
      why = "unknown option \"" + a + "\"";
      return false;
    } else {
      // A lone "-" also lands here, since the option test above wants more than one character.
      // Files keep the order of the command line.
      o.files.push_back(a);
    }
  }
  if (o.files.empty()) why = "no card file named";
  return !o.files.empty();
}

// A bar on standard error while a large file is read, only on a terminal.
struct ProgressBar {
  // Import fills the first three fields by position, so their order matters. lastPercent stays at
  // -1, which no percentage equals, so the first call draws even at 0%.
  bool shown = false;
  std::string name;
  size_t size = 0;
  int lastPercent = -1;

  // Draws only when the whole percentage changes, however often the reader calls. With offset 3 of
  // size 10 it is 30%: 30 / 4 gives 7 marks, and resize fills up to 25 places with dots. An empty
  // file counts as 100%, which avoids dividing by zero.
  void Show(size_t offset) {
    int percent = size == 0 ? 100 : static_cast<int>(offset * 100 / size);
    if (percent == lastPercent) return;
    lastPercent = percent;
    shown = true;
    std::string bar(static_cast<size_t>(percent / 4), '#');
    bar.resize(25, '.');
    WriteStandardError("\r[" + bar + "] " + std::to_string(percent) + "% " + name + " ");
  }
  void Clear() {
    // The drawn line takes at most 34 characters besides the name, so 40 blanks plus the name
    // cover it. The last "\r" leaves the cursor at the start for the next message.
    if (shown) WriteStandardError("\r" + std::string(40 + name.size(), ' ') + "\r");
    shown = false;
  }
};

std::string Seconds(std::chrono::steady_clock::duration d) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f s", std::chrono::duration<double>(d).count());
  return buffer;
}

// Gathers all files into one ImportState, then applies prices, maps, sorts and writes, and returns
// the exit status. Each check that fails before ReplaceLists returns with the lists untouched.
int Import(int argc, char** argv) {
  auto started = std::chrono::steady_clock::now();
  Options options;
  std::string why;
  if (!ParseOptions(argc, argv, options, why)) return ReportUsage("cardimport", why, kUsage);
  ImportState state;
  bool cardFileSeen = false, priceFileSeen = false, mtgjsonCardsSeen = false;
  for (const std::string& file : options.files) {
    if (!FileExists(file)) {
      Fail(file + ": " + WhyNoFile(file));
      return kExitBadInput;
    }
    MappedFile mapped(file);
    bool terminal = StandardErrorIsTerminal();
    // The input only points at the bytes, so the memory behind it must stay alive until
    // ReadCardFile returns.
    CardFileInput input{mapped.data(), mapped.size(), mapped.capacity(), file};
    // A compressed download is unpacked whole first; its packed bytes are let
    // go before it is read, so that only the unpacked file is held.
    Packing packing = PackingOf(mapped.bytes().substr(0, 8));
    // Declared outside the branch below because input points into it after unpacking.
    GrowableMemory unpacked;
    if (packing != Packing::None) {
      ProgressBar unpacking{false, file + " (unpacking)", mapped.size()};
      UnpackProgress shown;
      // The bar for unpacking starts at a quarter of the usual size, 4 MiB of packed bytes, and
      // its offsets are measured against the packed size. Otherwise the function stays empty and
      // no bar is drawn.
      if (mapped.size() * 4 >= kProgressFrom && terminal) shown = [&unpacking](size_t offset) { unpacking.Show(offset); };
      std::string error;
      size_t size = 0;
      bool ok = Unpack(mapped.bytes(), packing, kMappedPadding, unpacked, size, error, shown);
      // Cleared before the result is looked at, so that an error message does not run into the
      // bar.
      unpacking.Clear();
      if (!ok) {
        Fail(file + ": " + std::string(PackingName(packing)) + ": " + error + "; nothing written");
        return kExitBadInput;
      }
      mapped.Close();
      input = {unpacked.data(), size, unpacked.capacity(), file};
    }
    ProgressBar bar{false, file, input.size};
    ReadProgress progress;
    if (input.size >= kProgressFrom && terminal) progress = [&bar](size_t offset) { bar.Show(offset); };
    CardFileKind kind;
    std::string error;
    // objectsRead runs on over all files; the difference gives this file's share, as 450 after 300
    // gives 150.
    long before = state.objectsRead;
    bool ok = ReadCardFile(input, options.selection, state, kind, error, progress);
    bar.Clear();
    if (!ok) {
      // The card named in it may hold control codes: they show as their graphic characters.
      Fail(Cp437ToConsoleUtf8(error) + "; nothing written");
      return kExitBadInput;
    }
    if (kind != CardFileKind::MtgjsonPrices) cardFileSeen = true;
    if (kind == CardFileKind::MtgjsonPrices) priceFileSeen = true;
    if (kind == CardFileKind::MtgjsonPrintings || kind == CardFileKind::MtgjsonOldSet) mtgjsonCardsSeen = true;
    std::string line = "Read " + file + " (";
    if (packing != Packing::None) line += std::string(PackingName(packing)) + ", ";
    line += std::string(CardFileKindName(kind));
    if (kind == CardFileKind::MtgjsonPrices) line += ")";
    else line += ", " + std::to_string(state.objectsRead - before) + " card objects)";
    ToolWriteLine(Utf8ToCp437(line));
  }
  if (!cardFileSeen) {
    Fail("no card file among the files (only prices); nothing written");
    return kExitBadInput;
  }
  // A mistyped set code is named; a selection that holds no card writes nothing,
  // so that the next start does not build an empty database.
  for (const std::string& code : UnknownSets(state, options.selection))
    ReportError("cardimport", "warning: no file holds the set " + code);
  if (state.cards.empty()) {
    bool classic = !options.selection.allSets && options.selection.sets.empty();
    Fail(classic ? "no card of the classic sets in the files (--sets or --all choose others); nothing written"
                 : "no card of the chosen sets in the files; nothing written");
    return kExitBadInput;
  }
  // Done after the loop, so a price file may be named before or after its card file, and before
  // MapCards, which is given only the cards.
  ApplyPriceFiles(state);

  std::vector<ListEntry> entries = MapCards(state.cards, options.mapping, MappingThreads(state.cards.size()));
  long printings = 0, withoutPrice = 0, textCut = 0, flavourLeftOut = 0, replaced = 0;
  for (const ListEntry& e : entries) {
    printings += e.printings;
    // A negative price marks a card without one; a price of 0 counts as a price.
    if (e.price < 0) ++withoutPrice;
    if (e.textCut) ++textCut;
    if (e.flavourLeftOut) ++flavourLeftOut;
    replaced += e.replacedChars;
  }
  // Sorted by index, then moved once: an entry is too large to be shuffled about.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Names are compared byte by byte, so capitals come before small ASCII letters. For the names C,
  // A, B the order becomes 1, 2, 0.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].name < entries[b].name; });
  std::vector<ListEntry> sorted;
  sorted.reserve(entries.size());
  // Each index occurs once in order, so no entry is moved from twice. The old vector holds only
  // emptied entries until the next line replaces it, so the counts are taken above.
  for (size_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);

  std::string error;
  // The three texts are built from the same sorted entries before any file is touched, and go in
  // one call so that they are replaced together.
  if (!ReplaceLists(options.dir,
                    {{"card.lst", CardListText(entries)}, {"price.lst", PriceListText(entries)},
                     {"printings.lst", PrintingsListText(entries)}},
                    !options.force, error)) {
    Fail("cannot write " + error + "; no list replaced");
    return kExitBadInput;
  }

  ToolWriteLine("Cards written: " + std::to_string(entries.size()));
  ToolWriteLine("Printings: " + std::to_string(printings) + " (their sets in printings.lst)");
  ToolWriteLine("Cards without price: " + std::to_string(withoutPrice));
  // MTGJSON keeps its prices in files of their own: a new user may not know it.
  if (withoutPrice == static_cast<long>(entries.size()) && mtgjsonCardsSeen && !priceFileSeen)
    ToolWriteLine("  (MTGJSON card files hold no prices: add AllPricesToday.json or AllPrices.json to the files)");
  // Joined as "reason count" pairs, the comma set only from the second on, like "a 12, b 3".
  std::string skipped;
  for (const auto& [reason, n] : state.skipped.byReason)
    skipped += (skipped.empty() ? "" : ", ") + reason + " " + std::to_string(n);
  ToolWriteLine("Skipped: " + (skipped.empty() ? std::string("none") : skipped));
  if (textCut > 0) ToolWriteLine("Rules text cut to 16 lines: " + std::to_string(textCut));
  if (flavourLeftOut > 0) ToolWriteLine("Flavour text left out for want of room: " + std::to_string(flavourLeftOut));
  if (replaced > 0) ToolWriteLine("Characters written as \"?\": " + std::to_string(replaced));
  ToolWriteLine("Time: " + Seconds(std::chrono::steady_clock::now() - started));
  return kExitDone;
}

}  // namespace
}  // namespace cv

// Standard options are answered first because ParseOptions knows neither --help nor --version and
// would refuse them as unknown.
int main(int argc, char** argv) {
  if (cv::AnswerStandardOption("cardimport", cv::kUsage, argc, argv)) return cv::kExitDone;
  return cv::RunToolReportingOnStandardError("cardimport", cv::Import, argc, argv);
}
