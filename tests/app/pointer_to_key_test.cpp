// The click translation of the main screen, one table row per case.
#include <gtest/gtest.h>

#include "app/button_table.h"
#include "app/pointer_to_key.h"
#include "platform/headless.h"

namespace cv {
namespace {

// Checks how a mouse click on the main screen becomes a key code, a change of grid column or a
// change of the selected row. The table test feeds one screen cell, one button and a view state
// per row to PointerToKeyAt, then compares the key and the view values it wrote back through its
// arguments. Further tests cover both buttons or none, probe each ButtonTable entry, and send a
// move and a press through the headless driver so that PointerToKey finds position and button
// itself.
struct ClickCase {
  const char* what;
  // Screen cells as the user counts them, from 1; the table goes up to column 80 and row 50.
  int col, row;
  bool left;
  // view before
  int lastSlot, gridColumn, current, bottom;
  // expected
  KeyCode key;
  // A case that must leave the view alone repeats its starting values here, so an unwanted
  // selection fails as surely as a missing one.
  int gridColumnAfter, currentAfter;
};

// Values for the field left; the test passes its negation as the right button, so each table row
// presses exactly one button.
constexpr bool L = true;
constexpr bool R = false;

// With the slot bottom on screen row 34, a grid row shows slot bottom - 34 + row. Row 10 with
// bottom 27 is slot 3, the selected one in most cases, and row 7 with bottom 50 is slot 23. Row 30
// with bottom 27 would be slot 23 too, but lastSlot 5 limits the selection to 5.
const ClickCase kClicks[] = {
    {"hidden cell", 80, 50, L, 10, 0, 3, 27, 227, 0, 3},
    {"Name cell of the selected row", 10, 10, L, 40, 0, 3, 27, kKeyEnter, 0, 3},
    {"Name cell of another row", 10, 11, L, 40, 0, 3, 27, 0, 0, 4},
    {"Name cell while in Comment column", 10, 10, L, 40, 1, 3, 27, 0, 0, 3},
    {"Comment cell of the selected row", 35, 10, L, 40, 1, 3, 27, kKeyEnter, 1, 3},
    {"Comment cell selects the column", 31, 10, L, 40, 0, 3, 27, 0, 1, 3},
    {"below the last row selects the last", 10, 30, L, 5, 0, 2, 27, 0, 0, 5},
    {"below the last row, last selected", 10, 30, L, 5, 0, 5, 27, 0, 0, 5},
    {"grid lines follow the bottom slot", 10, 7, L, 60, 0, 40, 50, 0, 0, 23},
    {"# cell of the selected row", 43, 10, L, 40, 0, 3, 27, '+', 0, 3},
    {"# cell of another row", 44, 12, L, 40, 0, 3, 27, 0, 0, 3},
    {"right: # cell of the selected row", 44, 10, R, 40, 1, 3, 27, '-', 1, 3},
    {"right: # cell of another row", 43, 12, R, 40, 1, 3, 27, kKeyEsc, 1, 3},
    {"right: any grid cell", 80, 20, R, 40, 0, 3, 27, kKeyEsc, 0, 3},
    {"right: outside the grid", 10, 40, R, 40, 0, 3, 27, 0, 0, 3},
    {"tag mark column", 1, 9, L, 40, 1, 3, 27, kKeySpace, 1, 2},
    {"rest of the grid", 60, 8, L, 40, 1, 3, 27, 0, 1, 1},
    {"marker column 42", 42, 8, L, 40, 0, 3, 27, 0, 0, 1},
    {"scroll up arrow", 80, 7, L, 40, 0, 3, 27, kKeyUp, 0, 3},
    {"scroll down arrow", 80, 34, L, 40, 0, 3, 27, kKeyDown, 0, 3},
    {"row 6 pages up", 17, 6, L, 40, 0, 3, 27, kKeyPgUp, 0, 3},
    {"row 35 pages down", 63, 35, L, 40, 1, 3, 27, kKeyPgDn, 1, 3},
    {"above the thumb", 80, 8, L, 50, 0, 25, 40, kKeyPgUp, 0, 25},
    {"just above the thumb", 80, 20, L, 50, 0, 25, 40, kKeyPgUp, 0, 25},
    {"the thumb itself (row 21)", 80, 21, L, 50, 0, 25, 40, 0, 0, 25},
    {"just below the thumb", 80, 22, L, 50, 0, 25, 40, kKeyPgDn, 0, 25},
    {"the thumb on row 8", 80, 8, L, 40, 0, 0, 27, 0, 0, 0},
    {"below the thumb on row 8", 80, 33, L, 40, 0, 0, 27, kKeyPgDn, 0, 0},
    {"text box top", 80, 38, L, 40, 0, 3, 27, 's', 0, 3},
    {"text box end", 80, 44, L, 40, 0, 3, 27, 'x', 0, 3},
    {"lower panel", 40, 40, L, 40, 0, 3, 27, kKeyShiftTab, 0, 3},
    {"lower panel column 80 between the marks", 80, 41, L, 40, 0, 3, 27, kKeyShiftTab, 0, 3},
    {"QUIT", 4, 2, L, 40, 0, 3, 27, AltKey('q'), 0, 3},
    {"QUIT right edge", 11, 4, L, 40, 0, 3, 27, AltKey('q'), 0, 3},
    {"SAVE", 12, 3, L, 40, 0, 3, 27, AltKey('s'), 0, 3},
    {"FILE box", 38, 3, L, 40, 0, 3, 27, AltKey('f'), 0, 3},
    {"CLEAR", 79, 4, L, 40, 0, 3, 27, AltKey('c'), 0, 3},
    {"mode button", 5, 47, L, 40, 0, 3, 27, kKeyTab, 0, 3},
    {"FIND", 25, 48, L, 40, 0, 3, 27, AltKey('i'), 0, 3},
    {"TAG", 30, 47, L, 40, 0, 3, 27, AltKey('g'), 0, 3},
    {"BY", 40, 47, L, 40, 0, 3, 27, AltKey('b'), 0, 3},
    {"SORT 1", 52, 47, L, 40, 0, 3, 27, kKeyAlt1, 0, 3},
    {"SORT 2", 60, 46, L, 40, 0, 3, 27, kKeyAlt2, 0, 3},
    {"SORT 3", 71, 48, L, 40, 0, 3, 27, kKeyAlt3, 0, 3},
    {"DRAW", 79, 47, L, 40, 0, 3, 27, AltKey('d'), 0, 3},
    {"title bar", 40, 1, L, 40, 0, 3, 27, 0, 0, 3},
    {"column header", 40, 5, L, 40, 0, 3, 27, 0, 0, 3},
    {"status line", 30, 50, L, 40, 0, 3, 27, 0, 0, 3},
};

TEST(PointerToKey, TranslatesEveryArea) {
  for (const ClickCase& k : kClicks) {
    SCOPED_TRACE(k.what);
    KeyCode key = 0;
    // The call writes through these arguments, so each case works on its own copies in the
    // parameters' types and the table stays constant.
    int16_t column = static_cast<int16_t>(k.gridColumn);
    int32_t current = static_cast<int32_t>(k.current);
    int32_t bottom = static_cast<int32_t>(k.bottom);
    PointerToKeyAt(k.col, k.row, k.left, !k.left, key, k.lastSlot, column, current, bottom);
    EXPECT_EQ(key, k.key);
    EXPECT_EQ(column, k.gridColumnAfter);
    EXPECT_EQ(current, k.currentAfter);
    EXPECT_EQ(bottom, k.bottom);  // a click never scrolls by itself
  }
}

TEST(PointerToKey, LeftButtonWinsAndNoButtonDoesNothing) {
  KeyCode key = 0;
  int16_t column = 0;
  int32_t current = 3, bottom = 27;
  // Row 10 is the selected slot 3, where left gives '+' and right gives '-', so the result tells
  // which button won.
  PointerToKeyAt(44, 10, true, true, key, 40, column, current, bottom);
  EXPECT_EQ(key, '+');
  // The first call left '+' in key; without the reset the next check could not show that nothing
  // was written.
  key = 0;
  PointerToKeyAt(10, 12, false, false, key, 40, column, current, bottom);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(current, 3);
}

TEST(PointerToKey, EveryButtonOfTheTableGivesItsKey) {
  for (const ButtonEntry& b : ButtonTable) {
    KeyCode key = 0;
    int16_t column = 0;
    int32_t current = 0, bottom = 27;
    // Probes the column Col + Width in the row below Row, so a hit area that ends too early on the
    // right fails here.
    PointerToKeyAt(b.Col + b.Width, b.Row + 1, true, false, key, 0, column, current, bottom);
    EXPECT_EQ(key, b.Key) << "button at column " << b.Col << ", row " << b.Row;
  }
}

TEST(PointerToKey, ReadsThePointerFromTheDriver) {
  HeadlessDevice dev;
  Console c(dev);
  ASSERT_TRUE(MouseReset(c));
  MouseShifts shifts;
  dev.MouseMove(35, 12);
  dev.MousePress(false);
  // The device was given two events, the move and the press, hence two waits before the pointer is
  // read.
  WaitForEvent(c);
  WaitForEvent(c);
  KeyCode key = 0;
  int16_t column = 0;
  int32_t current = 5, bottom = 27;
  PointerToKey(c, shifts, key, 40, column, current, bottom);
  // A right click in the grid gives Esc, while a left click on this Comment cell would only switch
  // the column and leave key 0.
  EXPECT_EQ(key, kKeyEsc);
}

}  // namespace
}  // namespace cv
