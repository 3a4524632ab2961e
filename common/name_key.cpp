/*
 * Reduces a name to its matching key: "Sea Drake's" gives "SEADRAKE".
 */
#include "common/name_key.h"

#include "common/text.h"

namespace cv {

std::string PriceKey(std::string_view text) {
  std::string key(text);
  for (char c : {'-', ' ', 's', '\'', ','}) key = RemoveChar(key, c);
  return UpperAscii(key);
}

}  // namespace cv
