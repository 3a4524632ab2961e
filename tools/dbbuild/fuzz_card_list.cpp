// Fuzz target: the card list entry reader on arbitrary bytes, with the sort
// of the names it gives.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/dbbuild/card_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cv::TextReader list;
  list.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<cv::NameSlot> slots(1);
  cv::CardRecord record;
  int count = 0;
  while (!list.AtEnd() && cv::ReadCardEntry(list, record)) {
    if (record.Name.size() > 28 || record.Value.view() != "$0.00") __builtin_trap();
    for (const auto& line : record.TextLines)
      if (line.size() > 76) __builtin_trap();
    slots.push_back(cv::NameSlot{record.Name, ++count});
  }
  if (count > 0) cv::SortNameSlots(slots, 1, count);
  for (size_t i = 2; i < slots.size(); ++i)
    if (slots[i - 1].name.size() > slots[i].name.size()) __builtin_trap();
  return 0;
}
