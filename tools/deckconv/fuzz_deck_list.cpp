// Fuzz target: the list readers on arbitrary bytes, and the written forms of
// what they read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tools/deckconv/deck_output.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cv::TextReader reader;
  reader.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  cv::CardResolver resolver;
  // The literal is split after \xa1 because a hex escape takes every hex digit that follows, and
  // both letters f would be read as part of it.
  cv::BuildCardResolver(resolver, {"Fire", "Lightning Bolt", "Ifh-B\xa1" "ff Efreet", "Gaea's Liege"});
  for (cv::DeckFormat f : {cv::DeckFormat::Plain, cv::DeckFormat::Csv, cv::DeckFormat::Dek, cv::DeckFormat::Tek}) {
    cv::DeckList list = cv::ReadList(f, lines);
    // Checked before matching, since MatchDeck adds the counts up and limits the totals itself.
    for (const cv::ListLine& l : list.cards)
      if (l.count < 0 || l.count > cv::kMaxListCount) __builtin_trap();
    cv::MatchedDeck deck = cv::MatchDeck(list, resolver);
    // Zero counts are kept so that those cards reach the list writers too.
    for (cv::DeckFormat out : {cv::DeckFormat::Tek, cv::DeckFormat::Dek, cv::DeckFormat::Csv})
      (void)cv::DeckFileText(out, deck, resolver, true);
  }
  return 0;
}
