#pragma once
// The click translation of the main screen: a mouse button held over a
// button, a grid cell, the scroll bar or the lower panel becomes the key code
// the keyboard would give, and a click in the grid moves the selection.
#include <cstdint>

#include "platform/console.h"
#include "platform/keys.h"
#include "screen/mouse.h"

namespace cv {

// The translation for the pointer at (col, row) with the given buttons held.
// lastSlot is the deck row count; gridColumn, currentSlot and bottomSlot are
// the view state and may be changed. key is written only when the click
// means a key; otherwise it keeps the caller's value.
void PointerToKeyAt(int col, int row, bool left, bool right, KeyCode& key, int lastSlot,
                    int16_t& gridColumn, int32_t& currentSlot, int32_t& bottomSlot);

// The same for the pointer as the mouse driver reports it. Does not wait for
// the buttons to be released.
void PointerToKey(Console& c, const MouseShifts& shifts, KeyCode& key, int lastSlot,
                  int16_t& gridColumn, int32_t& currentSlot, int32_t& bottomSlot);

}  // namespace cv
