#pragma once
// The price list "price.lst": comma-separated lines of a card name and value
// columns. The price is the 7th field counted from the end of the line; the
// name is everything before the 7th comma from the end. Names are matched
// through PriceKey, which ignores spaces, hyphens, apostrophes, commas,
// lower-case "s" and letter case.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/name_key.h"
#include "common/short_string.h"
#include "platform/files.h"

namespace cv {

struct PriceEntry {
  ShortString<35> key;   // PriceKey of the name part, cut to 35 characters
  ShortString<6> price;  // "$" and the first five non-space characters of the price field
};

// One price line, already trimmed and not blank. A line with fewer than 7
// commas has an empty name (and, with exactly 6, its first field as price).
PriceEntry ParsePriceLine(std::string_view line);

// The prices by key; the first line of the list wins for a key.
class PriceTable {
 public:
  void Add(const PriceEntry& entry);
  // The price for a key, or nullptr.
  const std::string* Find(std::string_view key) const;
  size_t size() const { return prices_.size(); }

 private:
  // Looked up by a view, without a string made for each card.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> prices_;
};

// Reads every price line of the list (blank lines are skipped; there is no
// limit on their number); lines with fewer than 7 commas match no card and are
// left out of the table. Returns the number of lines read.
size_t LoadPriceList(TextReader& list, PriceTable& table);

}  // namespace cv
