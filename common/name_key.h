#pragma once
// The normalised key under which the price merge matches a price list name to
// a database name, and deckconv a pasted name to a card: spaces, hyphens,
// apostrophes, commas and lower-case "s" are left out and the rest is
// upper-cased, so "Will o the Wisp" and "Grizzly Bear" find Will-o'-the-Wisp
// and Grizzly Bears.
#include <string>
#include <string_view>

namespace cv {

// UpperAscii of the text without "-", " ", "s", "'" and "," (removed before
// upper-casing, so an upper-case "S" stays).
std::string PriceKey(std::string_view text);

}  // namespace cv
