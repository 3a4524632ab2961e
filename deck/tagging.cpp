/*
 * Tags the rows that resemble the selected one. TagByMethod walks the deck and asks RowQualifies
 * about each row, which compares the property that the method names; the toggle method compares
 * nothing and flips each tag. The comparing methods only set tags, so repeated runs add up.
 */
#include "deck/tagging.h"

#include "deck/sorting.h"

namespace cv {
namespace {

// The first capital letter of a rarity text (the rarity code), 0 when there is none.
char FirstCapital(std::string_view rarity) {
  for (char ch : rarity)
    if (ch >= 'A' && ch <= 'Z') return ch;
  return 0;
}

bool SharesPrinting(const DeckRow& selected, const DeckRow& row) {
  const std::string_view mine = selected.Rarity.view();
  // Only the first character of the selected row's rarity is looked for, but anywhere in the other
  // text: "AU" matches "BAC".
  return !mine.empty() && row.Rarity.view().find(mine.front()) != std::string_view::npos;
}

}  // namespace

// Dropping these lower-case letters makes singular and plural compare equal: "Elf" and "Elves"
// both become "El".
std::string TypeForTagging(std::string_view type) {
  std::string out;
  for (char ch : type)
    if (ch != 's' && ch != 'f' && ch != 'v' && ch != 'e') out += ch;
  return out;
}

bool RowQualifies(const Settings& s, const DeckRow& selected, const DeckRow& row, int method) {
  switch (method) {
    case kTagColour: return row.NameColour == selected.NameColour;
    case kTagComment: return row.Comment.view() == selected.Comment.view();
    case kTagCount: return row.Count.view() == selected.Count.view();
    case kTagType: return TypeForTagging(row.CardType.view()) == TypeForTagging(selected.CardType.view());
    case kTagCost: return CostWeight(s, row.Cost.view()) == CostWeight(s, selected.Cost.view());
    case kTagPrinting: return SharesPrinting(selected, row);
    case kTagPrintingRarity:
      return SharesPrinting(selected, row) && FirstCapital(row.Rarity.view()) == FirstCapital(selected.Rarity.view());
    default: return false;
  }
}

bool TagByMethod(CardTable& t, const Settings& s, int method, int selected) {
  if (selected < 1 || selected > t.DeckCount) return false;
  if (method == kTagToggle) {
    for (int k = 1; k <= t.DeckCount; ++k) t.Rows[k].Tagged = !t.Rows[k].Tagged;
    return true;
  }
  // The selected row is compared with itself too (only tags change).
  const DeckRow& mine = t.Rows[selected];
  for (int k = 1; k <= t.DeckCount; ++k)
    if (RowQualifies(s, mine, t.Rows[k], method)) t.Rows[k].Tagged = true;
  return true;
}

}  // namespace cv
