/*
 * Runs a modal menu on the caller's position variable, which follows each move of the highlight
 * and so keeps the last highlighted entry even when Esc ends the menu. Keys and clicks both move
 * through one helper that dims the old entry before it brightens the new one.
 */
#include "screen/panel_menu.h"

#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

void WriteEntry(Console& c, const PanelMenu& menu, int position, bool highlighted) {
  // Position 0 means nothing is highlighted, so moveTo can leave it without a special case.
  if (position < 1 || position > static_cast<int>(menu.entries.size())) return;
  WriteAt(c, menu.left, kPanelRow + position, menu.entries[static_cast<size_t>(position - 1)],
          highlighted ? 11 : 9, 0);
}

}  // namespace

bool ChooseFromPanelMenu(Console& c, const StatusSetup& status, const PanelMenu& menu, int& position) {
  const int last = static_cast<int>(menu.entries.size());
  DrawCrunched(c, menu.panel, kPanelRow);
  ShowStatus(c, status, kMenuHint);
  WriteEntry(c, menu, position, true);
  auto moveTo = [&](int next) {
    if (next == position) return;
    WriteEntry(c, menu, position, false);
    position = next;
    WriteEntry(c, menu, position, true);
  };
  for (;;) {
    WaitForInput(c);
    if (KeyPressed(c)) {
      const KeyCode k = ReadKeyCode(c);
      if (k == kKeyHome || k == kKeyLeft) moveTo(1);
      else if (k == kKeyEnd || k == kKeyRight) moveTo(last);
      else if (k == kKeyUp) moveTo(position > 1 ? position - 1 : 1);
      else if (k == kKeyDown && position < last) moveTo(position + 1);
      else if (k == kKeyEnter) return true;
      else if (k == kKeyEsc) return false;
      continue;
    }
    const int col = PointerColumn(c, status.shifts);
    const int row = PointerRow(c, status.shifts);
    bool enter = false;
    if (InRect(col, row, menu.left, kPanelRow + 1, menu.right, kPanelRow + last)) {
      const int clicked = row - kPanelRow;
      // Compared before moveTo changes position; afterwards the two would be equal and a first
      // click would already choose.
      enter = clicked == position;
      moveTo(clicked);
    }
    WaitButtonsReleased(c);
    if (enter) return true;
  }
}

}  // namespace cv
