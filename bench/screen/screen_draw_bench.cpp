// Drawing the main screen and one status message costs one frame: the
// presenter sends the screen once, and a redraw of unchanged cells sends
// nothing.
#include <benchmark/benchmark.h>

#include "platform/headless.h"
#include "platform/presenter.h"
#include "screen/crunched.h"
#include "screen/status_line.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

// The main screen goes first, because what is drawn later replaces the cells it covers.
void DrawMainScreenAndStatus(Console& c) {
  DrawCrunched(c, MainScreen, 1);
  DrawCrunched(c, KeyHelpPanel, kPanelRow);
  ShowStatus(c, StatusSetup{}, "(Enter) to edit, (Tab) to cycle grid, (Alt+red char) to execute...");
}

void BM_MainScreenFirstFrame(benchmark::State& state) {
  HeadlessDevice dev;
  Console c(dev);
  c.video.customGlyphs = true;
  const bool trueColour = state.range(0) != 0;
  size_t bytes = 0;
  for (auto _ : state) {
    // Each iteration starts from a blank screen again; without this, every pass after the first
    // would compare the finished screen with itself.
    ClearScreen(c, 0, ' ');
    TerminalFrame blank = RenderFrame(c.video, trueColour);
    // Marks the blank frame as what the terminal already shows, so PresentFrame works out the
    // difference from it.
    blank.known = true;
    DrawMainScreenAndStatus(c);
    bytes = PresentFrame(blank, RenderFrame(c.video, trueColour)).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MainScreenFirstFrame)->Arg(0)->Arg(1);

void BM_MainScreenDrawnAgain(benchmark::State& state) {
  HeadlessDevice dev;
  Console c(dev);
  c.video.customGlyphs = true;
  DrawMainScreenAndStatus(c);
  // Taken once, after the first draw and with customGlyphs already set, so it differs from the
  // later frames only if a redraw changes something. The lambda lets known be set while shown
  // stays const.
  const TerminalFrame shown = [&] {
    TerminalFrame f = RenderFrame(c.video, true);
    f.known = true;
    return f;
  }();
  size_t bytes = 0;
  for (auto _ : state) {
    DrawMainScreenAndStatus(c);  // the same cells again
    bytes = PresentFrame(shown, RenderFrame(c.video, true)).size();
    benchmark::DoNotOptimize(bytes);
  }
  // The size from the last iteration; zero means the redraw sent nothing.
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MainScreenDrawnAgain);

}  // namespace
}  // namespace cv
