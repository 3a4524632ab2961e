// Fuzz target: deckcheck from end to end on arbitrary bytes: a format file,
// then (after a NUL byte) a deck file. The tagged copy read back has the same
// rows, is judged the same, and has exactly the offending rows tagged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/deck_line.h"
#include "tools/deckcheck/deck_rows.h"
#include "tools/deckcheck/format_file.h"
#include "tools/deckcheck/tagged_copy.h"

namespace {

const std::vector<std::string> kCards = {"Fire", "Fire / Ice", "Lightning Bolt", "Black Lotus", "Forest",
                                         "Ifh-B\xa1" "ff Efreet", "Llanowar Elves"};

std::string Resolve(std::string_view written) {
  for (const std::string& card : kCards)
    if (card == written) return card;
  return {};
}

struct Judged {
  cv::DeckRows rows;
  cv::DeckVerdict verdict;
  bool header = false;
};

Judged Judge(std::string_view deckBytes, const cv::FormatRules& rules) {
  Judged j;
  cv::TextReader in;
  in.OpenBytes(deckBytes);
  j.header = cv::ReadDeckRows(in, Resolve, j.rows);
  // Cards whose name holds an "o" count as printed in a legal set.
  j.verdict = cv::JudgeDeck(j.rows.entries, rules,
                            [](const std::string& card) { return card.find('o') != std::string::npos; });
  return j;
}

std::string Rows(const Judged& j) {
  std::string out;
  for (const cv::DeckEntry& e : j.rows.entries)
    out += e.card + "|" + e.written + "|" + std::to_string(e.count) + (e.sideboard ? "|SB\n" : "\n");
  return out;
}

std::string Breaks(const Judged& j) {
  std::string out;
  for (const cv::RuleBreak& b : j.verdict.breaks) out += std::to_string(b.lines.size()) + " " + b.text + "\n";
  return out + cv::VerdictLine(j.verdict, "fuzz");
}

// The indexes of the card lines: those with a data part after the header's.
std::vector<size_t> CardLines(const std::vector<std::string>& lines) {
  std::vector<size_t> cards;
  bool header = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (cv::SplitDeckLine(lines[i]).data.empty()) continue;
    if (header) cards.push_back(i);
    header = true;
  }
  return cards;
}

// Says what differs, for the crash report, and stops.
[[noreturn]] void Differ(const char* what, const std::string& first, const std::string& again) {
  const std::string text = std::string(what) + "\n--- first\n" + first + "\n--- tagged copy\n" + again + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return 0;
  cv::TextReader format;
  format.OpenBytes(bytes.substr(0, nul));
  cv::FormatRules rules;
  std::string error;
  if (!cv::ReadFormatRules(format, rules, error)) return 0;

  const Judged first = Judge(bytes.substr(nul + 1), rules);
  if (!first.header) return 0;
  // A line near the readers' length limit may have no room left for the tag mark.
  for (const std::string& line : first.rows.lines)
    for (const std::string& tagged : cv::WithTagMark(line, true))
      if (tagged.size() > cv::kMaxTextLine) return 0;
  std::set<int> tagLines;
  for (const cv::RuleBreak& b : first.verdict.breaks) tagLines.insert(b.lines.begin(), b.lines.end());
  std::string copy;
  for (const std::string& line : cv::TaggedCopy(first.rows.lines, tagLines)) copy += line + "\r\n";

  const Judged again = Judge(copy, rules);
  if (!again.header) Differ("the copy has no header", copy, "");
  if (Rows(again) != Rows(first)) Differ("the rows differ", Rows(first), Rows(again));
  if (Breaks(again) != Breaks(first)) Differ("the verdict differs", Breaks(first), Breaks(again));
  // Every card line after the header carries the tag mark exactly when it
  // broke a rule; the copy's card lines are the file's, in their order.
  const std::vector<size_t> from = CardLines(first.rows.lines), to = CardLines(again.rows.lines);
  if (from.size() != to.size()) Differ("the card lines differ", copy, "");
  for (size_t k = 0; k < from.size(); ++k) {
    const bool tagged = cv::ParseCardLine(cv::SplitDeckLine(again.rows.lines[to[k]]).data).tagged;
    if (tagged != (tagLines.count(static_cast<int>(from[k] + 1)) > 0))
      Differ("a tag mark is wrong", first.rows.lines[from[k]], again.rows.lines[to[k]]);
  }
  return 0;
}
