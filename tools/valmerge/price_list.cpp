#include "tools/valmerge/price_list.h"

#include <algorithm>

#include "common/text.h"

namespace cv {

PriceEntry ParsePriceLine(std::string_view line) {
  // Scans from the last character to the first, counting the commas passed;
  // the comma under scan counts only after it has been looked at.
  std::string price;  // at most 6 characters, the leftmost ones
  std::string name;
  int commas = 0;
  for (size_t i = line.size(); i-- > 0;) {
    char c = line[i];
    if (commas == 6 && c != ',' && c != ' ') {
      price.insert(price.begin(), c);
      if (price.size() > 6) price.pop_back();
    } else if (commas >= 7) {
      name.push_back(c);
    }
    if (c == ',') ++commas;
  }
  name.assign(name.rbegin(), name.rend());
  PriceEntry entry;
  entry.key = PriceKey(name);
  entry.price = "$" + price;
  return entry;
}

void PriceTable::Add(const PriceEntry& entry) { prices_.try_emplace(entry.key.str(), entry.price.str()); }

const std::string* PriceTable::Find(std::string_view key) const {
  auto it = prices_.find(std::string(key));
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
