#pragma once
// The mouse as the program uses it: the pointer in text cells (columns 1-80,
// rows 1-50), hidden around screen writes that touch it, and the small waits
// and hit tests of the menus and editors.
//
// "Mouse present" is the driver's answer to the reset (Console::mouse.installed);
// when it is false no pointer operation reaches the driver: the show/hide
// calls do nothing, the polls report no button and WaitForInput waits for the
// keyboard only.
#include "platform/console.h"

namespace cv {

// The driver reports positions in virtual pixels; a cell coordinate is
// (pixel >> shift) + 1 and a pixel coordinate is (cell - 1) << shift. The
// shifts follow the video mode; in the program's text mode both are 3.
struct MouseShifts {
  int x = 3;
  int y = 3;
};

// The shifts for a video mode: the text modes 0-3 and 7 have 3 and 3, the
// graphics modes 4, 5, 13 and 19 have 1 and 0, any other mode 0 and 0.
MouseShifts ShiftsForMode(int videoMode);

// Resets the driver. Returns whether a mouse is present; if so the shifts are
// set for the current video mode. The pointer is left hidden.
bool MouseInit(Console& c, MouseShifts& shifts);
// The configuration switched the mouse off: from now on it counts as absent.
void MouseSwitchOff(Console& c);
bool MousePresent(const Console& c);
// Whether the pointer is shown (the screen writes consult it).
bool PointerShown(const Console& c);

void ShowPointer(Console& c);
void HidePointer(Console& c);

// Keeps a shown pointer hidden around a larger drawing and shows it again after.
class PointerHidden {
 public:
  explicit PointerHidden(Console& c) : c_(c), wasShown_(PointerShown(c)) {
    if (wasShown_) HidePointer(c_);
  }
  ~PointerHidden() {
    if (wasShown_) ShowPointer(c_);
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  Console& c_;
  bool wasShown_;
};

// The pointer cell and buttons as the driver last reported them (a press
// counts once even when its release has come already).
int PointerColumn(const Console& c, const MouseShifts& shifts);
int PointerRow(const Console& c, const MouseShifts& shifts);
bool LeftButtonDown(Console& c);
bool RightButtonDown(Console& c);
// Moves the pointer to the cell.
void SetPointer(Console& c, const MouseShifts& shifts, int col, int row);
// Keeps the pointer inside the cell rectangle.
void SetPointerWindow(Console& c, const MouseShifts& shifts, int left, int top, int right, int bottom);

// Waits until neither button is held.
void WaitButtonsReleased(Console& c);
// Waits until a key is waiting or, with a mouse present, a button is held.
// Consumes nothing.
void WaitForInput(Console& c);

// Hit tests on cells.
bool InRect(int col, int row, int left, int top, int right, int bottom);
// The three-row button whose top left cell is (buttonCol, buttonRow): columns
// buttonCol .. buttonCol + width, rows buttonRow .. buttonRow + 2.
bool InButton(int col, int row, int buttonCol, int buttonRow, int width);
// The row of the scroll-bar thumb in column 80 for entry index of 0 .. lastIndex:
// rows 8-33, row 8 when lastIndex is 0.
int ThumbRow(int index, int lastIndex);

}  // namespace cv
