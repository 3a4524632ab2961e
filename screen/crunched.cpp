#include "screen/crunched.h"

#include "screen/mouse.h"

namespace cv {
namespace {

// The write position is a cell index into the text buffer; it may run past the
// last cell, whose writes are dropped (the visible page ends there).
struct Decoder {
  VideoState& video;
  uint8_t attr = 0;
  size_t lineStart = 0;
  size_t pos = 0;

  void Put(uint8_t ch, size_t count) {
    for (size_t i = 0; i < count; ++i, ++pos)
      if (pos < video.cells.size()) video.cells[pos] = Cell{ch, attr};
  }
};

}  // namespace

void DrawCrunched(Console& c, const CrunchedScreen& image, int destinationRow,
                  int destinationColumn) {
  PointerHidden hidden(c);
  if (image.length > 0 && image.data != nullptr && destinationRow >= 1 &&
      destinationRow <= kScreenRows && destinationColumn >= 1 && destinationColumn <= kScreenCols) {
    Decoder d{c.video};
    d.lineStart = d.pos = CellIndex(destinationColumn, destinationRow);
    const uint8_t* p = image.data;
    const uint8_t* end = image.data + image.length;
    while (p < end) {
      const uint8_t code = *p++;
      if (code <= crunch::kLastForeground) {
        d.attr = static_cast<uint8_t>((d.attr & 0xF0) | code);
      } else if (code <= crunch::kLastBackground) {
        d.attr = static_cast<uint8_t>((d.attr & 0x8F) | ((code - crunch::kFirstBackground) << 4));
      } else if (code == crunch::kNewLine) {
        d.lineStart += kScreenCols;
        d.pos = d.lineStart;
      } else if (code == crunch::kSpaceRun) {
        if (end - p < 1) break;  // a run cut off by the length is not part of the image
        d.Put(' ', static_cast<size_t>(*p++) + 1);
      } else if (code == crunch::kCharRun) {
        if (end - p < 2) break;
        const size_t count = static_cast<size_t>(p[0]) + 1;
        const uint8_t ch = p[1];
        p += 2;
        d.Put(ch, count);
      } else if (code == crunch::kBlinkToggle) {
        d.attr ^= 0x80;
      } else if (code >= crunch::kFirstCharacter) {
        d.Put(code, 1);
      }
      // 28-31: consumed, nothing written.
    }
  }
}

}  // namespace cv
