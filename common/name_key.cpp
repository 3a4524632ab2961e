#include "common/name_key.h"

#include "common/text.h"

namespace cv {

std::string PriceKey(std::string_view text) {
  // One pass: removing each of the characters in turn and then upper-casing
  // gives the same key (a removal never makes another of them appear).
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    if (c == '-' || c == ' ' || c == 's' || c == '\'' || c == ',') continue;
    key.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return key;
}

}  // namespace cv
