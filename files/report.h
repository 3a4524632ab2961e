#pragma once
// The printed report: a title, a summary line (list name, number of cards,
// total value), the deck's notes when the option asks for them, and one line
// of 78 characters per deck row, framed by copies of the grid header and of
// the lower panel as the screen shows them (block style) or by dashes
// (ASCII style). It goes to the printer or to a ".txt" file beside the deck.
#include <string>
#include <string_view>

#include "deck/card_table.h"
#include "deck/deck_values.h"
#include "deck/settings.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/notes_editor.h"
#include "screen/status_line.h"

namespace cv {

constexpr std::string_view kReportExtension = ".txt";
constexpr std::string_view kReportExistsQuestion = "?\".txt\" file exists: append?";
constexpr int kReportLineWidth = 78;
// The printer gets a new page after every this many rows.
constexpr int kRowsPerPage = 55;

// The total value: every row's count times its Value after the first
// character ("$"); a Value that is not a number there counts as 0.
double DeckValue(const CardTable& t, int n);

// One row line of 78 characters.
std::string ReportRowLine(const CardTable& t, const Settings& s, int slot);

// The first two lines: an empty line and "CARDVAULT REPORT".
std::string ReportTitle();

// Everything after the title. notes is null when the deck has no file
// ("No notes found."); it is read only when the notes option is on. The
// printer gets form feeds between pages; a file gets none.
std::string ReportBody(const VideoState& screen, const CardTable& t, const Settings& s,
                       std::string_view listName, const NoteLines* notes, bool printer);

// Alt+P: the report of the current deck to the printer or (print target
// "txt") to the ".txt" file beside the deck file, with the question when it
// exists. Shows "&Printer not ready..." when the printer does not take the
// title, and a notice naming the file and the reason when the ".txt" file
// cannot be written (the old one stays whole). False when nothing was written.
bool PrintReport(Console& c, const StatusSetup& status, const CardTable& t, const Settings& s,
                 const DeckValues& deck);

}  // namespace cv
