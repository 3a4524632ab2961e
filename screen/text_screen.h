#pragma once
// The text screen: 80 x 50 cells of character and attribute, written directly.
// Attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink. Every
// write takes a foreground and a background and stores
// (background * 16 + foreground) mod 256, so a foreground of 128 + c blinks
// colour c and a background of 8-15 sets the blink bit.
//
// FlushKeyboard (discard every waiting key) and WaitRetrace are the console's
// own operations (platform/console.h); this header brings them along.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace cv {

// The cursor shapes of the program.
constexpr uint16_t kCursorShapeHidden = kCursorHidden;        // 2000h: no text entry running
constexpr uint16_t kCursorShapeBlock = kCursorBlock;          // 000Ah: overwrite, questions
constexpr uint16_t kCursorShapeUnderline = kCursorUnderline;  // 0607h: insert; left at exit

// One redefined character: 8 pixel rows from the top, bit 7 the leftmost pixel.
struct GlyphPattern {
  uint8_t code;
  std::array<uint8_t, 8> rows;
};
// The 14 glyphs that give the buttons their curved corners, the shadows their
// thick edges and the panel frames their narrow bars, in upload order.
extern const std::array<GlyphPattern, 14> kCustomGlyphs;

// Fills all 4000 cells with the character and the attribute.
void ClearScreen(Console& c, uint8_t attr, uint8_t ch);
// Writes the text (at most 255 characters) into consecutive cells from
// (col, row): a run past column 80 goes on at the start of the next row.
// Cells beyond the end of the screen are dropped. A shown pointer on the
// written part of the row is hidden around the write.
void WriteAt(Console& c, int col, int row, std::string_view text, int fg, int bg);
// The character code of a cell (0 outside the screen).
uint8_t ReadCharAt(const Console& c, int col, int row);

void SetCursorShape(Console& c, uint16_t shape);
uint16_t GetCursorShape(const Console& c);
// Moves the hardware cursor to the cell.
void SetCursorPosition(Console& c, int col, int row);

// Replaces count consecutive glyphs from firstCode with the pattern (height
// bytes each). The terminal cannot draw pixel patterns: while any of the
// program's glyphs is loaded it shows their closest Unicode shapes, and the
// adapter's own font comes back with the saved video mode.
void LoadGlyphs(Console& c, const uint8_t* pattern, uint8_t firstCode, int count, int height);
// Uploads the 14 custom glyphs, one LoadGlyphs a code, in table order.
void LoadCustomGlyphs(Console& c);

// The press of a three-row button whose top left cell is (col, row), covering
// columns col .. col + width: the pressed look, a wait (until both mouse
// buttons are up when mouseHeld, else 150 ms), then the raised look. The
// label inside is left as it is.
void AnimateButton(Console& c, int col, int row, int width, bool mouseHeld);

void SetBorderColor(Console& c, uint8_t colour);
// The attention signal: border 11, 15, 11, 13 for 20 ms each, then 0.
void FlashBorder(Console& c);

// Writes the text at column 2 of the row four times, in colours 1, 9, 11 and
// 15 on black with 30 ms after each, then puts the cursor at column 1 of the
// next row. On the program's screen the row is a screen row; once the saved
// mode is back the line goes to the ordinary console where its cursor stands
// (the row is not used) and ends there, so it stays in the scrollback.
void FadeInLine(Console& c, std::string_view text, int row);

}  // namespace cv
