// The statistics with 4000 counted rows: the type table in each mode and the
// mana information (which reads every counted row's record) must each take
// under 3 times as long as reading those records once; a statistics redraw
// must present fewer than 4,000 bytes to the terminal. The ratios and the
// byte counts are reported as counters, and a run over a limit fails with
// an error.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/deck_statistics.h"
#include "deck/grid_view.h"
#include "deck/mana_info.h"
#include "deck/settings.h"
#include "deck/view_state.h"
#include "platform/headless.h"
#include "platform/presenter.h"
#include "screen/crunched.h"
#include "screen/status_line.h"
#include "screen/stored_screens.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

constexpr double kTimeGoal = 3;       // times the reading of the records
constexpr size_t kBytesGoal = 4000;

// 4000 cards in a database file of their own and a deck of one row each.
struct BigStatistics {
  HeadlessDevice dev;
  Console c{dev};
  Settings s;
  CardTable t;
  ViewState v;
  RedrawFlags flags;
  StatusSetup status;
  CardDatabase db;
  fs::path folder = fs::temp_directory_path() / ("cv-bench-stats-" + std::to_string(::getpid()));

  BigStatistics() {
    const uint8_t kTypeColours[] = {11, 13, 3, 5, 14, 7, 8, 6};
    const uint8_t kNameColours[] = {9, 12, 8, 10, 15, 7, 6, 14};
    s.TypeColourInstant = 11, s.TypeColourSorcery = 13, s.TypeColourInterrupt = 3;
    s.TypeColourEnchantment = 5, s.TypeColourSummon = 14, s.TypeColourArtifact1 = 7;
    s.TypeColourArtifact2 = 8, s.TypeColourLand = 6;
    s.NameColourBlue = 9, s.NameColourRed = 12, s.NameColourBlack = 8, s.NameColourGreen = 10;
    s.NameColourWhite = 15, s.NameColourColourless1 = 7, s.NameColourLand = 6;
    s.NameColourColourless2 = 14;
    s.XValue = 1;
    const char* kCosts[] = {"", "0", "1W", "2UU", "3BB", "XR", "12", "GGG", "10R"};
    const char* kComments[] = {"", "F", "Mg", "Mx", "M2", "Mrw", "!3", "T"};
    std::mt19937 random(4000);

    fs::create_directories(folder);
    CreateCardDatabase(db, (folder / "cardvlt.cvx").string(), WriteMode::Create);
    t.Names.Entries.resize(static_cast<size_t>(kClassicCards) + 1);
    t.Rows.Slots.resize(static_cast<size_t>(kClassicCards) + 1);
    t.Names.Entries[0] = std::make_unique<ShortString<28>>(kNewCardName);
    t.Rows.Slots[0] = std::make_unique<DeckRow>();
    CardRecord record;
    for (int k = 1; k <= kClassicCards; ++k) {
      record.Name = "Card " + std::to_string(k);
      record.NameColour = kNameColours[random() % 8];
      record.Comment = kComments[random() % 8];
      record.Cost = kCosts[random() % 9];
      record.Value = "$" + std::to_string(random() % 100) + ".25";
      record.TextLines[0] = "Some rules text.";
      AppendCardRecord(db, record);
      t.Names.Entries[static_cast<size_t>(k)] = std::make_unique<ShortString<28>>(record.Name.view());
      t.Rows.Slots[static_cast<size_t>(k)] = std::make_unique<DeckRow>();
      DeckRow& r = t.Rows[k];
      r.CardIndex = k;
      r.NameColour = record.NameColour;
      r.Count = std::to_string(1 + random() % 4);
      r.TypeColour = kTypeColours[random() % 8];
      r.Cost = record.Cost.view();
      r.Value = record.Value.view();
    }
    CloseCardDatabase(db);
    OpenCardDatabase(db, (folder / "cardvlt.cvx").string(), false);
    t.CardCount = t.DatabaseSize = t.DeckCount = kClassicCards;
    SetProgramMode(c);
    DrawCrunched(c, MainScreen, 1);
  }
  ~BigStatistics() {
    CloseCardDatabase(db);
    fs::remove_all(folder);
  }

