#include "common/name_key.h"

namespace cv {

std::string PriceKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    if (c == '-' || c == ' ' || c == 's' || c == '\'' || c == ',') continue;
    key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return key;
}

}  // namespace cv
