#pragma once
// The terminal presenter: a pure function from the frame the terminal shows to
// the frame it should show, giving the bytes that get it there. Only changed
// cells are sent, a run of cells in the same colours shares one colour
// sequence, and the cursor is moved only where the next changed cell is not,
// by the shortest of the moves that get it there. A space shows only its
// background: it is written without a foreground of its own.
#include <array>
#include <cstdint>
#include <string>

#include "platform/video.h"

namespace cv {

// The terminal's colour numbers of the text colours 0..7 (the PC counts blue
// as 1 and red as 4, the terminal the other way round); the standard colour
// of text colour k is 30 + this (90 + for k = 8..15).
constexpr std::array<int, 8> kAnsiOfColour = {0, 4, 2, 6, 1, 5, 3, 7};

// One cell as the terminal shows it.
struct ShownCell {
  char32_t glyph = 0;       // the Unicode character drawn
  uint32_t fg = 0, bg = 0;  // 0xRRGGBB in 24-bit colour, else the standard colour 0..15
  bool blink = false;
  bool operator==(const ShownCell&) const = default;
};

// Whether the two cells look the same: a space shows neither its foreground nor its blink.
constexpr bool LooksAlike(const ShownCell& a, const ShownCell& b) {
  return a.glyph == b.glyph && a.bg == b.bg &&
         (a.glyph == U' ' || (a.fg == b.fg && a.blink == b.blink));
}

enum class CursorLook : uint8_t { Hidden, Block, Underline };

// Where the terminal's cursor stands and which colours it has set once a
// frame is written, so that the next frame goes on from there.
struct WriterState {
  int col = -1, row = -1;  // -1: not known; a known row with col -1 waits to wrap
  bool fgKnown = false, bgKnown = false, blinkKnown = false;
  uint32_t fg = 0, bg = 0;
  bool blink = false;
};

// The palette path: the terminal's own indexed colours are set to the
// program's (OSC 4) and the cells drawn in them, so that a change of the
// colour table is a change of the palette alone. Slots 0..15 are the text
// colours (terminal colours 0..15), 16.. the colour bars' bands (terminal
// colours 16..40).
constexpr int kPaletteSlots = 16 + kColourBands;

// The terminal's colour number of text colour k (0..15).
constexpr int AnsiIndexOf(int k) { return kAnsiOfColour[static_cast<size_t>(k & 7)] + (k & 8); }

struct TerminalFrame {
  bool known = false;  // false: what the terminal shows is not known (first frame, resize)
  bool trueColour = false;
  bool palette = false;  // the palette path (cells in colours 0..15 and the band slots)
  std::array<uint32_t, kPaletteSlots> colours{};  // the palette path: 0xRRGGBB of each slot
  bool bands = false;  // the band slots are in use (else their colours mean nothing)
  bool repeat = false;  // the terminal repeats the last character (CSI n b)
  bool repeatAscii = false;  // it repeats the last character where it is ASCII (tmux 3.3)
  WriterState end;      // of the bytes that brought the terminal to this frame
  std::array<ShownCell, kScreenCells> cells{};
  CursorLook cursor = CursorLook::Hidden;
  int cursorCol = 1, cursorRow = 1;
};

// The look of a BIOS cursor shape: bit 13 hides it; a shape that starts low
// in the cell is the underline, one that starts at the top the block.
CursorLook CursorLookOf(uint16_t shape);

// 6-bit DAC value to 8 bits (63 gives 255, 42 gives 170, 21 gives 85).
constexpr uint8_t Dac8(uint8_t v) {
  return static_cast<uint8_t>((v * 255 + 31) / 63);
}

// The frame the terminal should show for the video state: characters through
// the CP437 table (the custom glyph shapes while they are loaded), colours
// from the DAC (and the colour bars' per-band entry 4) in 24-bit colour, or
// the 16 standard colours; attribute bit 7 blinks while blink is on and
// selects the bright backgrounds while it is off.
TerminalFrame RenderFrame(const VideoState& video, bool trueColour);
// The frame on the palette path: the cells as in the 16 colours (text colour
// 4 in a band of the colour bars in that band's slot), the colours from the DAC.
TerminalFrame RenderPaletteFrame(const VideoState& video);

// The bytes that turn the terminal showing `shown` into showing `next`. An
// unknown `shown` clears the screen and sends every cell. `after`, when
// given, receives where the bytes leave the cursor and the colours.
std::string PresentFrame(const TerminalFrame& shown, const TerminalFrame& next,
                         WriterState* after = nullptr);

// --- the terminal's modes around the full screen ---
// Saves the mouse and paste modes, switches to the alternate screen, hides
// the cursor, turns on mouse reporting (when wanted) and bracketed paste.
std::string EnterFullScreenBytes(bool mouse);
// The exact reverse: a sequence cut short cancelled, normal colours (and
// with `palette` the terminal's own palette, OSC 104), mouse and paste off and
// the saved modes back, the terminal's own cursor shape, the cursor shown, the
// main screen.
std::string LeaveFullScreenBytes(bool palette = false);
// Mouse reporting on or off while the full screen is up.
std::string MouseReportingBytes(bool on);

}  // namespace cv
