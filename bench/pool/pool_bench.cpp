// The deck manager with the whole card pool: a generated database of 35,000
// cards shaped like the real data (tests/support/card_pool_list.h), the
// sample settings with the effects off, on the headless console. Each figure
// is set against its goal, in counters:
//   start-up to the first screen: at most 3 times one read of the database
//     file (ratio), and a peak RSS under 40 MB (rss_mb, measured in a child);
//   F5 "append ALL cards" with its three-key sort, and the sort alone, of
//     35,000 rows: under 100 ms;
//   one selection move: the same bytes to the terminal with 35,000 rows as
//     with 4000;
//   find over the 35,000 records: at most 3 times one read of them.
// A figure over its goal fails the benchmark with an error.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/startup.h"
#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/find.h"
#include "deck/sorting.h"
#include "platform/headless.h"
#include "platform/presenter.h"
#include "tests/support/card_pool_list.h"
#include "tests/support/quick_config.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

constexpr int kCards = 35000;
constexpr double kStartUpRatio = 3, kRssGoalMb = 40, kSortGoalMs = 100, kFindRatio = 3;

CardRecord RecordOf(const testing::PoolCard& card, int k) {
  CardRecord r;
  r.Name = testing::StoredPoolName(card.name);
  r.NameColour = static_cast<uint8_t>(card.colour);
  r.CardType = card.type;
  r.Cost = card.cost;
  r.Rarity = card.rarity;
  r.Comment = card.comment;
  r.Value = "$" + std::to_string(k % 50) + "." + std::to_string(10 + k % 90);
  for (size_t i = 0; i < card.text.size() && i < kCardTextLines; ++i) r.TextLines[i] = card.text[i];
  return r;
}

