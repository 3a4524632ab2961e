#include "screen/effects.h"

#include <algorithm>

#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr int kLevels = 64;  // fade steps 63 .. 0

uint8_t Component(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 63)); }

// The fire grid: 82 columns x 51 rows stored column by column, so that row 51
// of a column reads row 0 of the next one.
constexpr int kGridCols = 82;
constexpr int kGridRows = 51;
using FireGrid = std::array<uint8_t, kGridCols * kGridRows>;

constexpr size_t At(int x, int y) { return static_cast<size_t>(x * kGridRows + y); }

int NeighbourAverage(const FireGrid& g, int x, int y) {
  int sum = g[At(x - 1, y - 1)] + g[At(x, y - 1)] + g[At(x + 1, y - 1)] + g[At(x - 1, y)] +
            g[At(x + 1, y)] + g[At(x - 1, y + 1)] + g[At(x, y + 1)] + g[At(x + 1, y + 1)];
  return sum / 8;
}

uint8_t Ember(Console& c) { return static_cast<uint8_t>(Random(c.random, 255) + 1); }

// One burn step at (x, y): the cell above takes the neighbours' average plus
// the phase's bias, and the screen cell shows the grid cell as its attribute
// (rows beyond the screen are not shown).
void Burn(Console& c, FireGrid& g, int x, int y, int bias) {
  g[At(x, y - 1)] = static_cast<uint8_t>((NeighbourAverage(g, x, y) - 1 + bias) & 0xFF);
  if (y + 1 <= kScreenRows) c.video.cells[CellIndex(x + 1, y + 1)].attr = g[At(x, y)];
}

void BurnForwards(Console& c, FireGrid& g, int bias) {
  for (int y = 1; y <= 50; ++y)
    for (int x = 1; x <= 79; ++x) Burn(c, g, x, y, bias);
}

void BurnBackwards(Console& c, FireGrid& g, int bias) {
  for (int y = 50; y >= 1; --y)
    for (int x = 79; x >= 1; --x) Burn(c, g, x, y, bias);
}

constexpr int kFrameDelayMs = 6;

// The effect's frames are steps that a slow link may leave out; End shows the
// screen as the effect leaves it. Unwinding shows nothing more.
class EffectSteps {
 public:
  explicit EffectSteps(Console& c) : c_(c) { BeginEffectSteps(c); }
  ~EffectSteps() { c_.effectSteps = false; }
  EffectSteps(const EffectSteps&) = delete;
  EffectSteps& operator=(const EffectSteps&) = delete;
  void End() { EndEffectSteps(c_); }

 private:
  Console& c_;
};

}  // namespace

const std::array<Rgb6, 16> kFirePalette = {{
    {0, 0, 0},    {0, 7, 3},    {0, 6, 5},    {6, 7, 5},    {7, 8, 11},   {8, 9, 14},
    {53, 13, 0},  {58, 24, 4},  {63, 48, 11}, {63, 22, 0},  {63, 50, 0},  {63, 50, 0},
    {63, 41, 30}, {63, 55, 42}, {63, 60, 55}, {63, 58, 53},
}};

void ReadPalette(Console& c, SavedPalette& saved) { saved.dac = c.video.dac; }

void FadeOut(Console& c, const SavedPalette& saved, int stepMs) {
  if (!c.device.ShowsPalette()) return;
  EffectSteps steps(c);
  for (int level = kLevels - 1; level >= 0; --level) {
    WaitRetrace(c);
    for (size_t i = 0; i < saved.dac.size(); ++i) {
      const Rgb6& s = saved.dac[i];
      c.video.dac[i] = Rgb6{Component(level * s.r / 63), Component(level * s.g / 63),
                            Component(level * s.b / 63)};
    }
    Delay(c, stepMs);
  }
  steps.End();
}

void FadeFromColour(Console& c, const SavedPalette& saved, int red, int green, int blue, int stepMs) {
  if (!c.device.ShowsPalette()) return;
  // C++ division truncates toward zero, as the fade wants for targets below the palette.
  auto mix = [](int from, int to, int level) { return Component(from + level * (to - from) / 63); };
  EffectSteps steps(c);
  for (int level = kLevels - 1; level >= 0; --level) {
    WaitRetrace(c);
    for (size_t i = 0; i < saved.dac.size(); ++i) {
      const Rgb6& s = saved.dac[i];
      c.video.dac[i] = Rgb6{mix(s.r, red, level), mix(s.g, green, level), mix(s.b, blue, level)};
    }
    Delay(c, stepMs);
  }
  steps.End();
}

void LoadFirePalette(Console& c) {
  if (!c.device.ShowsPalette()) return;
  for (int k = 0; k < 16; ++k) c.video.dac[static_cast<size_t>(DacEntryOfColour(k))] = kFirePalette[static_cast<size_t>(k)];
}

void FireEffect(Console& c) {
  if (!c.device.ShowsPalette()) {
    ClearScreen(c, 0, ' ');  // the fire's lasting result without its colours
    return;
  }
  EffectSteps steps(c);
  LoadFirePalette(c);
  c.video.blink = false;  // attribute bit 7 gives the bright backgrounds

  FireGrid g;
  g.fill(63);
  for (int x = 0; x <= 80; ++x) g[At(x, 49)] = Ember(c);

  for (int frame = 0; frame < kFirePhase1Frames; ++frame) {
    BurnForwards(c, g, 0);
    for (int x = 0; x <= 40; ++x) g[At(x, 49)] = Ember(c);
    for (int x = 0; x <= 70; ++x) g[At(x, 48)] = Ember(c);
    Delay(c, kFrameDelayMs);
  }
  for (int f = 3; f < 3 + kFirePhase2Frames; ++f) {
    BurnBackwards(c, g, f);
    for (int x = 60; x >= 0; --x) g[At(x, 49)] = Ember(c);
    for (int x = 80; x >= 0; --x) g[At(x, 48)] = Ember(c);
    Delay(c, kFrameDelayMs);
  }
  ClearScreen(c, 0, ' ');
  for (int f = 1; f <= kFirePhase3Frames; ++f) {
    BurnBackwards(c, g, -f);
    for (int x = 80; x >= 0; --x) {
      g[At(x, 49)] = Ember(c);
      g[At(x, 48)] = Ember(c);
    }
    Delay(c, kFrameDelayMs);
  }
  ClearScreen(c, 0, ' ');
  c.video.blink = true;
  steps.End();
}

void RasterBars(Console& c) {
  constexpr int kBarLevels = 75;
  std::array<uint8_t, kBarLevels> levels{};
  const bool shown = c.device.ShowsPalette();

  // One frame: entry 4 takes its own value in each band of two text rows.
  auto showFrame = [&] {
    if (shown) {
      for (int i = 0; i < kColourBands; ++i)
        c.video.bands[static_cast<size_t>(i)] =
            Rgb6{levels[static_cast<size_t>(i)], levels[static_cast<size_t>(i) + 1],
                 levels[static_cast<size_t>(i) + 2]};
      c.video.bandsOn = true;
    }
    WaitRetrace(c);
  };

  EffectSteps steps(c);
  showFrame();
  do {
    if (levels[0] < 63) ++levels[0];
    for (int i = kBarLevels - 2; i >= 0; --i)
      levels[static_cast<size_t>(i) + 1] = levels[static_cast<size_t>(i)];
    showFrame();
  } while (!KeyPressed(c));
  // Entry 4 was only changed within the frames: colour 4 is itself again.
  c.video.bandsOn = false;
  steps.End();
}

}  // namespace cv
