// The grid with 4000 rows: a re-sort must take under 10 ms, a move of the
// selection must present fewer than 500 bytes to the terminal in 24-bit
// colour and 300 in 16 colours, and PgDn, PgUp, Home and End fewer than 6,000
// in either. The byte counts are reported as counters, and a run over the
// limit fails with an error. Argument 1 is 24-bit colour, 0 the 16 colours;
// the terminal repeats characters (CSI b) as most do, and "without_repeat"
// counts the bytes for one that does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "deck/card_table.h"
#include "deck/grid_view.h"
#include "deck/settings.h"
#include "deck/sorting.h"
#include "deck/view_state.h"
#include "platform/headless.h"
#include "platform/presenter.h"
#include "screen/status_line.h"
#include "screen/stored_screens.h"

namespace cv {
namespace {

constexpr std::string_view kHint = "(Enter) to edit, (Tab) to cycle grid, (Alt+red char) to execute...";

struct BigDeck {
  HeadlessDevice dev;
  Console c{dev};
  Settings s;
  CardTable t;
  ViewState v;
  RedrawFlags flags;
  StatusSetup status;
  CardDatabase db;  // not opened: the text box is not drawn here

  BigDeck() {
    FillColourMap(s.CommentMap, 3);
    FillColourMap(s.RarityMap, 7);
    s.CountColour = 11;
    s.ValueSymbolColour = 2;
    s.ValueDigitColour = 10;
    s.SortKeys = {kSortColour, kSortCost, kSortName};
    v.BarColour = 5;
    std::mt19937 random(4000);
    const char* kCosts[] = {"", "0", "1W", "2UU", "3BB", "X R", "12", "GGG"};
    const char* kTypes[] = {"Summon", "Instant", "Land", "Artifact", "Sorcery"};
    t.Names.Entries.resize(static_cast<size_t>(kClassicCards) + 1);
    t.Rows.Slots.resize(static_cast<size_t>(kClassicCards) + 1);
    t.Names.Entries[0] = std::make_unique<ShortString<28>>(kNewCardName);
    t.Rows.Slots[0] = std::make_unique<DeckRow>();
    for (int k = 1; k <= kClassicCards; ++k) {
      t.Names.Entries[static_cast<size_t>(k)] =
          std::make_unique<ShortString<28>>("Card " + std::to_string(random() % 100000));
      t.Rows.Slots[static_cast<size_t>(k)] = std::make_unique<DeckRow>();
      DeckRow& r = t.Rows[k];
      r.CardIndex = k;
      r.NameColour = static_cast<uint8_t>(1 + random() % 15);
      r.Count = std::to_string(random() % 5);
      r.CardType = kTypes[random() % 5];
      r.TypeColour = 6;
      r.Cost = kCosts[random() % 8];
      r.Rarity = "U";
      r.Value = "$" + std::to_string(random() % 100) + ".00";
      r.Comment = "note";
    }
    t.CardCount = t.DatabaseSize = t.DeckCount = kClassicCards;
    SetProgramMode(c);
    c.video.cursorShape = kCursorHidden;  // as the deck manager has it
    DrawCrunched(c, MainScreen, 1);
  }

  void Shuffle(std::mt19937& random) {
    std::shuffle(t.Rows.Slots.begin() + 1, t.Rows.Slots.begin() + kClassicCards + 1, random);
  }
  void Redraw() { RedrawView(c, status, s, t, db, v, flags); }
};

void BM_SortRows4000(benchmark::State& state) {
  BigDeck d;
  std::mt19937 random(1);
  for (auto _ : state) {
    state.PauseTiming();
    d.Shuffle(random);
    state.ResumeTiming();
    SortDeck(d.t, d.s);
  }
}
BENCHMARK(BM_SortRows4000)->Unit(benchmark::kMillisecond);

// The whole re-sort of a pass: remember, draw, sort, find the card again, redraw.
void BM_ResortPass4000(benchmark::State& state) {
  BigDeck d;
  std::mt19937 random(2);
  d.v.CurrentSlot = 1234;
  d.v.BottomSlot = 1250;
  for (auto _ : state) {
    state.PauseTiming();
    d.Shuffle(random);
    state.ResumeTiming();
    d.flags.Resort = true;
    d.flags.Grid = true;
    d.Redraw();
  }
}
BENCHMARK(BM_ResortPass4000)->Unit(benchmark::kMillisecond);

// Bytes presented for one pass that moves the view with `move`; each frame
// goes on from where the last one left the terminal.
template <typename Move>
void PresentedBytes(benchmark::State& state, Move move, size_t limit) {
  const bool trueColour = state.range(0) != 0;
  BigDeck d;
  d.v.CurrentSlot = 1000;
  d.v.BottomSlot = 1010;
  d.flags.Grid = true;
  d.Redraw();
  TerminalFrame shown = RenderFrame(d.c.video, trueColour);
  shown.repeat = true;
  PresentFrame(TerminalFrame{}, shown, &shown.end);  // the terminal shows the grid
  size_t most = 0, mostWithout = 0, mostAscii = 0;
  for (auto _ : state) {
    move(d);
    d.Redraw();
    TerminalFrame next = RenderFrame(d.c.video, trueColour);
    next.repeat = true;
    const std::string bytes = PresentFrame(shown, next, &next.end);
    next.repeat = false;
    mostWithout = std::max(mostWithout, PresentFrame(shown, next).size());
    next.repeatAscii = true;  // a terminal that repeats only ASCII characters (tmux 3.3)
    mostAscii = std::max(mostAscii, PresentFrame(shown, next).size());
    next.repeatAscii = false;
    shown = next;
    most = std::max(most, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(most);
  state.counters["without_repeat"] = static_cast<double>(mostWithout);
  state.counters["ascii_repeat"] = static_cast<double>(mostAscii);
  if (most >= limit) state.SkipWithError(("presents " + std::to_string(most) + " bytes").c_str());
}

void BM_SelectionMoveBytes(benchmark::State& state) {
  bool down = true;
  PresentedBytes(state, [&](BigDeck& d) {
    // Up and down inside the window, so the grid never scrolls.
    if (down) LineDown(d.v, d.t.DeckCount); else LineUp(d.v);
    down = !down;
  }, state.range(0) != 0 ? 500 : 300);
}
BENCHMARK(BM_SelectionMoveBytes)->Arg(0)->Arg(1);

void BM_PageMoveBytes(benchmark::State& state) {
  bool down = true;
  PresentedBytes(state, [&](BigDeck& d) {
    if (down) PageDown(d.v, d.t.DeckCount); else PageUp(d.v);
    down = !down;
  }, 6000);
}
BENCHMARK(BM_PageMoveBytes)->Arg(0)->Arg(1);

void BM_HomeEndBytes(benchmark::State& state) {
  bool end = true;
  PresentedBytes(state, [&](BigDeck& d) {
    if (end) ToBottom(d.v, d.t.DeckCount); else ToTop(d.v);
    end = !end;
  }, 6000);
}
BENCHMARK(BM_HomeEndBytes)->Arg(0)->Arg(1);

}  // namespace
}  // namespace cv
