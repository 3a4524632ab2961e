/*
 * Computes the start colours from the bits of each entry's index.
 */
#include "platform/video.h"

namespace cv {

Palette DefaultPalette() {
  Palette p{};
  for (int i = 0; i < 64; ++i) {
    auto bit = [i](int n) { return (i >> n) & 1; };
    // Entry 20 has bits 2 and 4 set: red 42, green 21, blue 0.
    p[static_cast<size_t>(i)] = Rgb6{static_cast<uint8_t>(42 * bit(2) + 21 * bit(5)),
                                     static_cast<uint8_t>(42 * bit(1) + 21 * bit(4)),
                                     static_cast<uint8_t>(42 * bit(0) + 21 * bit(3))};
  }
  return p;
}

}  // namespace cv
