#pragma once
// The deck file commands of the command loop: LOAD (Alt+L) through the file
// selector, SAVE (Alt+S), the file name (Alt+F) and the deck named on the
// command line. Loads and saves work in the deck's folder (the one the
// command line named, else the current directory), and the selector lists
// that folder.
#include <string>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/deck_values.h"
#include "deck/settings.h"
#include "deck/view_state.h"
#include "platform/console.h"
#include "screen/line_editor.h"
#include "screen/status_line.h"

namespace cv {

constexpr const char* kLoadingDeckNotice = "XLoading \".tek\" deck from disk...";
// Asked before a Replace load empties a deck with unsaved changes.
// A load stopped with Esc holds only part of its file: the deck then has no
// file name, so that a save cannot write the part over the whole.
constexpr const char* kLoadStoppedNotice = "&Load stopped: the deck is now \"noname\", the file stays whole...";
constexpr const char* kReplaceChangedQuestion = "?Load: replace the unsaved deck?";
constexpr const char* kFileNameHint = "Enter the DOS file name here, automatic extension \".tek\"...";

// The folder of the deck file: the deck directory, or "." for none.
std::string DeckFolder(const DeckValues& d);
// The path of the deck file: its folder and name with the extension, matched
// regardless of letter case to a file that is there (as DOS names are).
std::string DeckFilePath(const DeckValues& d);

// Alt+L: a file from the selector, loaded by Replace, or (for a deck with
// rows, after the questions) by Append or Subtract. A Replace of a deck with
// rows and unsaved changes asks kReplaceChangedQuestion first (accept form:
// Esc goes back to the selector, a no leaves the deck as it is).
void LoadCommand(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                 CardDatabase& db, ViewState& v, RedrawFlags& flags, DeckValues& deck);

// Alt+S: writes the deck to its file, after the checks and the question; the
// lines of the loads that matched no card go into it as notes.
void SaveCommand(Console& c, const StatusSetup& status, const Settings& s, const CardTable& t,
                 ViewState& v, DeckValues& deck);

// Alt+F: edits the deck name in the 8 cells of the FILE box. A longer name
// shows its first 8 characters and stays whole unless they are changed.
void FileNameCommand(Console& c, const StatusSetup& status, DeckValues& deck, InsertMode& insert);

// The deck named on the command line, loaded by Replace when its file exists.
void LoadNamedDeck(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                   CardDatabase& db, DeckValues& deck);

}  // namespace cv
