// Fuzz target: arbitrary bytes as a deck file, read the way a load and a save read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/deck_line.h"
#include "common/name_match.h"
#include "files/deck_file.h"
#include "platform/files.h"

// Feeds the bytes first to the header and card line path, with each parsed name passed on to the
// name matching, and then to the note reader; only crashes and hangs count, as no result is
// checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cv::TextReader file;
  file.OpenBytes(bytes);
  std::string header = cv::ReadDataLine(file);
  (void)cv::IsDeckHeader(header);
  while (!file.AtEnd()) {
    std::string line = cv::ReadDataLine(file);
    cv::CardLine card = cv::ParseCardLine(line);
    (void)cv::ParseCardLine(cv::FormatCardLine(card.name, card.count, card.comment, card.tagged));
    (void)cv::WordMatch("Zombie Master", card.name);
    auto words = cv::NameWords(card.name, cv::kLookupWordLength);
    (void)cv::MayMatch(cv::SketchOf("ZOMBIE MASTER"), cv::SketchOfWords(words));
  }
  file.OpenBytes(bytes);
  // The fixed count goes past AtEnd on short input, so reading beyond the last line is covered
  // too.
  for (int i = 0; i < 50; ++i) (void)cv::ReadNoteLine(file);
  return 0;
}
