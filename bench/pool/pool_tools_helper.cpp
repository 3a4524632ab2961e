// Inputs and raw-I/O baselines for the pool benchmark of dbbuild and valmerge.
//   pool_tools_helper generate DIR CARDS PRICE_LINES
//       writes DIR/card.lst (a generated pool of CARDS cards) and DIR/price.lst
//   pool_tools_helper raw-dbbuild DIR
//       reads DIR/card.lst line by line and writes its cards' records once
//   pool_tools_helper raw-valmerge DIR
//       reads DIR/price.lst line by line, and every record of DIR/cardvlt.cvx,
//       writing each back once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "tests/support/card_pool_list.h"

namespace cv {
namespace {

int Generate(const std::string& dir, int cards, int priceLines) {
  std::ofstream(dir + "/card.lst", std::ios::binary) << testing::PoolCardList(cards);
  std::ofstream(dir + "/price.lst", std::ios::binary) << testing::PoolPriceList(cards, priceLines);
  return 0;
}

int ReadLines(const std::string& path, const char* count) {
  TextReader list(path);
  std::string line;
  int n = 0;
  while (list.ReadLine(line))
    if (count == nullptr || line == count) ++n;
  return n;
}

int RawDbBuild(const std::string& dir) {
  const int cards = ReadLines(dir + "/card.lst", "---");
  CardRecord record;
  record.Name = "A card";
  CardDatabase db;
  CreateCardDatabase(db, dir + "/baseline.cvx", WriteMode::Replace);  // as dbbuild writes it: whole or not at all
  for (int i = 0; i < cards; ++i) AppendCardRecord(db, record);
  CloseCardDatabase(db);
  DeleteFile(dir + "/baseline.cvx");
  return 0;
}

int RawValMerge(const std::string& dir) {
  ReadLines(dir + "/price.lst", nullptr);
  CardDatabase db;
  OpenCardDatabase(db, dir + "/cardvlt.cvx", true);
  const int n = RecordCount(db);
  constexpr int kBlock = 256;
  std::vector<CardRecord> block(kBlock);
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    ReadCardRecords(db, first, count, block.data());
    for (int i = 0; i < count; ++i) WriteCardRecord(db, first + i, block[static_cast<size_t>(i)]);
  }
  CloseCardDatabase(db);
  return 0;
}

}  // namespace
}  // namespace cv

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s generate DIR CARDS PRICE_LINES | raw-dbbuild DIR | raw-valmerge DIR\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1], dir = argv[2];
  try {
    if (mode == "generate" && argc == 5) return cv::Generate(dir, std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "raw-dbbuild") return cv::RawDbBuild(dir);
    if (mode == "raw-valmerge") return cv::RawValMerge(dir);
  } catch (const cv::IoError& e) {
    std::fputs(cv::IoErrorReport(e).c_str(), stderr);
    return e.code;
  }
  return 2;
}
