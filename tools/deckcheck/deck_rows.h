#pragma once
// The rows of a deck file as deckcheck judges them: read with the deck file
// grammar, each name resolved to a database card, rows of count 0 left out.
// A row whose comment starts with "SB" belongs to the sideboard.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"
#include "tools/deckcheck/deck_rules.h"

namespace cv {

// The comment that marks a sideboard row.
constexpr std::string_view kSideboardMark = "SB";

struct DeckRows {
  std::vector<std::string> lines;  // every line of the file as read, for the tagged copy
  std::vector<DeckEntry> entries;  // the rows with a count above 0
};

// The database name of the card a deck line's name stands for; empty for none.
using CardResolver = std::function<std::string(std::string_view written)>;

// Reads the file; false when it has no header line holding "CARDVAULT".
bool ReadDeckRows(TextReader& in, const CardResolver& resolve, DeckRows& deck);

}  // namespace cv
