// Loading a 60-line deck file against a generated 35,000-card database: the
// goals are under 20 ms for a deck of abbreviations (FAST LOAD off) and under
// 5 ms for one of full names with FAST LOAD. The name index's own share is
// timed apart (it holds every card whatever the deck manager's tables take).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/names/generated_pool.h"
#include "common/name_index.h"
#include "deck/card_table.h"
#include "files/deck_file.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace cv {
namespace {

constexpr int kCards = 35000;
constexpr int kDeckLines = 60;

struct Fixture {
  std::string dir;
  Settings s;
  StatusSetup status;
  CardDatabase db;
  std::unique_ptr<CardTable> t = std::make_unique<CardTable>();
  std::vector<std::string> names;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cv-names-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    names = bench::GeneratedNames(kCards);
    bench::WriteGeneratedDatabase(dir + "/cardvlt.cvx", names);
    ReplaceFileContent(dir + "/abbrev.tek", bench::DeckFileOf(names, kDeckLines, true, 11));
    ReplaceFileContent(dir + "/full.tek", bench::DeckFileOf(names, kDeckLines, false, 11));
    HeadlessDevice dev;
    Console c{dev};
    LoadCardNames(*t, db, dir + "/cardvlt.cvx", c);
    AllocateDeckRows(*t, c);
    ClearDeckRows(*t);
  }
  ~Fixture() {
    CloseCardDatabase(db);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Load(benchmark::State& state, bool fastLoad, const std::string& file) {
    s.FastLoad = fastLoad;
    for (auto _ : state) {
      // A fresh console for each load: the headless one ends a run that
      // polls the keyboard very many times without a key.
      state.PauseTiming();
      auto dev = std::make_unique<HeadlessDevice>();
      auto c = std::make_unique<Console>(*dev);
      state.ResumeTiming();
      LoadDeck(*c, status, s, *t, db, dir + "/" + file, LoadMode::Replace);
    }
    state.counters["rows"] = t->DeckCount;
    state.counters["cards"] = t->DatabaseSize;
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_LoadAbbreviations(benchmark::State& state) { F().Load(state, false, "abbrev.tek"); }
BENCHMARK(BM_LoadAbbreviations)->Unit(benchmark::kMillisecond);

void BM_FastLoadFullNames(benchmark::State& state) { F().Load(state, true, "full.tek"); }
BENCHMARK(BM_FastLoadFullNames)->Unit(benchmark::kMillisecond);

// The matching alone over all 35,000 names: the 60 abbreviations, and the
// 60 full names as the deck file reader looks them up without FAST LOAD.
void MatchLines(benchmark::State& state, bool abbreviated) {
  Fixture& f = F();
  std::vector<std::string_view> views(f.names.begin(), f.names.end());
  NameIndex index;
  BuildNameIndex(index, views);
  bench::Random random(11);
  std::vector<std::string> lines;
  for (int i = 0; i < kDeckLines; ++i) {
    const std::string& name = f.names[static_cast<size_t>(i) * f.names.size() / kDeckLines];
    lines.push_back(abbreviated ? bench::Abbreviation(name, random) : name);
  }
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const std::string& line : lines) found += FindNameOrWords(index, line) > 0;
  }
  state.counters["found"] = found;
}
void BM_MatchAbbreviations(benchmark::State& state) { MatchLines(state, true); }
BENCHMARK(BM_MatchAbbreviations)->Unit(benchmark::kMillisecond);
void BM_MatchFullNames(benchmark::State& state) { MatchLines(state, false); }
BENCHMARK(BM_MatchFullNames)->Unit(benchmark::kMillisecond);

// Preparing the index of 35,000 names, which the start-up and the tools do once.
void BM_BuildNameIndex(benchmark::State& state) {
  Fixture& f = F();
  std::vector<std::string_view> views(f.names.begin(), f.names.end());
  for (auto _ : state) {
    NameIndex index;
    BuildNameIndex(index, views);
    benchmark::DoNotOptimize(index.Slots.data());
  }
}
BENCHMARK(BM_BuildNameIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cv
