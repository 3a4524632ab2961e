#pragma once
// The order of the deck: three sort keys, the row comparison with its rules
// for each key and the quicksort over the row table. Sorting needs nothing
// but the rows and the settings.
#include <array>
#include <cstdint>
#include <string_view>

#include "deck/card_table.h"
#include "deck/settings.h"

namespace cv {

// Sort key codes; 0 is no key (two rows always compare equal on it).
constexpr uint8_t kSortNone = 0;
constexpr uint8_t kSortColour = 1;
constexpr uint8_t kSortCount = 2;
constexpr uint8_t kSortType = 3;
constexpr uint8_t kSortCost = 4;
constexpr uint8_t kSortValue = 5;
constexpr uint8_t kSortName = 6;
constexpr uint8_t kSortComment = 7;
constexpr uint8_t kSortRarity = 8;

// The label of a key code drawn in the grid frame ("colr" ... "rare"); empty for 0.
std::string_view SortLabel(uint8_t key);
// Menu positions (1..8) and key codes: the menu lists Rarity fifth, so
// positions 5..8 hold codes 8, 5, 6, 7. Position 0 and code 0 map to each other.
uint8_t SortCodeOfPosition(int position);
int SortPositionOfCode(uint8_t key);

// The generic mana a cost of exactly two characters, "1" and a digit, counts
// for beyond its two symbols: 9, so that 10 to 19 count as numbers.
int TwoDigitCostExtra(std::string_view cost);

// The weight of a casting cost (byte arithmetic): 0 when empty, else 1 plus
// each digit's value, the value of X for "X", 2 for any other symbol; a
// two-character cost "1" digit weighs 9 more, as the numbers 10 to 19.
uint8_t CostWeight(const Settings& s, std::string_view cost);

// Row a sorts strictly before row b: by key 1, then key 2, then key 3, then name.
bool RowBefore(const CardTable& t, const Settings& s, const DeckRow& a, const DeckRow& b,
               uint8_t key1, uint8_t key2, uint8_t key3);

// Sorts slots first..last of the row table in place by exchanging the
// references (a quicksort with the middle row as pivot).
void SortRows(CardTable& t, const Settings& s, int first, int last, uint8_t key1, uint8_t key2,
              uint8_t key3);

// Sorts slots 1..DeckCount by the current sort keys; a deck of fewer than
// two rows is left alone.
void SortDeck(CardTable& t, const Settings& s);

}  // namespace cv
