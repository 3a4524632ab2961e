#pragma once
// The files written beside the deck file (the report ".txt" and the exchange
// file ".dat"): their names, the list name they carry, and the question asked
// when one is there already.
#include <optional>
#include <string>
#include <string_view>

#include "deck/deck_values.h"
#include "platform/console.h"
#include "platform/output_file.h"
#include "screen/status_line.h"

namespace cv {

// In the deck's folder: the deck name padded to 8 characters and the
// extension, the spaces of name and padding removed ("mydeck.dat"); an
// existing file of that name in another letter case is the one meant. The
// folder is kept as it is: a folder may have spaces in its name.
std::string DeckSideFileName(const DeckValues& deck, std::string_view extension);

// The name the report and the exchange file carry inside: the deck name and
// the extension without spaces ("mydeck.dat").
std::string DeckSideListName(const DeckValues& deck, std::string_view extension);

// How a file beside the deck is to be written. A file that is not there is
// written new. One that is there gets the question (accept form, quoted
// part in colour 7): Enter or Y appends, Esc cancels (nothing), any other
// key writes it new. Writing new always replaces the old file in one step,
// so an interrupted write leaves it whole.
std::optional<WriteMode> AskWriteMode(Console& c, const StatusSetup& status, const std::string& path,
                                      std::string_view question);

}  // namespace cv
