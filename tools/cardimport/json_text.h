#pragma once
// JSON strings taken straight from the file's bytes: the reader keeps where a
// text stands and turns it into UTF-8 only for the card objects it takes, so
// the many objects it leaves out cost no copy.
#include <string>
#include <string_view>

namespace cv {

// The bytes between the quotes of a string token as the parser gives it (the
// token, then any spaces up to the next one); escapes are left as they stand.
std::string_view StringTokenBody(std::string_view token);

// A string body with its escapes resolved (\n, \", \u00e9, surrogate pairs),
// into out. False when an escape is broken.
bool UnescapeJson(std::string_view body, std::string& out);

}  // namespace cv
