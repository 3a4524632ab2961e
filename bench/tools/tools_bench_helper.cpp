// Inputs and baselines for the dbbuild and valmerge benchmarks.
//   tools_bench_helper generate DIR [CARDS [PRICE_LINES]]
//       writes DIR/card.lst (3000 cards) and DIR/price.lst (5001 lines)
//   tools_bench_helper read-list-write-records DIR
//       reads DIR/card.lst line by line and writes 2 x (cards) records
//   tools_bench_helper read-write-database DIR
//       reads every record of DIR/cardvlt.cvx and writes each back once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/card_database.h"
#include "platform/files.h"
#include "platform/io_error.h"

namespace cv {
namespace {

// The one generator state behind the random choices in Generate. It starts from a constant, so the
// number sequence is repeatable, and an added, dropped or moved Next call shifts the values drawn
// after it.
uint32_t seed = 20240101;
uint32_t Next(uint32_t n) {
  // A linear congruential step that wraps modulo 2^32. The low bits of such a sequence repeat
  // after short periods, so eight are shifted out before the remainder. n must not be 0; the
  // result is 0..n-1.
  seed = seed * 1664525u + 1013904223u;
  return (seed >> 8) % n;
}

std::string Word() {
  static const char* kParts[] = {"ar", "ba", "cor", "dra", "el", "fen", "gor", "hal", "is",
                                 "jun", "kel", "lor", "mar", "nor", "os", "pel", "quin", "ros"};
  std::string w;
  // One to three parts, so w[0] below exists; 18 must stay the length of kParts.
  for (uint32_t i = 0, n = 1 + Next(3); i < n; ++i) w += kParts[Next(18)];
  w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

std::string Name(int i) {
  std::string name = Word();
  // The length is tested before a word is added, so 22 is no hard limit: 21 characters can grow by
  // a space and a 12-letter word to 34.
  for (uint32_t k = 0, n = Next(4); k < n && name.size() < 22; ++k) name += " " + Word();
  return name + " " + std::to_string(i);  // unique
}

int Generate(const std::string& dir, int cards, int priceLines) {
  static const char* kColours[] = {"15", "9", "8", "12", "10", "7", "6", "14"};
  static const char* kTypes[] = {"Summon", "Instant", "Interrupt", "Sorcery", "Enchant", "Land", "Artifact"};
  TextWriter list(dir + "/card.lst", WriteMode::Create);
  TextWriter prices(dir + "/price.lst", WriteMode::Create);
  list.WriteLine("// A generated card list for the benchmarks.");
  int priced = 0;
  for (int i = 0; i < cards; ++i) {
    std::string name = Name(i);
    list.WriteLine("Card: " + name + " @" + kColours[Next(8)]);
    list.WriteLine(std::string("Type: ") + kTypes[Next(7)]);
    list.WriteLine("Cost: " + std::to_string(Next(6)) + "RG");
    list.WriteLine("Rarity: gRlU");
    list.WriteLine("Comment: F T");
    for (uint32_t k = 0, n = Next(9); k < n; ++k)
      list.WriteLine("Some rules text of the card <1G>, long enough to fill a good part of a line.");
    list.WriteLine("---");
    // About nine cards in ten get a price line until the quota is full. From then on the
    // short-circuit skips the draw, so priceLines also affects the cards generated later.
    if (priced < priceLines && Next(10) < 9) {
      // Half the priced names gain an "s", which PriceKey strips, so both spellings give the same
      // key.
      prices.WriteLine((Next(2) != 0u ? name : name + "s") + "," + std::to_string(Next(50)) + "." +
                       std::to_string(10 + Next(90)) + ",1,2,3,4,5,6");
      ++priced;
    }
  }
  // Fills the quota with names no card has: by default at most 3000 lines come from cards, so at
  // least 2001 come from here.
  for (; priced < priceLines; ++priced) prices.WriteLine("Not A Card " + std::to_string(priced) + ",1.00,1,2,3,4,5,6");
  list.Close();
  prices.Close();
  return 0;
}

int ReadListWriteRecords(const std::string& dir) {
  TextReader list(dir + "/card.lst");
  std::string line;
  int cards = 0;
  while (list.ReadLine(line))
    if (line == "---") ++cards;
  CardRecord record;
  record.Name = "A card";
  CardDatabase db;
  CreateCardDatabase(db, dir + "/baseline.cvx", WriteMode::Create);
  // 3000 cards give 6000 appends of the same record, 7,848,000 bytes.
  for (int i = 0; i < 2 * cards; ++i) AppendCardRecord(db, record);
  CloseCardDatabase(db);
  DeleteFile(dir + "/baseline.cvx");
  return 0;
}

int ReadWriteDatabase(const std::string& dir) {
  CardDatabase db;
  OpenCardDatabase(db, dir + "/cardvlt.cvx", true);
  CardRecord record;
  // The count is taken once; rewriting in place adds no records.
  for (int r = 0, n = RecordCount(db); r < n; ++r) {
    ReadCardRecord(db, r, record);
    WriteCardRecord(db, r, record);
  }
  CloseCardDatabase(db);
  return 0;
}

}  // namespace
}  // namespace cv

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s generate|read-list-write-records|read-write-database DIR\n", argv[0]);
    return 2;
  }
  std::string mode = argv[1], dir = argv[2];
  try {
    if (mode == "generate")
      return cv::Generate(dir, argc > 3 ? std::atoi(argv[3]) : 3000, argc > 4 ? std::atoi(argv[4]) : 5001);
    if (mode == "read-list-write-records") return cv::ReadListWriteRecords(dir);
    if (mode == "read-write-database") return cv::ReadWriteDatabase(dir);
  } catch (const cv::IoError& e) {
    std::fputs(cv::IoErrorReport(e).c_str(), stderr);
    return e.code;
  }
  // An unknown mode ends with the same status as missing arguments.
  return 2;
}
