#pragma once
// The palette effects of the program's start and end: a fade in from a flat
// colour, the fire that burns over the screen, the fade to black, and the
// moving colour bars. They change the colour table (DAC) and the attribute
// bytes, never the program's data. A terminal that shows the colour table
// neither in 24-bit colour nor through its own palette gets no effects (the
// bars still wait for their key, the fire still leaves a cleared screen).
// Their frames are steps that a slow link may leave out.
//
// WaitRetrace (show the frame at the next vertical retrace) is the console's
// own operation (platform/console.h).
#include <array>
#include <cstdint>

#include "platform/console.h"

namespace cv {

// The base palette of the fades, filled by ReadPalette.
struct SavedPalette {
  Palette dac{};
};

// The fire's colours for the 16 text colours, in text colour order.
extern const std::array<Rgb6, 16> kFirePalette;

// Frames of the fire's three phases.
constexpr int kFirePhase1Frames = 34;
constexpr int kFirePhase2Frames = 9;
constexpr int kFirePhase3Frames = 6;

// Copies the current colour table into saved.
void ReadPalette(Console& c, SavedPalette& saved);
// 64 steps from the saved palette to black, one a retrace, stepMs after each.
void FadeOut(Console& c, const SavedPalette& saved, int stepMs);
// 64 steps from the flat colour (red, green, blue of 0..63) to the saved palette.
void FadeFromColour(Console& c, const SavedPalette& saved, int red, int green, int blue, int stepMs);
// Writes the fire colours over the entries of the 16 text colours.
void LoadFirePalette(Console& c);
// The fire over the screen; it ends with a cleared screen, blink back on and
// the fire palette still loaded.
void FireEffect(Console& c);
// Colour bars in text colour 4 until a key is waiting; the key is left in the
// buffer. Colour 4 is itself again afterwards.
void RasterBars(Console& c);

}  // namespace cv
