#pragma once
// A read list matched against the card database, and the files written from
// it. In every board a card stands once, where it first appeared, with the
// copies of all its lines added up.
#include <string>
#include <vector>

#include "tools/deckconv/card_resolver.h"
#include "tools/deckconv/deck_list.h"
#include "common/full_names.h"

namespace cv {

struct DeckCard {
  int card = 0;   // card number in the database
  int count = 0;  // 0..99
};

struct MissingLine {
  int lineNumber = 0;
  std::string text;    // CP437
  int suggestion = 0;  // the card the word match gives a list's line, 0 for none
};

struct MatchedDeck {
  std::vector<DeckCard> main, side;
  std::vector<MissingLine> missing;   // lines that found no card, in input order
  std::vector<std::string> notes;     // note lines of the deck file (CP437, without "//")
  std::vector<std::string> warnings;  // CP437
};

// Matches every card line; a line that finds no card becomes the note
// "not found: <the line>". A list names its cards in full, so only a deck
// file's line may be an abbreviation; for a list's line the card its words
// would give is kept as a suggestion. A companion that the list also names in the
// sideboard counts once.
MatchedDeck MatchDeck(const DeckList& list, const CardResolver& r);

// The bytes of the output file. The deck file is CP437 in the deck manager's
// written layout with the sideboard commented "SB", under the database's
// names; the lists are UTF-8 with the main deck first, name every card in
// full (from full, where the database shortened a name), and leave out cards
// of count 0 unless keepZero.
std::string DeckFileText(DeckFormat format, const MatchedDeck& deck, const CardResolver& r, bool keepZero,
                         const FullNames& full = {});

// A CP437 card name in UTF-8, control codes in their graphic form.
std::string NameUtf8(std::string_view cp437);

}  // namespace cv
