#pragma once
// The buttons of the main screen and the key of each. A button is three rows
// high and covers columns Col .. Col + Width. The command loop animates the
// button of the key it runs; the click translation tests the same rectangles.
#include <array>
#include <optional>

#include "platform/keys.h"

namespace cv {

struct ButtonEntry {
  KeyCode Key;
  int Col;
  int Row;
  int Width;
};

inline constexpr std::array<ButtonEntry, 17> ButtonTable{{
    {AltKey('q'), 4, 2, 7},    // QUIT
    {AltKey('s'), 12, 2, 7},   // SAVE
    {AltKey('l'), 20, 2, 7},   // LOAD
    {AltKey('f'), 28, 2, 16},  // FILE, with the deck-name box
    {AltKey('n'), 45, 2, 8},   // NOTES
    {AltKey('p'), 54, 2, 7},   // PRINT
    {AltKey('t'), 62, 2, 8},   // TO, with the print-target box
    {AltKey('c'), 71, 2, 8},   // CLEAR
    {kKeyTab, 2, 46, 10},      // panel-mode button
    {AltKey('m'), 13, 46, 7},  // MANA
    {AltKey('i'), 21, 46, 7},  // FIND
    {AltKey('g'), 29, 46, 5},  // TAG
    {AltKey('b'), 35, 46, 9},  // BY, with the tag-method box
    {kKeyAlt1, 50, 46, 6},     // SORT 1
    {kKeyAlt2, 57, 46, 6},     // SORT 2
    {kKeyAlt3, 64, 46, 7},     // SORT 3
    {AltKey('d'), 72, 46, 7},  // DRAW
}};

// The button that belongs to a key, if it has one.
constexpr std::optional<ButtonEntry> ButtonOfKey(KeyCode key) {
  for (const ButtonEntry& b : ButtonTable)
    if (b.Key == key) return b;
  return std::nullopt;
}

static_assert(ButtonTable[0].Key == 272 && ButtonTable[7].Key == 302);
static_assert(ButtonTable[9].Key == 306 && ButtonTable[16].Key == 288);

}  // namespace cv