  // Reads the record of every counted row once: the yardstick.
  void ReadRecords() {
    CardRecord record;
    for (int slot = 1; slot <= t.DeckCount; ++slot) {
      ReadCardRecord(db, t.Rows[slot].CardIndex - 1, record);
      benchmark::DoNotOptimize(record.Comment.length);
    }
  }
};

BigStatistics& Shared() {
  static BigStatistics big;
  return big;
}

// Seconds for one call of f, the best of a few runs of many calls.
template <typename F>
double SecondsPerCall(F f) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) f();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / 20);
  }
  return best;
}

double ReadSeconds() {
  static const double seconds = SecondsPerCall([] { Shared().ReadRecords(); });
  return seconds;
}

// Runs f in the benchmark loop and reports its time against the yardstick.
template <typename F>
void AgainstReading(benchmark::State& state, F f) {
  const double read = ReadSeconds();
  for (auto _ : state) f();
  const double ratio = SecondsPerCall(f) / read;
  state.counters["x_read"] = ratio;
  state.counters["read_us"] = read * 1e6;
  if (ratio >= kTimeGoal) state.SkipWithError(("takes " + std::to_string(ratio) + " times the reading").c_str());
}

void BM_ReadRecords4000(benchmark::State& state) {
  BigStatistics& d = Shared();
  for (auto _ : state) d.ReadRecords();
}
BENCHMARK(BM_ReadRecords4000)->Unit(benchmark::kMicrosecond);

void BM_TypeTable4000(benchmark::State& state) {
  BigStatistics& d = Shared();
  const char mode = "#%$"[state.range(0)];
  d.s.StatsByCost = state.range(1) != 0;
  state.SetLabel(std::string(1, mode) + (d.s.StatsByCost ? " COST" : " NUMB"));
  AgainstReading(state, [&] { ShowTypeTable(d.c, d.s, d.t, mode); });
}
BENCHMARK(BM_TypeTable4000)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_ManaInfo4000(benchmark::State& state) {
  BigStatistics& d = Shared();
  AgainstReading(state, [&] { ShowManaInfo(d.c, d.status, d.s, d.t, d.db); });
}
BENCHMARK(BM_ManaInfo4000)->Unit(benchmark::kMicrosecond);

// Bytes presented by a pass that shows the statistics anew: a mode key
// (frame and data) or the basis switch of Shift+Tab (data only).
void BM_StatisticsRedrawBytes(benchmark::State& state) {
  BigStatistics& d = Shared();
  d.v.PanelMode = '#';
  d.flags.Grid = d.flags.PanelFrame = d.flags.PanelData = true;
  RedrawView(d.c, d.status, d.s, d.t, d.db, d.v, d.flags);
  constexpr char kModes[] = {'%', '$', '#'};
  size_t step = 0;
  size_t most = 0;
  for (auto _ : state) {
    const TerminalFrame shown = RenderFrame(d.c.video, true);
    if (step % 4 == 3) {
      d.s.StatsByCost = !d.s.StatsByCost;
      d.flags.PanelData = true;
    } else {
      d.v.PanelMode = kModes[step % 4];
      ShowPanelLabel(d.c, d.v.PanelMode);
      d.flags.PanelFrame = d.flags.PanelData = true;
    }
    ++step;
    RedrawView(d.c, d.status, d.s, d.t, d.db, d.v, d.flags);
    const std::string bytes = PresentFrame(shown, RenderFrame(d.c.video, true));
    most = std::max(most, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(most);
  if (most >= kBytesGoal) state.SkipWithError(("presents " + std::to_string(most) + " bytes").c_str());
}
BENCHMARK(BM_StatisticsRedrawBytes);

}  // namespace
}  // namespace cv
