#include "tools/dbbuild/card_list.h"

#include <utility>

#include "common/text.h"

namespace cv {
namespace {

constexpr std::string_view kEntryEnd = "---";

// The next line that is not empty once its comment is cut (and, for the
// header and field lines, once it is trimmed); false at the end.
bool NextContentLine(TextReader& list, std::string& line, bool trim) {
  std::string raw;
  while (list.ReadLine(raw)) {
    std::string_view content = StripComment(raw);
    line = trim ? TrimSpaces(content) : std::string(content);
    if (!line.empty()) return true;
  }
  return false;
}

std::string EmptyIfLoneColon(std::string value) {
  if (value == ":") value.clear();
  return value;
}

}  // namespace

std::string FieldValue(std::string_view line) {
  size_t colon = line.find(':');
  std::string_view value = colon == std::string_view::npos ? line : line.substr(colon + 1);
  return EmptyIfLoneColon(TrimSpaces(value));
}

CardHeader ParseCardHeader(std::string_view line) {
  CardHeader header;
  size_t colon = line.find(':');
  size_t at = line.find('@');
  size_t start = colon == std::string_view::npos ? 0 : colon + 1;
  size_t end = at == std::string_view::npos ? line.size() : at;
  if (end > start) header.name = EmptyIfLoneColon(TrimSpaces(line.substr(start, end - start)));
  std::string_view number =
      at == std::string_view::npos ? line.substr(0, 3) : line.substr(at + 1, 3);
  if (auto value = ParseDecimal(TrimSpaces(number)))
    header.colour = static_cast<uint8_t>(static_cast<unsigned long>(*value) & 0xFFu);
  return header;
}

bool ReadCardEntry(TextReader& list, CardRecord& record) {
  record = CardRecord{};
  record.Value = "$0.00";
  std::string line;
  if (!NextContentLine(list, line, true)) return false;
  CardHeader header = ParseCardHeader(line);
  record.Name = StoredCardName(header.name);
  record.NameColour = header.colour;

  auto field = [&](auto& target) {
    if (!NextContentLine(list, line, true)) return false;
    target = FieldValue(line);
    return true;
  };
  // The end of the list inside an entry ends the entry; it is a card when it has a name.
  bool named = !record.Name.empty();
  if (!field(record.CardType) || !field(record.Cost) || !field(record.Rarity) ||
      !field(record.Comment))
    return named;

  int lines = 0;
  while (NextContentLine(list, line, false)) {
    if (line == kEntryEnd) return true;
    if (lines < kCardTextLines) {
      record.TextLines[static_cast<size_t>(lines++)] = line;
      continue;
    }
    // A 17th line: the rest of the text is skipped up to the end of the entry.
    while (NextContentLine(list, line, true))
      if (line == kEntryEnd) return true;
    break;
  }
  return named;
}

void SortNameSlots(std::vector<NameSlot>& slots, int lo, int hi) {
  // Each call sorts its own range only, so the smaller part may be sorted
  // first by recursion and the larger one by the loop: the result is that of
  // sorting (lo, j) and then (i, hi), with a shallow stack.
  while (lo < hi) {
    int i = lo, j = hi;
    size_t pivot = slots[static_cast<size_t>((lo + hi) / 2)].name.size();
    do {
      while (slots[static_cast<size_t>(i)].name.size() < pivot) ++i;
      while (pivot < slots[static_cast<size_t>(j)].name.size()) --j;
      if (i <= j) {
        std::swap(slots[static_cast<size_t>(i)], slots[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - lo < hi - i) {
      if (lo < j) SortNameSlots(slots, lo, j);
      lo = i;
    } else {
      if (i < hi) SortNameSlots(slots, i, hi);
      hi = j;
    }
  }
}

}  // namespace cv
