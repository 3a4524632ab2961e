#pragma once
// The display adapter as the program sees it: 80x50 character cells, the
// 256-entry colour table (DAC), the blink switch, the glyph set, the border
// and the cursor.
#include <array>
#include <cstddef>
#include <cstdint>

namespace cv {

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 50;
constexpr int kScreenCells = kScreenCols * kScreenRows;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0;  // bits 0-3 foreground, 4-6 background, 7 blink
  bool operator==(const Cell&) const = default;
};

// One DAC entry: red, green and blue of 0..63.
struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb6&) const = default;
};
using Palette = std::array<Rgb6, 256>;

// Entries 0..63 follow the EGA rule (entry 20 is brown, 63 white); 64..255 are black.
Palette DefaultPalette();

// The DAC entry that text colour k (0..15) is drawn with.
constexpr int DacEntryOfColour(int k) { return k == 6 ? 20 : k < 8 ? k : k + 48; }

// Index of cell (column, row), both counted from 1.
constexpr size_t CellIndex(int col, int row) {
  return static_cast<size_t>((row - 1) * kScreenCols + (col - 1));
}

constexpr uint16_t kCursorHidden = 0x2000;
constexpr uint16_t kCursorBlock = 0x000A;
constexpr uint16_t kCursorUnderline = 0x0607;

// The colour bars give DAC entry 4 its own value in each band of two text rows.
constexpr int kColourBands = 25;

struct VideoState {
  std::array<Cell, kScreenCells> cells{};
  Palette dac = DefaultPalette();
  bool blink = true;          // attribute bit 7 blinks; off: bright backgrounds 8..15
  bool customGlyphs = false;  // the 14 redefined glyphs are loaded
  uint8_t border = 0;
  uint16_t cursorShape = kCursorUnderline;
  int cursorCol = 1;
  int cursorRow = 1;
  bool programMode = false;  // the program's 80x50 screen is up (else the saved mode)
  bool bandsOn = false;      // the next frame shows entry 4 per band
  std::array<Rgb6, kColourBands> bands{};
};

}  // namespace cv
