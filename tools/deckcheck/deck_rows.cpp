/*
 * Turns deck file lines into DeckEntry rows: the first line with data must be the header, and
 * later ones are parsed and resolved.
 */
#include "tools/deckcheck/deck_rows.h"

#include "common/deck_line.h"

namespace cv {

bool ReadDeckRows(TextReader& in, const CardResolver& resolve, DeckRows& deck) {
  bool header = false;
  std::string line;
  while (in.ReadLine(line)) {
    // Stored before any test, so with an initially empty deck lines.size() is the current line
    // number, skipped lines included.
    deck.lines.push_back(line);
    const std::string_view data = SplitDeckLine(deck.lines.back()).data;
    if (data.empty()) continue;
    if (!header) {
      if (!IsDeckHeader(data)) return false;
      header = true;
      continue;
    }
    CardLine fields = ParseCardLine(data);
    DeckEntry entry;
    entry.count = std::stoi(fields.count);
    if (entry.count == 0) continue;
    entry.written = fields.name;
    entry.card = resolve(fields.name);
    entry.line = static_cast<int>(deck.lines.size());
    entry.sideboard = std::string_view(fields.comment).substr(0, kSideboardMark.size()) == kSideboardMark;
    deck.entries.push_back(std::move(entry));
  }
  return header;
}

}  // namespace cv
