// The terminal presenter: how long a frame takes and how many bytes it sends.
// Goals: one changed grid line under 400 bytes; a full repaint of a busy
// 80x50 screen under 40,000 bytes in 16-colour mode.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/presenter.h"

namespace cv {
namespace {

void Put(VideoState& v, int col, int row, std::string_view text, uint8_t attr) {
  for (char ch : text) v.cells[CellIndex(col++, row)] = Cell{static_cast<uint8_t>(ch), attr};
}

// A grid line as the deck manager draws it.
void GridLine(VideoState& v, int row, int variant, uint8_t bar) {
  std::string name = "Serra Angel " + std::to_string(variant) + "                 ";
  Put(v, 1, row, "\xb3 ", bar | 0x08);
  Put(v, 3, row, name.substr(0, 28), static_cast<uint8_t>(bar | (variant % 7 + 1)));
  Put(v, 31, row, "sideboard  ", bar | 0x01);
  Put(v, 42, row, "\xb3 4\xb3SUMMON", bar | 0x0C);
  Put(v, 52, row,
      "\xb3"
      "3WW    \xb3R U  ",
      bar | 0x0F);
  Put(v, 66, row, "\xb3$1.25        \xb1", bar | 0x02);
}

VideoState Grid() {
  VideoState v;
  v.cursorShape = kCursorHidden;
  for (int row = 7; row <= 34; ++row) GridLine(v, row, row, 0x70);
  return v;
}

VideoState Busy() {
  VideoState v;
  v.cursorShape = kCursorHidden;
  std::mt19937 rng(7);
  const uint8_t glyphs[] = {'A', 'e', '3', 196, 179, 218, 191, 219, 177, '.', ' '};
  uint8_t attr = 0x1F;
  for (Cell& c : v.cells) {
    if (rng() % 3 == 0) attr = static_cast<uint8_t>(rng() % 128);
    c = Cell{glyphs[rng() % sizeof glyphs], attr};
  }
  return v;
}

void BM_RenderFrame(benchmark::State& state) {
  VideoState v = Busy();
  bool trueColour = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(RenderFrame(v, trueColour));
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1);

void BM_OneGridLine(benchmark::State& state) {
  bool trueColour = state.range(0) != 0;
  VideoState v = Grid();
  TerminalFrame shown = RenderFrame(v, trueColour);
  GridLine(v, 20, 99, 0x30);  // the selection bar moves onto a line
  TerminalFrame next = RenderFrame(v, trueColour);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = PresentFrame(shown, next);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OneGridLine)->Arg(0)->Arg(1);

void BM_FullRepaint(benchmark::State& state) {
  bool trueColour = state.range(0) != 0;
  TerminalFrame next = RenderFrame(Busy(), trueColour);
  TerminalFrame unknown;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = PresentFrame(unknown, next);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1);

// A palette fade step: every cell's colour changes, no character does.
void BM_FadeStep(benchmark::State& state) {
  VideoState v = Busy();
  TerminalFrame shown = RenderFrame(v, true);
  for (Rgb6& e : v.dac)
    e = Rgb6{static_cast<uint8_t>(e.r / 2), static_cast<uint8_t>(e.g / 2),
             static_cast<uint8_t>(e.b / 2)};
  TerminalFrame next = RenderFrame(v, true);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = PresentFrame(shown, next);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FadeStep);

}  // namespace
}  // namespace cv
