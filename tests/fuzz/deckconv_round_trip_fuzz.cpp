// Fuzz target: arbitrary bytes as a decklist through every reader of deckconv,
// then every writer, and the written file read back: the same cards with the
// same counts on the same boards (a CSV collection joins the boards, so there
// each card's copies of both boards add up).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "tools/deckconv/deck_output.h"

namespace {

using cv::DeckFormat;

std::vector<std::string> LinesOf(std::string_view bytes) {
  cv::TextReader reader;
  reader.OpenBytes(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

const cv::CardResolver& Resolver() {
  static const cv::CardResolver* r = [] {
    auto* resolver = new cv::CardResolver;
    cv::BuildCardResolver(*resolver, {"Fire", "Fire / Ice", "Lightning Bolt", "Ifh-B\xa1" "ff Efreet",
                                      "Gaea's Liege", "Angus Mackenzie the Peacef", "Llanowar Elves",
                                      "Dand\x83n", "Ice", "Lim-D\x96l's Vault"});
    return resolver;
  }();
  return *r;
}

// The copies of each card on both boards; read back into a deck, at most 99.
std::map<int, int> Joined(const cv::MatchedDeck& d) {
  std::map<int, int> copies;
  for (const auto* board : {&d.main, &d.side})
    for (const cv::DeckCard& c : *board) copies[c.card] = std::min(cv::kMaxListCount, copies[c.card] + c.count);
  return copies;
}

bool SameBoard(const std::vector<cv::DeckCard>& a, const std::vector<cv::DeckCard>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].card != b[i].card || a[i].count != b[i].count) return false;
  return true;
}

std::string Shown(const std::vector<cv::DeckCard>& board) {
  std::string out;
  for (const cv::DeckCard& c : board) out += std::to_string(c.count) + " #" + std::to_string(c.card) + "\n";
  return out;
}

// Says what differs, for the crash report, and stops.
[[noreturn]] void Differ(const char* what, const cv::MatchedDeck& read, const std::string& text,
                         const cv::MatchedDeck& back) {
  std::fprintf(stderr, "%s\n--- read\n%s--- side\n%s--- written\n%s--- read back\n%s--- side\n%s", what,
               Shown(read.main).c_str(), Shown(read.side).c_str(), text.c_str(), Shown(back.main).c_str(),
               Shown(back.side).c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = LinesOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const cv::CardResolver& r = Resolver();
  for (DeckFormat in : {DeckFormat::Plain, DeckFormat::Csv, DeckFormat::Dek, DeckFormat::Tek}) {
    const cv::DeckList list = cv::ReadList(in, lines);
    if (!list.ok) continue;
    const cv::MatchedDeck deck = cv::MatchDeck(list, r);
    for (DeckFormat out : {DeckFormat::Tek, DeckFormat::Plain, DeckFormat::Arena, DeckFormat::Dek, DeckFormat::Csv}) {
      const std::string text = cv::DeckFileText(out, deck, r, true);
      const cv::DeckList again = cv::ReadList(out == DeckFormat::Arena ? DeckFormat::Plain : out, LinesOf(text));
      const cv::MatchedDeck back = cv::MatchDeck(again, r);
      if (!again.ok) Differ(again.error.c_str(), deck, text, back);
      if (!back.missing.empty()) Differ("a written card is not found", deck, text, back);
      if (out == DeckFormat::Csv ? Joined(back) != Joined(deck)
                                 : !SameBoard(back.main, deck.main) || !SameBoard(back.side, deck.side))
        Differ("the cards differ", deck, text, back);
    }
  }
  return 0;
}
