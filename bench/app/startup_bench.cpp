// The deck manager's start-up with a database of 4000 cards, the sample
// settings and colour lists, the effects off, on the headless console: from
// the start of StartUp to the first pass of the command loop must take under
// 100 ms. A run over the limit fails with an error; the slowest run is
// reported as the counter worst_ms.
//
// The steps are measured on their own, so that the figure says where the
// time goes: reading the settings and colour lists, LoadCardNames, the deck
// rows, the stored screens, the first pass of the loop (with its first sort
// when a deck of 4000 rows is in) and the first frame a terminal is sent.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "app/command_loop.h"
#include "deck/settings.h"
#include "app/startup.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/presenter.h"
#include "screen/crunched.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"
#include "tests/support/quick_config.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

constexpr int kCards = 4000;
constexpr double kGoalMs = 100;

// 4000 cards with distinct names, in the shapes of the sample card list.
std::vector<CardRecord> MakeCards() {
  static const char* const kSyllables[] = {"ar", "bel", "cor", "dra", "el", "fen", "gor", "hal",
                                           "is", "kar", "lor", "mor", "nal", "or", "pel", "quor",
                                           "ra", "sil", "tor", "ul", "vor", "wyn", "xa", "zan"};
  static const char* const kTypes[] = {"Summon", "Instant", "Interrupt", "Sorcery",
                                       "Enchantment", "Artifact", "Land"};
  static const uint8_t kColours[] = {15, 9, 8, 12, 10, 7, 6, 14};
  static const char* const kCosts[] = {"", "0", "1W", "2UU", "3BB", "XR", "1GG", "4", "WUBRG"};
  static const char* const kRarities[] = {"gU", "gC", "gR", "lU", "nC3", "qU", "iR"};
  static const char* const kComments[] = {"", "F", "MG", "!3", "T", "PR", "B"};
  std::mt19937 random(4000);
  std::set<std::string> names;
  std::vector<CardRecord> cards;
  while (cards.size() < static_cast<size_t>(kCards)) {
    std::string name;
    int words = 1 + static_cast<int>(random() % 3);
    for (int w = 0; w < words; ++w) {
      if (w > 0) name += ' ';
      std::string word;
      for (int s = 0, n = 1 + static_cast<int>(random() % 3); s < n; ++s) word += kSyllables[random() % 24];
      word[0] = static_cast<char>(word[0] - 'a' + 'A');
      name += word;
    }
    if (name.size() > 28 || !names.insert(name).second) continue;
    CardRecord r;
    r.Name = name;
    r.NameColour = kColours[random() % 8];
    r.CardType = kTypes[random() % 7];
    r.Cost = kCosts[random() % 9];
    r.Rarity = kRarities[random() % 7];
    r.Comment = kComments[random() % 7];
    r.Value = "$" + std::to_string(random() % 40) + "." + std::to_string(10 + random() % 90);
    for (int line = 0, n = 1 + static_cast<int>(random() % 8); line < n; ++line)
      r.TextLines[static_cast<size_t>(line)] = "Flying. When " + name + " comes into play, draw a card.";
    cards.push_back(r);
  }
  return cards;
}