// A workspace of the sample settings and colour lists and a database of
// `cards` pool cards ordered by name length, as dbbuild leaves them.
class PoolFolder {
 public:
  explicit PoolFolder(int cards)
      : path_(fs::temp_directory_path() / ("cv-bench-pool-" + std::to_string(cards) + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::path data = fs::path(CV_SOURCE_DIR) / "data";
    for (const char* list : {"textcolr.lst", "cmntcolr.lst", "rarecolr.lst", "typecolr.lst"})
      fs::copy_file(data / list, path_ / list);
    std::ifstream in(data / "cardvlt.cfg", std::ios::binary);
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(path_ / "cardvlt.cfg", std::ios::binary) << testing::QuickConfig(config);
    std::vector<CardRecord> records;
    for (int k = 0; k < cards; ++k) records.push_back(RecordOf(testing::PoolCardOf(k), k));
    std::stable_sort(records.begin(), records.end(),
                     [](const CardRecord& a, const CardRecord& b) { return a.Name.size() < b.Name.size(); });
    CardDatabase db;
    CreateCardDatabase(db, (path_ / kCardDatabaseName).string(), WriteMode::Create);
    for (const CardRecord& r : records) AppendCardRecord(db, r);
    CloseCardDatabase(db);
  }
  ~PoolFolder() { fs::remove_all(path_); }
  PoolFolder(const PoolFolder&) = delete;
  PoolFolder& operator=(const PoolFolder&) = delete;

  std::string Path() const { return path_.string(); }
  std::string Database() const { return (path_ / kCardDatabaseName).string(); }

 private:
  fs::path path_;
};

PoolFolder& Folder() {
  static PoolFolder pool(kCards);
  return pool;
}

// The current directory for one benchmark.
struct InFolder {
  fs::path old = fs::current_path();
  explicit InFolder(const PoolFolder& f) { fs::current_path(f.Path()); }
  ~InFolder() { fs::current_path(old); }
};

struct Run {
  HeadlessDevice dev;
  Console console{dev};
  std::unique_ptr<Workspace> w = std::make_unique<Workspace>(console);
};

// The counters as text, for the message of a missed goal (which the report
// shows in place of the counters).
std::string Figures(const benchmark::State& state) {
  std::string text;
  for (const auto& [name, counter] : state.counters)
    text += (text.empty() ? "" : ", ") + name + " " + std::to_string(counter.value);
  return text;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The best of a few reads of the whole database file in large blocks.
double ReadFileMs(const std::string& path) {
  double best = 1e9;
  std::vector<char> buffer(1 << 20);
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(path, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      benchmark::DoNotOptimize(buffer.data());
      if (!in) break;
    }
    best = std::min(best, Ms(std::chrono::steady_clock::now() - start));
  }
  return best;
}

// StartUp and the first pass of the loop; false when it ended early.
bool Start(Run& run) {
  if (!StartUp(*run.w, {})) return false;
  StartCommandLoop(*run.w);
  return true;
}

// Start-up to the first screen against one read of the database, and the
// peak RSS of a process that starts up (a child, so that nothing of the
// benchmark itself is counted).
void BM_StartUpAgainstRead(benchmark::State& state) {
  InFolder in(Folder());
  const double read = ReadFileMs(Folder().Database());
  double best = 1e9;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (!Start(*run)) {
      state.SkipWithError("start-up ended early");
      return;
    }
    best = std::min(best, Ms(std::chrono::steady_clock::now() - start));
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  int fds[2];
  if (::pipe(fds) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    Run run;
    Start(run);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long kb = usage.ru_maxrss;
    ::_exit(::write(fds[1], &kb, sizeof kb) == sizeof kb ? 0 : 1);
  }
  long kb = 0;
  ::close(fds[1]);
  if (::read(fds[0], &kb, sizeof kb) != sizeof kb) kb = 0;
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  state.counters["startup_ms"] = best;
  state.counters["read_ms"] = read;
  state.counters["ratio"] = best / read;
  state.counters["rss_mb"] = static_cast<double>(kb) / 1024;
  const std::string figures = Figures(state);
  if (best / read > kStartUpRatio) state.SkipWithError(("start-up takes more than 3 reads of the database: " + figures).c_str());
  if (static_cast<double>(kb) / 1024 >= kRssGoalMb) state.SkipWithError(("start-up needs 40 MB or more: " + figures).c_str());
}
BENCHMARK(BM_StartUpAgainstRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// F5 on an empty deck with the sort of three keys that follows it, as one
// command-loop pass: every card of the database into the deck.
void BM_F5AndSort(benchmark::State& state) {
  InFolder in(Folder());
  Run run;
  if (!Start(run)) {
    state.SkipWithError("start-up ended early");
    return;
  }
  Workspace& w = *run.w;
  w.settings.SortKeys = {kSortColour, kSortCost, kSortName};
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearDeckRows(w.cards);
    w.cards.DeckCount = 0;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    RunCommand(w, kKeyF5);
    worst = std::max(worst, Ms(std::chrono::steady_clock::now() - start));
  }
  state.counters["rows"] = w.cards.DeckCount;
  state.counters["worst_ms"] = worst;
  if (w.cards.DeckCount != kCards) state.SkipWithError(("F5 did not add every card: " + Figures(state)).c_str());
  if (worst >= kSortGoalMs) state.SkipWithError(("F5 and its sort take 100 ms or more: " + Figures(state)).c_str());
}
BENCHMARK(BM_F5AndSort)->Unit(benchmark::kMillisecond)->Iterations(10);

// The sort alone: three keys over 35,000 rows in shuffled order.
void BM_SortThreeKeys(benchmark::State& state) {
  InFolder in(Folder());
  Run run;
  if (!Start(run)) {
    state.SkipWithError("start-up ended early");
    return;
  }
  Workspace& w = *run.w;
  RunCommand(w, kKeyF5);
  w.settings.SortKeys = {static_cast<uint8_t>(state.range(0)), static_cast<uint8_t>(state.range(1)),
                         static_cast<uint8_t>(state.range(2))};
  std::mt19937 random(35);
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int s = w.cards.DeckCount; s > 1; --s)
      w.cards.Rows.Swap(s, 1 + static_cast<int>(random() % static_cast<unsigned>(s)));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    SortDeck(w.cards, w.settings);
    worst = std::max(worst, Ms(std::chrono::steady_clock::now() - start));
  }
  state.counters["worst_ms"] = worst;
  if (worst >= kSortGoalMs) state.SkipWithError(("the sort takes 100 ms or more: " + Figures(state)).c_str());
}
BENCHMARK(BM_SortThreeKeys)
    ->Args({kSortColour, kSortCost, kSortName})
    ->Args({kSortType, kSortValue, kSortComment})
    ->Args({kSortRarity, kSortCount, kSortName})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The bytes a terminal is sent for moves of the selection (one within the
// page, one that scrolls the grid) in a deck of `rows` rows: all the cards
// by name, cut to the first `rows`, so that both decks show the same rows.
size_t SelectionMoveBytes(int rows) {
  InFolder in(Folder());
  Run run;
  if (!Start(run)) return 0;
  Workspace& w = *run.w;
  w.settings.SortKeys = {kSortName, kSortNone, kSortNone};
  RunCommand(w, kKeyF5);
  w.cards.DeckCount = rows;
  size_t bytes = 0;
  for (int i = 0; i < 41; ++i) {
    const TerminalFrame before = RenderFrame(run.console.video, true);
    RunCommand(w, kKeyDown);
    if (i == 10 || i == 40) bytes += PresentFrame(before, RenderFrame(run.console.video, true)).size();
  }
  return bytes;
}

void BM_SelectionMoveBytes(benchmark::State& state) {
  size_t pool = 0, classic = 0;
  for (auto _ : state) {
    pool = SelectionMoveBytes(kCards);
    classic = SelectionMoveBytes(kClassicCards);
  }
  state.counters["bytes_35000"] = static_cast<double>(pool);
  state.counters["bytes_4000"] = static_cast<double>(classic);
  if (pool == 0 || pool != classic)
    state.SkipWithError(("a move sends other bytes with 35,000 rows: " + Figures(state)).c_str());
}
BENCHMARK(BM_SelectionMoveBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A database-scope find with every field filled and nothing found, the last
// question answered No, against one read of the records.
void BM_FindAgainstRead(benchmark::State& state) {
  InFolder in(Folder());
  Run run;
  if (!Start(run)) {
    state.SkipWithError("start-up ended early");
    return;
  }
  Workspace& w = *run.w;
  w.settings.PromptOnFind = false;
  w.settings.PromptAndOr = false;
  const double read = ReadFileMs(Folder().Database());
  const std::vector<std::string> queries = {"tramples over", "regenerates", "flying creatures", "FBTRX",
                                            "numbers", "summoner", "3WWUUBX", "gnqldfiCUX"};
  double best = 1e9;
  for (auto _ : state) {
    state.PauseTiming();
    for (const std::string& q : queries) run.dev.Type(q + "\r");
    run.dev.Key('n');
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(FindCards(run.console, w.status, w.settings, w.cards, w.database));
    best = std::min(best, Ms(std::chrono::steady_clock::now() - start));
  }
  state.counters["find_ms"] = best;
  state.counters["read_ms"] = read;
  state.counters["ratio"] = best / read;
  if (best / read > kFindRatio) state.SkipWithError(("find takes more than 3 reads of the records: " + Figures(state)).c_str());
}
BENCHMARK(BM_FindAgainstRead)->Unit(benchmark::kMillisecond)->Iterations(10);

// A find in AND mode with every field empty finds every card: all 35,000
// join the deck tagged (the last question answered Yes).
void BM_FindEveryCard(benchmark::State& state) {
  InFolder in(Folder());
  Run run;
  if (!Start(run)) {
    state.SkipWithError("start-up ended early");
    return;
  }
  Workspace& w = *run.w;
  w.settings.PromptOnFind = false;
  w.settings.PromptAndOr = false;
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearDeckRows(w.cards);
    w.cards.DeckCount = 0;
    for (int i = 0; i < 6; ++i) run.dev.Key(kKeyEnter);  // one text field and the five others, all empty
    run.dev.Key('y');
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    FindCards(run.console, w.status, w.settings, w.cards, w.database);
    worst = std::max(worst, Ms(std::chrono::steady_clock::now() - start));
  }
  state.counters["rows"] = w.cards.DeckCount;
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_FindEveryCard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace cv
