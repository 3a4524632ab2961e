#pragma once
// The exchange file (".dat"): the deck's rows with every field the grid
// shows, comma-separated, for other programs and for webtab.
//
// A section is a caption line (the list name, "mydeck.dat") and one line per
// deck row in display order of eight fields: tag (the tick character or
// nothing), name (at most 26 characters), comment, number, type, casting
// cost, printing and rarity, value. Fields are written as they are (CP437,
// not quoted, not padded); lines end in CR LF. A file written with "append"
// holds one section after the other.
#include <string>
#include <string_view>

#include "deck/card_table.h"
#include "deck/deck_values.h"
#include "deck/settings.h"
#include "platform/console.h"
#include "platform/output_file.h"
#include "screen/status_line.h"

namespace cv {

constexpr std::string_view kExchangeExtension = ".dat";
constexpr std::string_view kExchangeExistsQuestion = "?\".dat\" file exists: append?";
// The widest name a row line carries.
constexpr size_t kExchangeNameWidth = 26;

// One section: the caption line and the row lines of slots 1..DeckCount.
std::string ExchangeSection(const CardTable& t, const Settings& s, std::string_view caption);

// Writes one section to path: appended, or as the whole new file (through a
// temporary file and a rename in Replace mode).
void WriteExchangeSection(const std::string& path, WriteMode mode, std::string_view section);

// The F7 file of the current deck beside the deck file, with the question
// when it exists. False when the user cancelled or the file could not be
// written (after a notice naming it and the reason; the old file stays whole).
bool WriteExchangeFile(Console& c, const StatusSetup& status, const CardTable& t, const Settings& s,
                       const DeckValues& deck);

}  // namespace cv