// The workspace of every run, made once: the sample settings and colour lists,
// the 4000-card database and a deck file "big.tek" of all 4000 cards. The
// benchmarks run in it as the current directory.
class BenchFolder {
 public:
  BenchFolder() : path_(fs::temp_directory_path() / ("cv-bench-startup-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::path data = fs::path(CV_SOURCE_DIR) / "data";
    for (const char* list : {"textcolr.lst", "cmntcolr.lst", "rarecolr.lst", "typecolr.lst"})
      fs::copy_file(data / list, path_ / list);
    std::ifstream in(data / "cardvlt.cfg", std::ios::binary);
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(path_ / "cardvlt.cfg", std::ios::binary) << testing::QuickConfig(config);

    cards_ = MakeCards();
    CardDatabase db;
    CreateCardDatabase(db, (path_ / kCardDatabaseName).string(), WriteMode::Create);
    for (const CardRecord& r : cards_) AppendCardRecord(db, r);
    CloseCardDatabase(db);
    std::ofstream deck(path_ / "big.tek", std::ios::binary);
    deck << "CARDVAULT\r\n";
    for (const CardRecord& r : cards_) deck << r.Name.view() << "| 1| \r\n";
    deck.close();

    old_ = fs::current_path();
    fs::current_path(path_);
  }
  ~BenchFolder() {
    fs::current_path(old_);
    fs::remove_all(path_);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::string Path(const std::string& file) const { return (path_ / file).string(); }

 private:
  fs::path path_, old_;
  std::vector<CardRecord> cards_;
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// The deck manager on a headless console, as the program body sets it up.
struct Run {
  HeadlessDevice dev;
  Console console{dev};
  std::unique_ptr<Workspace> w = std::make_unique<Workspace>(console);
};

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The whole start: StartUp, then the loop's first pass up to its first wait
// for input. Argument 1 names the 4000-card deck on the command line.
void BM_StartUpToFirstPass(benchmark::State& state) {
  Folder();
  std::vector<std::string> args;
  if (state.range(0) == 1) args.push_back("big");
  double worst = 0, total = 0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    if (!StartUp(*run->w, args)) {
      state.SkipWithError("start-up ended early");
      break;
    }
    StartCommandLoop(*run->w);
    double ms = Ms(std::chrono::steady_clock::now() - start);
    state.PauseTiming();
    worst = std::max(worst, ms);
    total += ms;
    rows = run->w->cards.DeckCount;
    run.reset();  // closes the database and frees the tables
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst;
  state.counters["deck_rows"] = rows;
  if (state.iterations() > 0 && total / static_cast<double>(state.iterations()) >= kGoalMs)
    state.SkipWithError("start-up takes 100 ms or more");
}
BENCHMARK(BM_StartUpToFirstPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Locating the configuration and colour lists and reading them, as StartUp does.
void BM_Step1_ReadSettings(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    auto s = std::make_unique<Settings>();
    ReadConfigFile(*FindDataFile("cardvlt.cfg"), *s);
    ResetColourTables(*s);
    ReadColourList(*FindDataFile("TEXTCOLR.LST"), s->TextMap, s->Keywords);
    std::string comments = *FindDataFile("CMNTCOLR.LST");
    if (s->ColourComments) ReadCommentColourList(comments, *s);
    ReadColourList(*FindDataFile("RARECOLR.LST"), s->RarityMap, s->Keywords);
    ReadColourList(*FindDataFile("TYPECOLR.LST"), s->RarityMap, s->Types);
    benchmark::DoNotOptimize(s.get());
  }
}
BENCHMARK(BM_Step1_ReadSettings)->Unit(benchmark::kMillisecond);

// Opening the database and reading the 4000 names, with the running counter.
void BM_Step2_LoadCardNames(benchmark::State& state) {
  const std::string path = Folder().Path(kCardDatabaseName);
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
    SetProgramMode(run->console);
    state.ResumeTiming();
    if (!LoadCardNames(run->w->cards, run->w->database, path, run->console)) {
      state.SkipWithError("no memory for the names");
      break;
    }
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Step2_LoadCardNames)->Unit(benchmark::kMillisecond);

// AllocateDeckRows and ClearDeckRows for 4000 cards.
void BM_Step3_DeckRows(benchmark::State& state) {
  Run run;
  SetProgramMode(run.console);
  LoadCardNames(run.w->cards, run.w->database, Folder().Path(kCardDatabaseName), run.console);
  for (auto _ : state) {
    if (!AllocateDeckRows(run.w->cards, run.console)) {
      state.SkipWithError("no memory for the rows");
      break;
    }
    ClearDeckRows(run.w->cards);
    state.PauseTiming();
    FreeDeckRows(run.w->cards);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Step3_DeckRows)->Unit(benchmark::kMillisecond);

// The stored screens of a start: the title, the cleared screen, the main
// screen and the key help panel.
void BM_Step4_Screens(benchmark::State& state) {
  Run run;
  Console& c = run.console;
  SetProgramMode(c);
  for (auto _ : state) {
    DrawCrunched(c, TitleScreen, 1);
    ClearScreen(c, 0, ' ');
    DrawCrunched(c, MainScreen, 1);
    DrawCrunched(c, KeyHelpPanel, kPanelRow);
    benchmark::DoNotOptimize(c.video.cells.data());
  }
}
BENCHMARK(BM_Step4_Screens)->Unit(benchmark::kMicrosecond);

// The first pass of the command loop (labels, first sort, grid, hint) on a
// deck of range(0) rows in shuffled order; 4000 rows are the whole database.
void BM_Step5_FirstPass(benchmark::State& state) {
  Folder();
  Run run;
  Workspace& w = *run.w;
  if (!StartUp(w, {})) {
    state.SkipWithError("start-up ended early");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  std::vector<DeckRow> rows(static_cast<size_t>(n));
  CardRecord record;
  for (int k = 1; k <= n; ++k) {
    ReadCardRecord(w.database, k - 1, record);
    FillRowFromRecord(rows[static_cast<size_t>(k - 1)], record, k, w.settings);
    rows[static_cast<size_t>(k - 1)].Count = "1";
  }
  std::mt19937 random(5);
  for (auto _ : state) {
    state.PauseTiming();
    std::shuffle(rows.begin(), rows.end(), random);
    for (int s = 1; s <= n; ++s) w.cards.Rows[s] = rows[static_cast<size_t>(s - 1)];
    w.cards.DeckCount = static_cast<int32_t>(n);
    state.ResumeTiming();
    StartCommandLoop(w);
  }
}
BENCHMARK(BM_Step5_FirstPass)->Arg(0)->Arg(kCards)->Unit(benchmark::kMillisecond);

// The bytes of the first main-screen frame that a terminal is sent (an
// unknown screen: every cell), in 24-bit colour and in the 16 colours.
void BM_Step6_FirstFrame(benchmark::State& state) {
  Folder();
  Run run;
  if (!StartUp(*run.w, {})) {
    state.SkipWithError("start-up ended early");
    return;
  }
  StartCommandLoop(*run.w);
  const bool trueColour = state.range(0) == 1;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = PresentFrame(TerminalFrame{}, RenderFrame(run.console.video, trueColour));
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Step6_FirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cv
