// deckconv converting a 4000-line collection list to a deck file against a
// 4000-card database, next to the deck manager's FAST LOAD of a deck file
// with the same names. The goal: the conversion takes under 3 times the load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "common/deck_line.h"
#include "common/text.h"
#include "deck/card_table.h"
#include "files/deck_file.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "tools/deckconv/convert.h"

namespace cv {
namespace {

constexpr int kCards = 4000;

uint32_t seed = 20261224;
uint32_t Next(uint32_t n) {
  seed = seed * 1664525u + 1013904223u;
  return (seed >> 8) % n;
}

// Made-up card names of one to four words, unique by their number.
std::string Name(int i) {
  static const char* kParts[] = {"ar", "ba", "cor", "dra", "el", "fen", "gor", "hal", "is",
                                 "jun", "kel", "lor", "mar", "nor", "os", "pel", "quin", "ros"};
  std::string name;
  for (uint32_t w = 0, words = 1 + Next(3); w < words; ++w) {
    if (!name.empty()) name += Next(4) == 0 ? " of " : " ";
    std::string word;
    for (uint32_t p = 0, n = 1 + Next(3); p < n; ++p) word += kParts[Next(18)];
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    name += word;
  }
  name += Next(5) == 0 ? "'s " : " ";
  return name.substr(0, 22) + std::to_string(i);
}

struct Fixture {
  std::string dir, oldDir;
  HeadlessDevice dev;
  Console c{dev};
  Settings s;
  StatusSetup status;
  CardDatabase db;
  std::unique_ptr<CardTable> t = std::make_unique<CardTable>();

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cv-deckconv-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    std::vector<std::string> names;
    {
      CardDatabase out;
      CreateCardDatabase(out, dir + "/cardvlt.cvx", WriteMode::Create);
      for (int k = 0; k < kCards; ++k) {
        CardRecord r;
        r.Name = Name(k);
        r.CardType = "Summon";
        r.Cost = "2G";
        r.Comment = "F";
        names.push_back(r.Name.str());
        AppendCardRecord(out, r);
      }
      CloseCardDatabase(out);
    }
    // The collection list as sites export it: counts in their forms, a
    // printing and collector number on some lines, letter case and
    // apostrophes as players type them on others.
    std::string list = "// my collection\r\n";
    std::string tek = "CARDVAULT\r\n";
    for (int k = 0; k < kCards; ++k) {
      const std::string& n = names[static_cast<size_t>(k)];
      std::string written = k % 10 == 3 ? LowerAscii(n) : k % 10 == 7 ? RemoveChar(n, '\'') : n;
      const char* forms[] = {"4 ", "1x ", "x2 "};
      list += forms[k % 3] + written + (k % 4 == 0 ? " (LEA) " + std::to_string(k % 300) : "") + "\r\n";
      tek += FormatCardLine(n, "4", "", false) + "\r\n";
    }
    ReplaceFileContent(dir + "/collection.txt", list);
    ReplaceFileContent(dir + "/collection.tek", tek);
    oldDir = std::filesystem::current_path().string();
    std::filesystem::current_path(dir);  // deckconv finds the database here
    LoadCardNames(*t, db, dir + "/cardvlt.cvx", c);
    AllocateDeckRows(*t, c);
    ClearDeckRows(*t);
    s.FastLoad = true;
  }
  ~Fixture() {
    CloseCardDatabase(db);
    std::error_code ec;
    std::filesystem::current_path(oldDir, ec);
    std::filesystem::remove_all(dir, ec);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

// The whole conversion: the database's names read and prepared, the list
// read and matched, the deck file written through a temporary file.
void BM_DeckconvCollectionToTek(benchmark::State& state) {
  F();
  ConvertOptions options;
  options.input = "collection.txt";
  options.output = "out.tek";
  options.force = true;
  int status = -1;
  for (auto _ : state) {
    ConvertMessages messages;
    status = RunConversion(options, messages);
  }
  if (status != kConvertDone) state.SkipWithError("the conversion missed cards");
}
BENCHMARK(BM_DeckconvCollectionToTek)->Unit(benchmark::kMillisecond);

// The deck manager's FAST LOAD of a deck file with the same 4000 names,
// the names loaded at start-up already.
void BM_FastLoadSameNames(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    // A fresh console for each load: the headless one ends a run that polls
    // the keyboard millions of times without a key.
    state.PauseTiming();
    auto dev = std::make_unique<HeadlessDevice>();
    auto c = std::make_unique<Console>(*dev);
    state.ResumeTiming();
    LoadDeck(*c, f.status, f.s, *f.t, f.db, f.dir + "/collection.tek", LoadMode::Replace);
  }
  state.counters["rows"] = f.t->DeckCount;
}
BENCHMARK(BM_FastLoadSameNames)->Unit(benchmark::kMillisecond);

// The start-up's reading of the names, which deckconv does on every run:
// this plus the FAST LOAD is what the deck manager spends from its start.
void BM_LoadCardNames(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    auto t = std::make_unique<CardTable>();
    CardDatabase db;
    LoadCardNames(*t, db, f.dir + "/cardvlt.cvx", f.c);
    CloseCardDatabase(db);
  }
}
BENCHMARK(BM_LoadCardNames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cv
