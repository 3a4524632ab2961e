// Fuzz target: the price list reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/valmerge/price_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cv::TextReader list;
  list.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  cv::PriceTable table;
  size_t lines = cv::LoadPriceList(list, table);
  // Lines may share a key or give no entry, so fewer entries than lines is accepted.
  if (table.size() > lines) __builtin_trap();
  cv::PriceEntry entry = cv::ParsePriceLine(std::string_view(reinterpret_cast<const char*>(data), size));
  // The size test stands first so that an empty price is never indexed.
  if (entry.price.size() < 1 || entry.price.view()[0] != '$' || entry.key.size() > 35) __builtin_trap();
  return 0;
}
