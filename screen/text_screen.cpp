#include "screen/text_screen.h"

#include <algorithm>
#include <string>

#include "screen/mouse.h"

namespace cv {
namespace {

constexpr size_t kMaxRun = 255;  // a short string

uint8_t Attribute(int fg, int bg) { return static_cast<uint8_t>((bg * 16 + fg) & 0xFF); }

// The cell (col, row) counted from 0 in the buffer; runs go on past column 80
// into the next row, and anything outside 0 .. 3999 is off the screen.
long LinearIndex(int col, int row) { return static_cast<long>(row - 1) * kScreenCols + (col - 1); }

void PutCell(Console& c, long index, uint8_t ch, uint8_t attr) {
  if (index < 0 || index >= kScreenCells) return;
  c.video.cells[static_cast<size_t>(index)] = Cell{ch, attr};
}

void PutChar(Console& c, int col, int row, uint8_t ch, int fg, int bg) {
  WriteAt(c, col, row, std::string_view(reinterpret_cast<const char*>(&ch), 1), fg, bg);
}

}  // namespace

const std::array<GlyphPattern, 14> kCustomGlyphs = {{
    {192, {0x18, 0x18, 0x0C, 0x06, 0x03, 0x00, 0x00, 0x00}},  // thin curved lower-left corner
    {191, {0x00, 0x00, 0x00, 0x00, 0xC0, 0x60, 0x30, 0x18}},  // thin curved upper-right corner
    {217, {0x18, 0x18, 0x30, 0x60, 0xC0, 0x00, 0x00, 0x00}},  // thin curved lower-right corner
    {218, {0x00, 0x00, 0x00, 0x00, 0x03, 0x06, 0x0C, 0x18}},  // thin curved upper-left corner
    {188, {0x3E, 0x7C, 0xF8, 0xF0, 0xE0, 0x00, 0x00, 0x00}},  // thick lower-right shadow corner
    {183, {0x00, 0x00, 0x00, 0x00, 0xC0, 0x70, 0x3C, 0x1E}},  // shadow start, upper right
    {212, {0x18, 0x1C, 0x0E, 0x07, 0x03, 0x00, 0x00, 0x00}},  // shadow start, lower left
    {186, {0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E}},  // thick vertical edge
    {205, {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00}},  // thick horizontal edge
    {220, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // lower half block
    {221, {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0}},  // narrow left bar
    {222, {0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03}},  // narrow right bar
    {223, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // upper half block
    {157, {0x41, 0x63, 0x3E, 0x2A, 0xD4, 0x94, 0xBE, 0xFF}},  // the small emblem
}};

void ClearScreen(Console& c, uint8_t attr, uint8_t ch) { c.video.cells.fill(Cell{ch, attr}); }

void WriteAt(Console& c, int col, int row, std::string_view text, int fg, int bg) {
  if (text.size() > kMaxRun) text = text.substr(0, kMaxRun);
  if (text.empty()) return;
  const int len = static_cast<int>(text.size());
  const bool hide = PointerShown(c) && c.mouse.row == row && c.mouse.col >= col &&
                    c.mouse.col <= col + len - 1;
  if (hide) HidePointer(c);
  const uint8_t attr = Attribute(fg, bg);
  long index = LinearIndex(col, row);
  for (char ch : text) PutCell(c, index++, static_cast<uint8_t>(ch), attr);
  if (hide) ShowPointer(c);
}

uint8_t ReadCharAt(const Console& c, int col, int row) {
  long index = LinearIndex(col, row);
  if (index < 0 || index >= kScreenCells) return 0;
  return c.video.cells[static_cast<size_t>(index)].ch;
}

void SetCursorShape(Console& c, uint16_t shape) { c.video.cursorShape = shape; }
uint16_t GetCursorShape(const Console& c) { return c.video.cursorShape; }

void SetCursorPosition(Console& c, int col, int row) {
  c.video.cursorCol = col;
  c.video.cursorRow = row;
}

void LoadGlyphs(Console& c, const uint8_t* pattern, uint8_t firstCode, int count, int height) {
  if (pattern == nullptr || count <= 0 || height <= 0) return;
  for (int i = 0; i < count; ++i) {
    const int code = firstCode + i;
    if (code > 255) break;
    for (const GlyphPattern& g : kCustomGlyphs)
      if (g.code == code) c.video.customGlyphs = true;
  }
}

void LoadCustomGlyphs(Console& c) {
  for (const GlyphPattern& g : kCustomGlyphs) LoadGlyphs(c, g.rows.data(), g.code, 1, 8);
}

void AnimateButton(Console& c, int col, int row, int width, bool mouseHeld) {
  constexpr int kGrey = 7, kDark = 8, kWhite = 15;
  const int right = col + width;
  auto edge = [&](int r, uint8_t left, int leftFg, uint8_t mid, int midFg, uint8_t rightCh, int rightFg) {
    PutChar(c, col, r, left, leftFg, kGrey);
    if (mid != 0)
      for (int x = col + 1; x < right; ++x) PutChar(c, x, r, mid, midFg, kGrey);
    PutChar(c, right, r, rightCh, rightFg, kGrey);
  };
  // Pressed: the light comes from the bottom right.
  edge(row, 218, kDark, 196, kDark, 191, kWhite);
  edge(row + 1, 179, kDark, 0, 0, 179, kWhite);
  edge(row + 2, 192, kDark, 196, kWhite, 217, kWhite);
  if (mouseHeld) {
    WaitButtonsReleased(c);
  } else {
    Delay(c, 150);
  }
  // Raised: the resting look of the main screen.
  edge(row, 218, kWhite, 196, kWhite, 183, kDark);
  edge(row + 1, 179, kWhite, 0, 0, 186, kDark);
  edge(row + 2, 212, kWhite, 205, kDark, 188, kDark);
}

void SetBorderColor(Console& c, uint8_t colour) { c.video.border = colour; }

void FlashBorder(Console& c) {
  for (uint8_t colour : {11, 15, 11, 13}) {
    SetBorderColor(c, colour);
    Delay(c, 20);
  }
  SetBorderColor(c, 0);
}

void FadeInLine(Console& c, std::string_view text, int row) {
  constexpr int kColours[] = {1, 9, 11, 15};
  if (c.video.programMode) {
    for (int colour : kColours) {
      WriteAt(c, 2, row, text, colour, 0);
      Delay(c, 30);
    }
    SetCursorPosition(c, 1, row + 1);
    return;
  }
  if (!ConsoleIsTerminal(c)) {  // a file gets the line once, in its last colour
    ConsoleWrite(c, " " + std::string(text) + "\n", kColours[3]);
    return;
  }
  const std::string line = "\r " + std::string(text);
  for (int colour : kColours) {
    ConsoleWrite(c, line, colour);
    Delay(c, 30);
  }
  ConsoleWrite(c, "\n", 7);
}

}  // namespace cv
