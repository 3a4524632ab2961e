// Loading and saving a deck file of 4000 rows against a 4000-card database.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "common/deck_line.h"
#include "deck/card_table.h"
#include "files/deck_file.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace cv {
namespace {

// Times deck loads by abbreviation and by full name, and deck saves, each beside a plainer job
// that does the bare file work. One fixture, built on first use, writes the database and two deck
// files to a temporary folder and keeps the names loaded. The benchmarks share its table, settings
// and folder, so state carries over from one to the next: each that loads a deck sets FastLoad
// first, and the last reads a file that the save leaves behind.
constexpr int kCards = 4000;

// Made-up words of two syllables; first and second words of a name come from
// different syllables, so an abbreviation finds its own card.
std::vector<std::string> Words(bool second) {
  // Each list holds 64 nine-letter words, word 8 * i + j joining syllables i and j: word 1 is
  // "Bracorian" in the first list and "Mevnopoth" in the second.
  const char* first[] = {"bra", "cor", "dun", "fel", "gor", "hal", "kir", "lor"};
  const char* other[] = {"mev", "nop", "qui", "ryx", "sut", "vam", "wez", "yol"};
  const char* const* syll = second ? other : first;
  std::vector<std::string> w;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      std::string s = std::string(syll[i]) + syll[j] + (second ? "oth" : "ian");
      s[0] = static_cast<char>(s[0] - 'a' + 'A');
      w.push_back(s);
    }
  return w;
}

struct Fixture {
  std::string dir;
  HeadlessDevice dev;
  // Built on dev, so dev has to be declared before it.
  Console c{dev};
  Settings s;
  StatusSetup status;
  CardDatabase db;
  std::unique_ptr<CardTable> t = std::make_unique<CardTable>();
  std::vector<std::string> names, abbrevs;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cv-deckbench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    const std::vector<std::string> w = Words(false), v = Words(true);
    CardDatabase out;
    CreateCardDatabase(out, dir + "/cardvlt.cvx", WriteMode::Create);
    for (int k = 0; k < kCards; ++k) {
      const std::string& a = w[static_cast<size_t>(k % 64)];
      // The second word shifts by one after every 64 cards, so no pair repeats: card 0 is
      // "Brabraian Mevmevoth", card 64 "Brabraian Mevnopoth". This holds up to 64 * 64 = 4096
      // cards; a larger kCards would produce duplicate names.
      const std::string& b = v[static_cast<size_t>((k / 64 + k % 64) % 64)];
      CardRecord r;
      r.Name = a + " " + b;
      r.CardType = "Summon";
      r.Cost = "2G";
      r.Comment = "F";
      names.push_back(r.Name.str());
      // Card 1, "Bracorian Mevnopoth", gives "evno Braco": the words are swapped and the second
      // loses its first letter, so the piece is not a prefix of the name.
      abbrevs.push_back(b.substr(1, 4) + " " + a.substr(0, 5));  // "evmu braco": pieces of both words
      AppendCardRecord(out, r);
    }
    // The writing handle is closed before LoadCardNames opens the same file through db.
    CloseCardDatabase(out);
    LoadCardNames(*t, db, dir + "/cardvlt.cvx", c);
    AllocateDeckRows(*t, c);
    ClearDeckRows(*t);
    WriteDeck("full.tek", names);
    WriteDeck("abbrev.tek", abbrevs);
  }
  ~Fixture() {
    // The database lies in the folder removed below, so it is closed first.
    CloseCardDatabase(db);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void WriteDeck(const std::string& file, const std::vector<std::string>& lines) {
    std::string text = "CARDVAULT\r\n";
    for (const std::string& l : lines) text += FormatCardLine(l, "4", "x", false) + "\r\n";
    ReplaceFileContent(dir + "/" + file, text);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

// A console on a device of its own for each load. The headless device ends a
// session that looks for a key millions of times without one arriving, and
// every load looks once a row: a thousand loads on one device would end there.
struct LoadConsole {
  std::unique_ptr<HeadlessDevice> dev;
  std::unique_ptr<Console> c;
  Console& Renew() {
    c.reset();
    dev = std::make_unique<HeadlessDevice>();
    c = std::make_unique<Console>(*dev);
    return *c;
  }
};

// Times one load per iteration; the fresh console is made outside the timing.
void TimeLoads(benchmark::State& state, Fixture& f, const std::string& file) {
  LoadConsole console;
  for (auto _ : state) {
    state.PauseTiming();
    Console& c = console.Renew();
    state.ResumeTiming();
    LoadDeck(c, f.status, f.s, *f.t, f.db, f.dir + "/" + file, LoadMode::Replace);
  }
  state.counters["rows"] = f.t->DeckCount;
}

void BM_LoadAbbreviations(benchmark::State& state) {
  Fixture& f = F();
  f.s.FastLoad = false;
  TimeLoads(state, f, "abbrev.tek");
}
BENCHMARK(BM_LoadAbbreviations)->Unit(benchmark::kMillisecond);

void BM_FastLoadFullNames(benchmark::State& state) {
  Fixture& f = F();
  f.s.FastLoad = true;
  TimeLoads(state, f, "full.tek");
}
BENCHMARK(BM_FastLoadFullNames)->Unit(benchmark::kMillisecond);

// The floor of a load: reading the file's lines and the 4000 records.
void BM_ReadFileAndRecords(benchmark::State& state) {
  Fixture& f = F();
  CardRecord r;
  for (auto _ : state) {
    TextReader in(f.dir + "/full.tek");
    std::string line;
    while (in.ReadLine(line)) benchmark::DoNotOptimize(line);
    // Record numbers start at 0, so the last card is kCards - 1.
    for (int k = 0; k < kCards; ++k) ReadCardRecord(f.db, k, r);
  }
}
BENCHMARK(BM_ReadFileAndRecords)->Unit(benchmark::kMillisecond);

void BM_SaveDeck(benchmark::State& state) {
  Fixture& f = F();
  f.s.FastLoad = true;
  // Loaded outside the timed loop, so that only the saving of the rows is measured.
  LoadDeck(f.c, f.status, f.s, *f.t, f.db, f.dir + "/full.tek", LoadMode::Replace);
  for (auto _ : state) SaveDeck(f.s, *f.t, f.dir + "/saved.tek");
}
BENCHMARK(BM_SaveDeck)->Unit(benchmark::kMillisecond);

// The same bytes written the same safe way (temporary file, flush, rename).
void BM_WriteSameBytes(benchmark::State& state) {
  // Takes its bytes from saved.tek, so BM_SaveDeck has to run earlier in the same process;
  // benchmarks run in the order they are registered.
  Fixture& f = F();
  std::string bytes;
  {
    TextReader in(f.dir + "/saved.tek");
    std::string line;
    while (in.ReadLine(line)) bytes += line + "\r\n";
  }
  for (auto _ : state) ReplaceFileContent(f.dir + "/plain.tek", bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cv
