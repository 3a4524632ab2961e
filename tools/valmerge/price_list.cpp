#include "tools/valmerge/price_list.h"

#include <algorithm>

#include "common/text.h"

namespace cv {

PriceEntry ParsePriceLine(std::string_view line) {
  // The 6th and 7th commas from the end bound the price field; the name is
  // everything before the 7th. Without a 7th the price field starts the line.
  size_t sixth = std::string_view::npos, seventh = std::string_view::npos;
  int commas = 0;
  for (size_t i = line.size(); i-- > 0;) {
    if (line[i] != ',') continue;
    if (++commas == 6) sixth = i;
    if (commas == 7) {
      seventh = i;
      break;
    }
  }
  std::string price;  // the leftmost 6 characters of the field that are not spaces
  if (sixth != std::string_view::npos) {
    const size_t start = seventh == std::string_view::npos ? 0 : seventh + 1;
    for (char c : line.substr(start, sixth - start))
      if (c != ' ' && price.size() < 6) price.push_back(c);
  }
  PriceEntry entry;
  entry.key = PriceKey(seventh == std::string_view::npos ? std::string_view() : line.substr(0, seventh));
  entry.price = "$" + price;
  return entry;
}

void PriceTable::Add(const PriceEntry& entry) { prices_.try_emplace(entry.key.str(), entry.price.str()); }

const std::string* PriceTable::Find(std::string_view key) const {
  auto it = prices_.find(key);
  return it == prices_.end() ? nullptr : &it->second;
}

size_t LoadPriceList(TextReader& list, PriceTable& table) {
  size_t lines = 0;
  std::string line;
  while (!list.AtEnd()) {
    std::string trimmed;
    bool found = false;
    while (list.ReadLine(line)) {
      trimmed = TrimSpaces(line);
      if (!trimmed.empty()) {
        found = true;
        break;
      }
    }
    if (!found) break;
    // A line with fewer than 7 commas has no name part and matches no card,
    // not even one whose name gives an empty key.
    if (std::count(trimmed.begin(), trimmed.end(), ',') >= 7) table.Add(ParsePriceLine(trimmed));
    ++lines;
  }
  return lines;
}

}  // namespace cv
