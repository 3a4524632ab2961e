/*
 * Puts guards and coordinate conversion between the program and the console's mouse operations.
 * Positions pass through virtual pixels in both directions, using shifts that the caller holds and
 * MouseInit fills. The pointer, button and limit calls ask MousePresent first, so after a failed
 * reset or MouseSwitchOff they do nothing or give a fixed answer, and the wait loops rely on that.
 */
#include "screen/mouse.h"

namespace cv {
namespace {

// The driver's virtual screen in text mode is 640 x 400 pixels: 8 a cell.
constexpr int kDriverCellPixels = 8;

int DriverToCell(int pixel, int shift) { return (pixel >> shift) + 1; }
int CellToDriverPixel(int cell, int shift) { return (cell - 1) << shift; }
int PixelToDriverCell(int pixel) { return pixel / kDriverCellPixels + 1; }

}  // namespace

MouseShifts ShiftsForMode(int videoMode) {
  switch (videoMode) {
    case 0: case 1: case 2: case 3: case 7:
      return {3, 3};
    case 4: case 5: case 13: case 19:
      return {1, 0};
    default:
      return {0, 0};
  }
}

bool MouseInit(Console& c, MouseShifts& shifts) {
  bool present = MouseReset(c);
  // Both the saved mode and the program's screen are colour text mode 3.
  if (present) shifts = ShiftsForMode(3);
  c.mouse.shown = false;
  return present;
}

void MouseSwitchOff(Console& c) {
  c.device.SetMouseWanted(false);  // the terminal stops reporting it too
  // Clearing installed is what turns the other calls off; the buttons are cleared too so that no
  // press stays recorded as held.
  c.mouse.installed = false;
  c.mouse.shown = false;
  c.mouse.left = c.mouse.right = false;
}

bool MousePresent(const Console& c) { return c.mouse.installed; }
bool PointerShown(const Console& c) { return c.mouse.installed && c.mouse.shown; }

void ShowPointer(Console& c) {
  if (MousePresent(c)) MouseShow(c);
}

void HidePointer(Console& c) {
  if (MousePresent(c)) MouseHide(c);
}

int PointerColumn(const Console& c, const MouseShifts& shifts) {
  if (!MousePresent(c)) return 1;
  // With a shift of 3, column 10 is pixel 72 and (72 >> 3) + 1 gives 10 again; a shift of 1 would
  // give 37.
  return DriverToCell((c.mouse.col - 1) * kDriverCellPixels, shifts.x);
}

int PointerRow(const Console& c, const MouseShifts& shifts) {
  if (!MousePresent(c)) return 1;
  return DriverToCell((c.mouse.row - 1) * kDriverCellPixels, shifts.y);
}

bool LeftButtonDown(Console& c) { return MousePresent(c) && MouseLeftDown(c); }
bool RightButtonDown(Console& c) { return MousePresent(c) && MouseRightDown(c); }

void SetPointer(Console& c, const MouseShifts& shifts, int col, int row) {
  if (!MousePresent(c)) return;
  MouseSetPosition(c, PixelToDriverCell(CellToDriverPixel(col, shifts.x)),
                   PixelToDriverCell(CellToDriverPixel(row, shifts.y)));
}

void SetPointerWindow(Console& c, const MouseShifts& shifts, int left, int top, int right, int bottom) {
  if (!MousePresent(c)) return;
  MouseSetLimits(c, PixelToDriverCell(CellToDriverPixel(left, shifts.x)),
                 PixelToDriverCell(CellToDriverPixel(top, shifts.y)),
                 PixelToDriverCell(CellToDriverPixel(right, shifts.x)),
                 PixelToDriverCell(CellToDriverPixel(bottom, shifts.y)));
}

void WaitButtonsReleased(Console& c) {
  while (LeftButtonDown(c) || RightButtonDown(c)) WaitForEvent(c);
}

// Both tests come before the wait, so input that is already there returns without needing another
// event.
void WaitForInput(Console& c) {
  for (;;) {
    if (KeyPressed(c)) return;
    if (LeftButtonDown(c) || RightButtonDown(c)) return;
    WaitForEvent(c);
  }
}

bool InRect(int col, int row, int left, int top, int right, int bottom) {
  return left <= col && col <= right && top <= row && row <= bottom;
}

bool InButton(int col, int row, int buttonCol, int buttonRow, int width) {
  // Both ends count in InRect, so a button of width 10 at column 5 takes columns 5 to 15, eleven
  // cells.
  return InRect(col, row, buttonCol, buttonRow, buttonCol + width, buttonRow + 2);
}

int ThumbRow(int index, int lastIndex) {
  if (lastIndex <= 0) return 8;
  // index / lastIndex * 25 rounded half away from zero, in integers: in binary
  // floating point some exact halves (29 / 50 * 25) come out just below.
  const long twice = 50L * index;
  // Adding half the divisor before dividing rounds halves up: index 29 of 50 gives (1450 + 50) /
  // 100 = 15, so row 23. A negative value is negated first because integer division truncates
  // towards zero.
  const long rounded = twice >= 0 ? (twice + lastIndex) / (2L * lastIndex)
                                  : -((-twice + lastIndex) / (2L * lastIndex));
  return 8 + static_cast<int>(rounded);
}

}  // namespace cv
