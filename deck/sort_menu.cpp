#include "deck/sort_menu.h"

#include "deck/messages.h"
#include "deck/sorting.h"
#include "screen/mouse.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr std::array<std::string_view, 9> kMenuEntries = {
    "",      "Color",        "Number",  "Type",  "Casting Cost",
    "Rarity", "Value", "Alphabetical", "Comment"};

void WriteMenuEntry(Console& c, int position, bool highlighted) {
  if (position < 1 || position > 8) return;
  WriteAt(c, 51, kPanelRow + position, kMenuEntries[static_cast<size_t>(position)],
          highlighted ? 11 : 9, 0);
}

}  // namespace

bool SortMethodMenu(Console& c, const StatusSetup& status, uint8_t& key) {
  DrawCrunched(c, SortMethodPanel, kPanelRow);
  ShowStatus(c, status, kMenuHint);
  int position = SortPositionOfCode(key);
  WriteMenuEntry(c, position, true);
  auto moveTo = [&](int next) {
    if (next == position) return;
    WriteMenuEntry(c, position, false);
    position = next;
    WriteMenuEntry(c, position, true);
  };
  bool chosen = false;
  for (;;) {
    WaitForInput(c);
    if (KeyPressed(c)) {
      KeyCode k = ReadKeyCode(c);
      if (k == kKeyHome || k == kKeyLeft) {
        moveTo(1);
      } else if (k == kKeyEnd || k == kKeyRight) {
        moveTo(8);
      } else if (k == kKeyUp) {
        // Nothing highlighted yet: Up starts at the first entry.
        moveTo(position > 1 ? position - 1 : 1);
      } else if (k == kKeyDown) {
        if (position < 8) moveTo(position + 1);
      } else if (k == kKeyEnter) {
        chosen = true;
        break;
      } else if (k == kKeyEsc) {
        break;
      }
      continue;
    }
    const int col = PointerColumn(c, status.shifts);
    const int row = PointerRow(c, status.shifts);
    bool enter = false;
    if (InRect(col, row, 51, 37, 68, 44)) {
      const int clicked = row - kPanelRow;
      enter = clicked == position;
      moveTo(clicked);
    }
    WaitButtonsReleased(c);
    if (enter) {
      chosen = true;
      break;
    }
  }
  if (chosen) key = SortCodeOfPosition(position);
  ShowHint(c, status);
  return chosen;
}

}  // namespace cv
