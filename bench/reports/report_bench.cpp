// The exchange file and the printed report of a deck of 4000 rows, each
// against one buffered write of the same bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "deck/card_table.h"
#include "files/exchange_file.h"
#include "files/report.h"
#include "platform/headless.h"
#include "platform/output_file.h"
#include "screen/stored_screens.h"

namespace cv {
namespace {

constexpr int kRows = 4000;

// One deck shared by the benchmarks below. The device is declared before the console because
// members are built in order and the console is constructed from it.
struct Fixture {
  std::string dir;
  HeadlessDevice dev;
  Console c{dev};
  Settings s;
  std::unique_ptr<CardTable> t = std::make_unique<CardTable>();

  Fixture() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string;
    // the resulting path is then copied into dir.
    std::string pattern = (std::filesystem::temp_directory_path() / "cv-reportbench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    SetProgramMode(c);
    DrawCrunched(c, MainScreen, 1);
    s.TickChar = 251;
    s.PrintNotes = true;
    // One entry more than the deck has rows: slot 0 holds the new-card name and a blank row, and
    // the cards take 1 to kRows.
    t->Names.Entries.resize(static_cast<size_t>(kRows) + 1);
    t->Rows.Slots.resize(static_cast<size_t>(kRows) + 1);
    t->Names.Entries[0] = std::make_unique<ShortString<28>>(kNewCardName);
    t->Rows.Slots[0] = std::make_unique<DeckRow>();
    for (int k = 1; k <= kRows; ++k) {
      // The prefix is 24 characters, so row 4000 gives a name of 28, which just fills the
      // ShortString<28>.
      t->Names.Entries[static_cast<size_t>(k)] =
          std::make_unique<ShortString<28>>("Card of the deck number " + std::to_string(k));
      t->Rows.Slots[static_cast<size_t>(k)] = std::make_unique<DeckRow>();
      DeckRow& r = (*t).Rows[k];
      r.CardIndex = k;
      // The remainders vary the rows: row 21 has an empty comment, a count of "1" and a tag, while
      // row 20 has "Flying", a count of "0" and no tag.
      r.Comment = k % 3 == 0 ? "" : "Flying";
      r.Count = std::to_string(k % 5);
      r.CardType = "Summon";
      r.Cost = "2GG";
      r.Rarity = "lU";
      r.Value = "$0.25";
      r.Tagged = k % 7 == 0;
    }
    // These counts must match the slots filled above; raising kRows resizes both together.
    t->CardCount = t->DatabaseSize = t->DeckCount = kRows;
  }
  ~Fixture() { std::filesystem::remove_all(dir); }
  std::string Exchange() const { return ExchangeSection(*t, s, "bench.dat"); }
  // Joins the same two pieces, made with the same arguments, that BM_ReportFile writes separately,
  // so that the baseline writes equal content.
  std::string Report() const { return ReportTitle() + ReportBody(c.video, *t, s, "bench.txt", nullptr, false); }
};

Fixture& F() {
  // Built on the first call and kept until the program exits, when its destructor removes the
  // folder.
  static Fixture f;
  return f;
}

void WriteBytes(const std::string& path, WriteMode mode, const std::string& bytes) {
  OutputFile out(path, mode);
  out.Write(bytes);
  out.Close();
}

void BM_ExchangeFile(benchmark::State& state) {
  const auto mode = static_cast<WriteMode>(state.range(0));
  // The section is built anew in each pass, so the time covers formatting as well as writing.
  for (auto _ : state) WriteExchangeSection(F().dir + "/bench.dat", mode, F().Exchange());
}
void BM_ExchangeSameBytes(benchmark::State& state) {
  const auto mode = static_cast<WriteMode>(state.range(0));
  // Built before the loop, which leaves only the file write in the timing.
  const std::string bytes = F().Exchange();
  for (auto _ : state) WriteBytes(F().dir + "/same.dat", mode, bytes);
}
void BM_ReportFile(benchmark::State& state) {
  const auto mode = static_cast<WriteMode>(state.range(0));
  for (auto _ : state) {
    OutputFile out(F().dir + "/bench.txt", mode);
    out.Write(ReportTitle());
    out.Write(ReportBody(F().c.video, *F().t, F().s, "bench.txt", nullptr, false));
    out.Close();
  }
}
void BM_ReportSameBytes(benchmark::State& state) {
  const auto mode = static_cast<WriteMode>(state.range(0));
  const std::string bytes = F().Report();
  for (auto _ : state) WriteBytes(F().dir + "/same.txt", mode, bytes);
}

// 0: a file written new in place; 1: written beside and renamed over the old one.
BENCHMARK(BM_ExchangeFile)->Arg(static_cast<int>(WriteMode::Create))->Arg(static_cast<int>(WriteMode::Replace));
BENCHMARK(BM_ExchangeSameBytes)->Arg(static_cast<int>(WriteMode::Create))->Arg(static_cast<int>(WriteMode::Replace));
BENCHMARK(BM_ReportFile)->Arg(static_cast<int>(WriteMode::Create))->Arg(static_cast<int>(WriteMode::Replace));
BENCHMARK(BM_ReportSameBytes)->Arg(static_cast<int>(WriteMode::Create))->Arg(static_cast<int>(WriteMode::Replace));

}  // namespace
}  // namespace cv
