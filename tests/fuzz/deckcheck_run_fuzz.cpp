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
    out += e.card + "|" + e.written + "|" + std::to_string(e.count) + "|" + std::to_string(e.line) +
           (e.sideboard ? "|SB\n" : "\n");
  return out;
}

std::string Breaks(const Judged& j) {
  std::string out;
  for (const cv::RuleBreak& b : j.verdict.breaks) out += cv::FormatRuleBreak(b) + "\n";
  return out + cv::VerdictLine(j.verdict, "fuzz");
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
    if (cv::WithTagMark(line, true).size() > cv::kMaxTextLine) return 0;
  std::set<int> tagLines;
  for (const cv::RuleBreak& b : first.verdict.breaks) tagLines.insert(b.lines.begin(), b.lines.end());
  std::string copy;
  for (const std::string& line : cv::TaggedCopy(first.rows.lines, tagLines)) copy += line + "\r\n";

  const Judged again = Judge(copy, rules);
  if (!again.header) Differ("the copy has no header", copy, "");
  if (Rows(again) != Rows(first)) Differ("the rows differ", Rows(first), Rows(again));
  if (Breaks(again) != Breaks(first)) Differ("the verdict differs", Breaks(first), Breaks(again));
  // Every card line after the header carries the tag mark exactly when it broke a rule.
  bool header = false;
  for (size_t i = 0; i < again.rows.lines.size(); ++i) {
    const std::string_view part = cv::SplitDeckLine(again.rows.lines[i]).data;
    if (part.empty()) continue;
    if (!header) {
      header = true;
      continue;
    }
    if (cv::ParseCardLine(part).tagged != (tagLines.count(static_cast<int>(i + 1)) > 0))
      Differ("a tag mark is wrong", first.rows.lines[i], again.rows.lines[i]);
  }
  return 0;
}
