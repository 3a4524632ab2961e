#include "deck/tag_menu.h"

#include <array>
#include <string_view>

#include "deck/sort_menu.h"
#include "deck/tagging.h"
#include "screen/mouse.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr std::array<std::string_view, kTagMethods + 1> kMenuEntries = {
    "",     "Color",        "Comment",  "Number",
    "Type", "Casting Cost", "Printing", "Printing and Rarity", "Toggle"};
constexpr int kEntryColumn = 30;

void WriteMenuEntry(Console& c, int method, bool highlighted) {
  if (method < 1 || method > kTagMethods) return;
  WriteAt(c, kEntryColumn, kPanelRow + method, kMenuEntries[static_cast<size_t>(method)],
          highlighted ? 11 : 9, 0);
}

}  // namespace

bool TagMethodMenu(Console& c, const StatusSetup& status, int& method) {
  DrawCrunched(c, TagMethodPanel, kPanelRow);
  ShowStatus(c, status, kMenuHint);
  int position = method >= 1 && method <= kTagMethods ? method : 1;
  WriteMenuEntry(c, position, true);
  auto moveTo = [&](int next) {
    if (next == position) return;
    WriteMenuEntry(c, position, false);
    position = next;
    WriteMenuEntry(c, position, true);
  };
  for (;;) {
    WaitForInput(c);
    if (KeyPressed(c)) {
      const KeyCode k = ReadKeyCode(c);
      if (k == kKeyHome || k == kKeyLeft) moveTo(1);
      else if (k == kKeyEnd || k == kKeyRight) moveTo(kTagMethods);
      else if (k == kKeyUp && position > 1) moveTo(position - 1);
      else if (k == kKeyDown && position < kTagMethods) moveTo(position + 1);
      else if (k == kKeyEnter) break;
      else if (k == kKeyEsc) return false;
      continue;
    }
    const int col = PointerColumn(c, status.shifts);
    const int row = PointerRow(c, status.shifts);
    bool enter = false;
    if (InRect(col, row, kEntryColumn, kPanelRow + 1, 49, kPanelRow + kTagMethods)) {
      const int clicked = row - kPanelRow;
      enter = clicked == position;
      moveTo(clicked);
    }
    WaitButtonsReleased(c);
    if (enter) break;
  }
  method = position;
  return true;
}

}  // namespace cv
