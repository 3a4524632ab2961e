#pragma once
// A menu drawn over the lower panel: one entry a row from the row below
// kPanelRow, in one column; the highlighted entry is drawn bright.
#include <span>
#include <string_view>

#include "platform/console.h"
#include "screen/crunched.h"
#include "screen/status_line.h"

namespace cv {

constexpr const char* kMenuHint = "(Esc) to cancel, (Enter) to select, (Arrows) move...";

struct PanelMenu {
  const CrunchedScreen& panel;              // drawn at kPanelRow first
  std::span<const std::string_view> entries;  // entry 1 is entries[0]
  int left = 0, right = 0;                  // the entries' columns, for the pointer
};

// Shows the menu with entry position highlighted (0: none yet) and the menu
// hint. Home and Left go to the first entry, End and Right to the last, Up and
// Down move (Up with none highlighted goes to the first). True when a choice
// was made (Enter, or a click on the highlighted entry; a click elsewhere on
// an entry highlights it): position is then the chosen entry. False on Esc.
bool ChooseFromPanelMenu(Console& c, const StatusSetup& status, const PanelMenu& menu, int& position);

}  // namespace cv
