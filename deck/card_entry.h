#pragma once
// Card entry on the grid: the name typed in place over the name column of the
// selected row, the card found with EnterCard, and the row it ends up in.
#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/settings.h"
#include "deck/view_state.h"
#include "platform/console.h"
#include "screen/line_editor.h"
#include "screen/status_line.h"

namespace cv {

constexpr const char* kCardEntryHint = "Enter name separated by spaces: \"mast z\" finds Zombie Master...";

// The card-entry command on the selected slot (0: the NEW CARD... row).
// A card entered on the NEW CARD... row joins the deck as a new row with that
// row's count and comment; one entered on a deck row replaces the card of
// that row in place, keeping its count. A card already in the deck merges
// into its first row (counts added, at most 99) unless the duplicate question
// is answered Yes, which adds a second row. Sets DeckModified, the Resort flag
// (for a merge only when the deck is sorted by count) and the Jump flag with
// the card entered. Esc in the editor, a card not found and a declined card
// change nothing.
void CardEntryCommand(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                      CardDatabase& db, ViewState& v, RedrawFlags& flags, InsertMode& insert);

}  // namespace cv
