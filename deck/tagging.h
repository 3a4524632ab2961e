#pragma once
// Tagging by method: Alt+G tags every deck row that shares a property with
// the selected row, by the current tag method (1..8). Methods 1 to 7 only set
// tags; method 8 inverts every tag.
#include <string>
#include <string_view>

#include "deck/card_table.h"
#include "deck/settings.h"

namespace cv {

constexpr int kTagColour = 1;           // same name colour
constexpr int kTagComment = 2;          // same comment text
constexpr int kTagCount = 3;            // same count text
constexpr int kTagType = 4;             // same type, singular and plural alike
constexpr int kTagCost = 5;             // same cost weight
constexpr int kTagPrinting = 6;         // the selected row's first printing letter
constexpr int kTagPrintingRarity = 7;   // that, and the same first capital (rarity code)
constexpr int kTagToggle = 8;           // every tag inverted
constexpr int kTagMethods = 8;

// The type as the Type method compares it: without any lower-case "s", "f",
// "v" and "e", so that Elf and Elves, or Wolf and Wolves, compare equal.
std::string TypeForTagging(std::string_view type);

// Whether the row gets tagged by method 1..7 for the selected row.
bool RowQualifies(const Settings& s, const DeckRow& selected, const DeckRow& row, int method);

// Applies the method to rows 1..DeckCount for the row in slot selected.
// Nothing happens with the NEW CARD... row selected (slot 0): false.
bool TagByMethod(CardTable& t, const Settings& s, int method, int selected);

}  // namespace cv
