#pragma once
// Everything the deck manager keeps for one run, owned by the program body and
// passed down by reference: the settings, the card table and its database,
// the view state, the current deck's file values and the loop's own state.
#include <string>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/deck_values.h"
#include "deck/settings.h"
#include "deck/view_state.h"
#include "platform/console.h"
#include "screen/effects.h"
#include "screen/line_editor.h"
#include "screen/status_line.h"

namespace cv {

struct Workspace {
  explicit Workspace(Console& c) : console(c) {}
  Console& console;
  Settings settings;
  StatusSetup status;    // what the status line takes from the settings and the mouse
  SavedPalette palette;  // base of the fades
  CardTable cards;
  CardDatabase database;
  std::string databasePath;
  ViewState view;
  RedrawFlags flags;
  DeckValues deck;
  InsertMode insert;     // insert or overwrite, shared by every edit of the run
  int tagMethod = 1;     // 1..8
  bool quit = false;
  // Set when a data file vanished during the run: the program ends with this
  // console line instead of the closing quotation.
  std::string missingFileMessage;
};

}  // namespace cv
