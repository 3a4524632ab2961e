// A database-scope find over 4000 records with every text field filled,
// against one read of the database file: the counters give the ratio to a
// read in large blocks from the cache (the goal is at most 3), to a read with
// one seek a record, and to a block read from the disk with a cold cache. The card text box of a 16-line card must present fewer than 3,000
// bytes; a run over that limit fails with an error.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/card_text_box.h"
#include "deck/find.h"
#include "deck/settings.h"
#include "platform/headless.h"
#include "platform/presenter.h"
#include "screen/stored_screens.h"

namespace cv {
namespace {

constexpr int kRecords = 4000;

// Words of rules text; no query of the find below occurs in them.
const char* const kWords[] = {"Flying", "creature", "target", "player", "damage", "<2R>:", "untap",
                              "\"Regenerate.\"", "[Ruling]", "each", "turn", "Trample", "<U>", "the",
                              "of", "discard", "sacrifice", "{flavour}", "`word`", "power"};

std::string Line(std::mt19937& random) {
  std::string line;
  while (line.size() < kTextLineWidth) {
    if (!line.empty()) line += ' ';
    line += kWords[random() % std::size(kWords)];
  }
  return line.substr(0, kTextLineWidth);
}

// A database of 4000 records, every field filled to its capacity.
struct BigDatabase {
  std::string folder;
  std::string path;
  BigDatabase() {
    folder = (std::filesystem::temp_directory_path() / ("cv-find-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    path = folder + "/cardvlt.cvx";
    std::mt19937 random(14);
    CardDatabase db;
    CreateCardDatabase(db, path, WriteMode::Create);
    for (int k = 0; k < kRecords; ++k) {
      CardRecord r;
      r.Name = "Card number " + std::to_string(k) + " of the big test list";
      r.NameColour = static_cast<uint8_t>(1 + random() % 15);
      r.Comment = "FBTR1PWGSM";
      r.CardType = "Summoned";
      r.Cost = "3WWUUBB";
      r.Rarity = "gnqldfiCUR";
      r.Value = "$12.50";
      for (auto& line : r.TextLines) line = Line(random);
      AppendCardRecord(db, r);
    }
    CloseCardDatabase(db);
  }
  ~BigDatabase() { std::filesystem::remove_all(folder); }
};

const BigDatabase& Database() {
  static const BigDatabase db;
  return db;
}

// One read of the whole file in the blocks find reads it in.
void ReadOnce(CardDatabase& db, std::vector<CardRecord>& block) {
  for (int first = 0; first < kRecords; first += static_cast<int>(block.size())) {
    const int n = std::min(static_cast<int>(block.size()), kRecords - first);
    ReadCardRecords(db, first, n, block.data());
    benchmark::DoNotOptimize(block.data());
  }
}

// The best of 50 reads of the whole file: in blocks, or one record at a time.
double ReadSeconds(bool inBlocks) {
  CardDatabase db;
  OpenCardDatabase(db, Database().path, false);
  std::vector<CardRecord> block(256);
  CardRecord r;
  double best = 1e9;
  for (int i = 0; i < 50; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (inBlocks) {
      ReadOnce(db, block);
    } else {
      for (int k = 0; k < kRecords; ++k) ReadCardRecord(db, k, r);
      benchmark::DoNotOptimize(&r);
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  CloseCardDatabase(db);
  return best;
}

// One block read of the file after its pages were dropped from the cache:
// the read from the disk itself (the best of 5).
double ColdReadSeconds() {
  double best = 1e9;
  std::vector<CardRecord> block(256);
  for (int i = 0; i < 5; ++i) {
    const int fd = ::open(Database().path.c_str(), O_RDONLY);
    if (fd >= 0) {
      ::fdatasync(fd);
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
    CardDatabase db;
    OpenCardDatabase(db, Database().path, false);
    const auto start = std::chrono::steady_clock::now();
    ReadOnce(db, block);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    CloseCardDatabase(db);
  }
  return best;
}

void BM_ReadDatabaseOnce(benchmark::State& state) {
  CardDatabase db;
  OpenCardDatabase(db, Database().path, false);
  std::vector<CardRecord> block(256);
  for (auto _ : state) ReadOnce(db, block);
  CloseCardDatabase(db);
}
BENCHMARK(BM_ReadDatabaseOnce)->Unit(benchmark::kMillisecond);

// For comparison: one seek and read per record.
void BM_ReadDatabaseRecordByRecord(benchmark::State& state) {
  CardDatabase db;
  OpenCardDatabase(db, Database().path, false);
  CardRecord r;
  for (auto _ : state)
    for (int k = 0; k < kRecords; ++k) {
      ReadCardRecord(db, k, r);
      benchmark::DoNotOptimize(&r);
    }
  CloseCardDatabase(db);
}
BENCHMARK(BM_ReadDatabaseRecordByRecord)->Unit(benchmark::kMillisecond);

// The whole find command on an empty deck: eight queries typed, no
// prompts, no card found, the final question answered No; timed against the
// best read of the file, with the ratio as a counter.
void BM_FindAgainstRead(benchmark::State& state) {
  HeadlessDevice dev;
  Console c(dev);
  SetProgramMode(c);
  Settings s;
  s.PromptOnFind = false;
  s.PromptAndOr = false;
  CardTable t;
  CardDatabase db;
  LoadCardNames(t, db, Database().path, c);
  AllocateDeckRows(t, c);
  ClearDeckRows(t);
  InitNewCardRow(t, s);
  const StatusSetup status;
  const std::vector<std::string> queries = {"tramples over", "regenerates", "flying creatures", "FBTRX",
                                            "numbers", "summoner", "3WWUUBX", "gnqldfiCUX"};
  const double read = ReadSeconds(true);
  const double readByRecord = ReadSeconds(false);
  const double cold = ColdReadSeconds();
  double best = 1e9;
  for (auto _ : state) {
    state.PauseTiming();
    for (const std::string& q : queries) dev.Type(q + "\r");
    dev.Key('n');
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(FindCards(c, status, s, t, db));
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["find_ms"] = best * 1000;
  state.counters["read_ms"] = read * 1000;
  state.counters["ratio"] = best / read;
  state.counters["record_reads_ms"] = readByRecord * 1000;
  state.counters["ratio_records"] = best / readByRecord;
  state.counters["cold_read_ms"] = cold * 1000;
  state.counters["ratio_cold"] = best / cold;
}
BENCHMARK(BM_FindAgainstRead)->Unit(benchmark::kMillisecond);

// The search alone, over the 4000 records already in memory: the part of the
// find that is not reading the file. Argument 0: all eight fields filled;
// 1: only the three text fields; 2: only the five shorter fields.
void BM_FindScoreInMemory(benchmark::State& state) {
  CardDatabase db;
  OpenCardDatabase(db, Database().path, false);
  std::vector<CardRecord> records(kRecords);
  ReadCardRecords(db, 0, kRecords, records.data());
  CloseCardDatabase(db);
  FindQueries q;
  q.text = {"tramples over", "regenerates", "flying creatures", "FBTRX", "numbers", "summoner", "3WWUUBX",
            "gnqldfiCUX"};
  for (size_t i = 0; i < q.text.size(); ++i)
    if ((state.range(0) == 1 && i >= 3) || (state.range(0) == 2 && i < 3)) q.text[i].clear();
  PrepareQueries(q);
  PreparedFind prepared;
  PrepareFind(q, prepared);
  FindCounts counts{};
  const bool allFields = state.range(0) == 0;
  for (auto _ : state) {
    int found = 0;
    for (const CardRecord& r : records)
      found += Found(FindScore(prepared, r, allFields, counts), allFields) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["ns_per_record"] =
      benchmark::Counter(static_cast<double>(kRecords), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindScoreInMemory)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// --- the card text box ---

Settings SampleSettings() {
  Settings s;
  const std::string data = std::string(CV_SOURCE_DIR) + "/data/";
  ReadConfigFile(data + "cardvlt.cfg", s);
  ResetColourTables(s);
  ReadColourList(data + "textcolr.lst", s.TextMap, s.Keywords);
  ReadColourList(data + "rarecolr.lst", s.RarityMap, s.Keywords);
  return s;
}

// A 16-line card with every kind of markup, keywords on its rules lines and
// flavour text at the end.
CardRecord SixteenLines() {
  CardRecord r;
  const char* const lines[] = {
      "Flying, trample. <2R>: the creature gets +1/+0 until end of turn; <T>: untap",
      "target land. \"Regenerate\" costs <1G> and may be used once each turn [see 4].",
      "When it comes into play, each player discards a card; sacrifice a creature or",
      "pay <3>. First strike creatures with protection from black deal 2 damage each",
      "upkeep. Cumulative upkeep <1>. Rampage 2, banding, landwalk and swampwalk stay",
      "[Ruling: the untap ability works once a turn and needs no target creature.]",
      "Mountainwalk <R><R>: it deals 1 damage to target player; tap an untapped land",
      "you control. \"Lose 10 life\" is a joke, not a rule. Forestwalk: <G><G><G><G>.",
      "Islandwalk and plainswalk are the other walks; <W><U><B><R><G> costs five mana",
      "of each colour, and <X> counts as the configured value of X in casting costs.",
      "Discard two cards at random: draw a card. Sacrifice a land: add <1> to pool.",
      "Protection from red. Trample. Flying. Regenerate <B>. First strike. Banding.",
      "{The flavour text starts here and runs on across the next lines of the box,",
      "until it ends with the closing brace.} `A backquoted line of flavour words.`",
      "`Another one, with \"quotes\" inside it, and the end of the backquotes.`",
      "{And one more flavour line in braces to fill the sixteenth line of the card.}",
  };
  for (size_t i = 0; i < std::size(lines); ++i) r.TextLines[i] = lines[i];
  return r;
}

void TextBoxBytes(benchmark::State& state, bool fromBlank) {
  const bool trueColour = state.range(0) != 0;
  const Settings s = SampleSettings();
  const CardRecord card = SixteenLines();
  CardRecord other;
  for (int i = 0; i < kCardTextLines; ++i) other.TextLines[static_cast<size_t>(i)] = "Other card, line " + std::to_string(i + 1);
  HeadlessDevice dev;
  Console c(dev);
  SetProgramMode(c);
  c.video.customGlyphs = true;
  size_t most = 0;
  for (auto _ : state) {
    DrawCrunched(c, CardTextPanel, kPanelRow);
    int16_t line = 1;
    if (fromBlank) BlankCardText(c);
    else DrawCardText(c, s, other, line);
    TerminalFrame shown = RenderFrame(c.video, trueColour);
    shown.known = true;
    line = 1;
    DrawCardText(c, s, card, line);
    const std::string bytes = PresentFrame(shown, RenderFrame(c.video, trueColour));
    most = std::max(most, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(most);
  if (most >= 3000) state.SkipWithError(("presents " + std::to_string(most) + " bytes").c_str());
}

void BM_TextBoxFromBlankBytes(benchmark::State& state) { TextBoxBytes(state, true); }
BENCHMARK(BM_TextBoxFromBlankBytes)->Arg(0)->Arg(1);
void BM_TextBoxFromOtherCardBytes(benchmark::State& state) { TextBoxBytes(state, false); }
BENCHMARK(BM_TextBoxFromOtherCardBytes)->Arg(0)->Arg(1);

}  // namespace
}  // namespace cv
