// Writes the files of run_names_bench.sh into a folder: the generated
// 35,000-card database, a 4000-row deck file of full names with a few rows
// abbreviated, the same cards as a plain list, and a format file.
#include <iostream>
#include <string>

#include "bench/names/generated_pool.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: names_bench_data FOLDER\n";
    return 1;
  }
  const std::string dir = argv[1];
  const std::vector<std::string> names = cv::bench::GeneratedNames(35000);
  cv::bench::WriteGeneratedDatabase(dir + "/cardvlt.cvx", names);
  // Rows of full names as CardVault saves them, one in a hundred typed as an abbreviation.
  std::string deck = cv::bench::DeckFileOf(names, 4000, false, 5);
  const std::string abbreviated = cv::bench::DeckFileOf(names, 4000, true, 5);
  {
    std::string mixed = "CARDVAULT\r\n";
    size_t a = deck.find('\n') + 1, b = abbreviated.find('\n') + 1;
    for (int row = 0; a < deck.size(); ++row) {
      size_t ea = deck.find('\n', a) + 1, eb = abbreviated.find('\n', b) + 1;
      mixed += row % 100 == 7 ? abbreviated.substr(b, eb - b) : deck.substr(a, ea - a);
      a = ea;
      b = eb;
    }
    deck = mixed;
  }
  cv::ReplaceFileContent(dir + "/deck.tek", deck);
  std::string list;
  for (size_t i = 0; i < 4000; ++i) list += "2 " + names[i * names.size() / 4000] + "\r\n";
  cv::ReplaceFileContent(dir + "/list.txt", list);
  cv::ReplaceFileContent(dir + "/bench.fmt",
                         "name: Bench\r\nsets: LEA; LEB; 2ED; 3ED; LEG\r\ndeck: 60-\r\nsideboard: 0-15\r\ncopies: 4\r\n"
                         "restricted: Black Lotus; Sol Ring\r\nbanned: Contract from Below\r\n");
  return 0;
}
