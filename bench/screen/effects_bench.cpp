// The bytes each palette effect sends to the terminal, on the 24-bit path and
// through the terminal's palette, over a fast link (steps at most 25 a second)
// and over one of 1 MB a second. Goals: each effect under 200 KB on the 24-bit
// path, and one fade step through the palette only its palette (about 350
// bytes). The counters are in bytes; a run over its goal fails with an error.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "platform/headless.h"
#include "screen/crunched.h"
#include "screen/effects.h"
#include "screen/status_line.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

enum Path { kTrueColour = 0, kPalette = 1 };

// The bytes of one effect over a screen drawn before it; the frame before the
// effect is not counted.
uint64_t EffectBytes(Path path, uint64_t link, const CrunchedScreen& screen,
                     const std::function<void(Console&)>& effect) {
  HeadlessDevice dev;
  dev.trueColour = path == kTrueColour;
  dev.palette = path == kPalette;
  dev.linkBytesPerSecond = link;
  Console c(dev);
  SetProgramMode(c);
  c.random.seed = 7;
  c.video.customGlyphs = true;
  DrawCrunched(c, screen, 1);
  if (&screen == &MainScreen) DrawCrunched(c, KeyHelpPanel, kPanelRow);
  Present(c);
  const uint64_t before = dev.bytesSent;
  effect(c);
  return dev.bytesSent - before;
}

void FadeIn(Console& c) {
  SavedPalette saved;
  ReadPalette(c, saved);
  FadeFromColour(c, saved, 60, 60, 60, 10);
}

void FadeOutBlack(Console& c) {
  SavedPalette saved;
  ReadPalette(c, saved);
  FadeOut(c, saved, 5);
}

void Run(benchmark::State& state, const CrunchedScreen& screen,
         const std::function<void(Console&)>& effect) {
  const Path path = static_cast<Path>(state.range(0));
  uint64_t fast = 0, slow = 0;
  for (auto _ : state) {
    fast = EffectBytes(path, 1'000'000'000, screen, effect);
    slow = EffectBytes(path, 1'000'000, screen, effect);
  }
  state.counters["bytes"] = static_cast<double>(fast);
  state.counters["bytes_at_1MB_s"] = static_cast<double>(slow);
  if (path == kTrueColour && fast >= 200'000)
    state.SkipWithError(("sends " + std::to_string(fast) + " bytes").c_str());
}

void BM_TitleFadeIn(benchmark::State& state) { Run(state, TitleScreen, FadeIn); }
BENCHMARK(BM_TitleFadeIn)->Arg(kTrueColour)->Arg(kPalette)->Unit(benchmark::kMillisecond);

void BM_Fire(benchmark::State& state) { Run(state, TitleScreen, FireEffect); }
BENCHMARK(BM_Fire)->Arg(kTrueColour)->Arg(kPalette)->Unit(benchmark::kMillisecond);

void BM_MainScreenFadeIn(benchmark::State& state) {
  Run(state, MainScreen, [](Console& c) {
    SavedPalette saved;
    ReadPalette(c, saved);
    FadeFromColour(c, saved, 60, 10, 20, 3);
  });
}
BENCHMARK(BM_MainScreenFadeIn)->Arg(kTrueColour)->Arg(kPalette)->Unit(benchmark::kMillisecond);

void BM_ExitFadeOut(benchmark::State& state) { Run(state, MainScreen, FadeOutBlack); }
BENCHMARK(BM_ExitFadeOut)->Arg(kTrueColour)->Arg(kPalette)->Unit(benchmark::kMillisecond);

// One fade step through the palette: the palette string and nothing else.
void BM_PaletteFadeStep(benchmark::State& state) {
  HeadlessDevice dev;
  dev.trueColour = false;
  dev.palette = true;
  dev.countBytes = true;
  Console c(dev);
  SetProgramMode(c);
  DrawCrunched(c, MainScreen, 1);
  Present(c);
  size_t bytes = 0;
  bool onlyPalette = false;
  for (auto _ : state) {
    for (Rgb6& e : c.video.dac) e = Rgb6{static_cast<uint8_t>(e.r ^ 1), e.g, e.b};
    Present(c);
    bytes = dev.lastBytes.size();
    onlyPalette = dev.lastBytes.rfind("\x1b]4;", 0) == 0 && dev.lastBytes.find("\x1b[") == std::string::npos;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  if (!onlyPalette || bytes > 400) state.SkipWithError("a fade step sends more than its palette");
}
BENCHMARK(BM_PaletteFadeStep);

}  // namespace
}  // namespace cv
