/*
 * Maps a pointer position and the held button to a key code, changing the selection on the way
 * when the click falls in the grid. PointerToKey reads the mouse and passes the values to
 * PointerToKeyAt, which tests the areas in a fixed order: grid columns first, then scroll bar,
 * buttons and lower panel. The first match wins, so overlapping areas depend on that order.
 */
#include "app/pointer_to_key.h"

#include <algorithm>

#include "app/button_table.h"

namespace cv {
namespace {

constexpr KeyCode kHiddenCellKey = 227;
constexpr KeyCode kKeyPlus = '+';
constexpr KeyCode kKeyMinus = '-';
constexpr KeyCode kKeyTextTop = 's';
constexpr KeyCode kKeyTextEnd = 'x';

constexpr int kFirstGridRow = 7;
constexpr int kLastGridRow = 34;
constexpr int kScrollCol = 80;

// Tests ButtonTable entries first..last in order; a hit gives that button's key.
bool HitButton(int col, int row, size_t first, size_t last, KeyCode& key) {
  for (size_t i = first; i <= last; ++i) {
    // Both bounds are included, and a miss leaves the key as it was.
    const ButtonEntry& b = ButtonTable[i];
    if (InButton(col, row, b.Col, b.Row, b.Width)) {
      key = b.Key;
      return true;
    }
  }
  return false;
}

}  // namespace

void PointerToKeyAt(int col, int row, bool left, bool right, KeyCode& key, int lastSlot,
                    int16_t& gridColumn, int32_t& currentSlot, int32_t& bottomSlot) {
  const bool inGrid = row >= kFirstGridRow && row <= kLastGridRow;
  // With a bottom slot of 40, row 34 is slot 40 and row 7 is slot 13.
  const int slot = bottomSlot - (kLastGridRow - row);  // meaningful for grid rows only
  // A click below the last deck row selects that last row, or slot 0 when the deck is empty.
  auto select = [&] { currentSlot = std::min(slot, lastSlot); };

  if (left) {
    if (col == kScrollCol && row == 50) {
      key = kHiddenCellKey;
    } else if (inGrid && col >= 3 && col <= 30) {
      // Compared before the column and slot are overwritten, so the first click selects a cell and
      // a second one on it opens the editor.
      if (gridColumn == 0 && slot == currentSlot) key = kKeyEnter;
      gridColumn = 0;
      select();
    } else if (inGrid && col >= 31 && col <= 41) {
      if (gridColumn == 1 && slot == currentSlot) key = kKeyEnter;
      gridColumn = 1;
      select();
    } else if (inGrid && (col == 43 || col == 44)) {
      if (slot == currentSlot) key = kKeyPlus;
    } else if (inGrid && col == 1) {
      // The selection moves first, so the space key then tags the clicked row.
      select();
      key = kKeySpace;
    } else if (inGrid && col >= 2 && col <= 79) {
      // Only columns 2, 42 and 45 to 79 get this far; they select without giving a key.
      select();
    } else {
      const int thumb = ThumbRow(currentSlot, lastSlot);
      if (col == kScrollCol && row == kFirstGridRow) {
        key = kKeyUp;
      } else if (col == kScrollCol && row == kLastGridRow) {
        key = kKeyDown;
      } else if (col == kScrollCol && row >= 37 && row <= 39) {
        key = kKeyTextTop;
      } else if (col == kScrollCol && row >= 42 && row <= 44) {
        key = kKeyTextEnd;
      } else if (row == 6 || (col == kScrollCol && row >= 8 && row <= thumb - 1)) {
        key = kKeyPgUp;
      } else if (row == 35 || (col == kScrollCol && row >= thumb + 1 && row <= 33)) {
        key = kKeyPgDn;
      } else if (HitButton(col, row, 0, 10, key)) {
        // a top button, the mode button, MANA or FIND
      } else if (row >= 36 && row <= 45) {
        key = kKeyShiftTab;
      } else {
        HitButton(col, row, 11, ButtonTable.size() - 1, key);
      }
    }
  } else if (right) {
    if (inGrid && (col == 43 || col == 44) && slot == currentSlot) {
      key = kKeyMinus;
    } else if (inGrid && col >= 1 && col <= 80) {
      // Anywhere else in the grid the right button acts as Esc, which removes all tags.
      key = kKeyEsc;
    }
  }
}

void PointerToKey(Console& c, const MouseShifts& shifts, KeyCode& key, int lastSlot,
                  int16_t& gridColumn, int32_t& currentSlot, int32_t& bottomSlot) {
  PointerToKeyAt(PointerColumn(c, shifts), PointerRow(c, shifts), LeftButtonDown(c),
                 RightButtonDown(c), key, lastSlot, gridColumn, currentSlot, bottomSlot);
}

}  // namespace cv
