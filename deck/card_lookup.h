#pragma once
// Finding a card by its name or an abbreviation of it ("mast z" finds
// Zombie Master). The cards are searched in card number order, which is the
// database's order (shorter names first), so the first card that fits wins,
// after the card of exactly the name written.
#include <string_view>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/settings.h"
#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

constexpr const char* kSearchingNotice = "XSearching...";

// The deck file reader's lookup: silent, asks nothing. Names compare folded
// (any case, accents and ligatures: "Aether Adept" is Æther Adept). With FAST
// LOAD the name must equal a card's name exactly (not trimmed, so an extra
// space fails); otherwise the card of exactly that name is taken, and only
// when there is none the first card whose name holds every word of the name
// (a name of spaces only matches the first card). On success the row is
// filled from the card's record (its count left alone).
bool LookupCard(const CardTable& t, CardDatabase& db, const Settings& s, std::string_view name,
                DeckRow& row);

// The grid's lookup: shows "XSearching...", then offers in turn the card of
// exactly the trimmed input's name, if there is one, and every other card
// whose name holds its words, each with a flash of the border and, when the
// option asks for it, the question ?Find: "name", accept? (the name in its
// card's colour). Accept fills the target row and ends with true; Esc ends
// the search with false; any other answer goes on with the next card. An
// empty input or "NEW CARD..." finds nothing. FAST LOAD does not apply here.
bool EnterCard(Console& c, const StatusSetup& status, const CardTable& t, CardDatabase& db,
               const Settings& s, std::string_view input, DeckRow& target);

}  // namespace cv
