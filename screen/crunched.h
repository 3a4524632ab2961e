#pragma once
// Stored screen images in the crunched run-length text-screen format, and the
// one decoder that draws them into the text buffer.
//
// Byte codes of an image:
//   0-15        set foreground: attribute := (attribute AND F0h) OR code
//   16-23       set background: attribute := (attribute AND 8Fh) OR ((code - 16) * 16)
//   24          new line: line start += one row; write position := line start
//   25 n        n + 1 spaces in the current attribute
//   26 n c      n + 1 copies of character c (any byte, so arrows 24-31 too)
//   27          toggle blink: attribute := attribute XOR 80h
//   28-31       ignored
//   32-255      this character; the write position advances one cell
// The attribute starts at 0 (black on black) for every image.
#include <cstddef>
#include <cstdint>

#include "platform/console.h"

namespace cv {

// A stored screen: the image bytes and their count (the length is kept beside
// the image, not inside it).
struct CrunchedScreen {
  const uint8_t* data = nullptr;
  size_t length = 0;
};

namespace crunch {
constexpr uint8_t kLastForeground = 15;
constexpr uint8_t kFirstBackground = 16;
constexpr uint8_t kLastBackground = 23;
constexpr uint8_t kNewLine = 24;
constexpr uint8_t kSpaceRun = 25;
constexpr uint8_t kCharRun = 26;
constexpr uint8_t kBlinkToggle = 27;
constexpr uint8_t kFirstCharacter = 32;
constexpr size_t kLongestRun = 256;  // a count byte n stands for n + 1 cells
}  // namespace crunch

// The row the lower panels are drawn at.
constexpr int kPanelRow = 36;

// Decodes the image into the text buffer, starting at (destinationColumn,
// destinationRow); each new line returns to destinationColumn one row lower.
// A line longer than the screen is wide runs on into the next row; cells past
// the end of the screen are dropped, and a run whose parameter bytes lie
// beyond the length ends the image; a destination outside the screen draws
// nothing. A shown mouse pointer is hidden around the writes.
void DrawCrunched(Console& c, const CrunchedScreen& image, int destinationRow,
                  int destinationColumn = 1);

}  // namespace cv
