/*
 * Runs a full-screen list of on/off options by keyboard and mouse. Changes gather in a local array
 * and reach the Settings only after the loop, which ends by Esc or a click on the "Esc Done" area;
 * both keep the changes. The comment colours are rebuilt last, from the option values just stored.
 */
#include "deck/options_editor.h"

#include <optional>
#include <string>

#include "platform/files.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace cv {

// The order is fixed: entry e shows prompt e - 1, and the same e goes to OptionValue and
// SetOptionValue, so moving a line would attach its text to another setting.
const std::array<std::string_view, kOptionEntries> OptionPrompts = {
    "Use \"\xDD\" characters in the PRINT out? (else ascii \"|\"/\"+\" chars used)",
    "Print NOTES on general PRINT command?",
    "Enable prompt on card name during \"NEW CARD...\"?",
    "Enable prompt on duplicate card name during \"NEW CARD...\"?",
    "Enable prompt on card name and text during FIND?",
    "Enable prompt on AND/OR FIND items together? (else always AND)",
    "Enable prompt on card name for DELETE?",
    "Enable jump to card just entered?",
    "Use the default comments on LOAD? (else just your comments)",
    "Enable possible default comments? (else ONLY what you enter)",
    "Enable colorized comments?",
    "Use FAST LOAD, doesn't support \"mast z\" or abbreviated card names?",
    "Enable card removal on a DRAW hand function?",
    "Enable # change link for tagged cards? (change one change all)",
    "Enable default NOTES on new deck SAVE?",
};

namespace {

constexpr int kFirstRow = 3;  // entry i stands on row i + 2
constexpr int kPromptColumn = 4;
constexpr int kTickColumn = 3;
constexpr int kColourComments = 11;  // the entry that reads "cmntcolr.lst"

// Entries count from 1: entry 11 stands on row 13.
int RowOf(int entry) { return entry + kFirstRow - 1; }

void DrawPrompt(Console& c, int entry, bool selected) {
  WriteAt(c, kPromptColumn, RowOf(entry), OptionPrompts[static_cast<size_t>(entry - 1)], selected ? 11 : 9, 0);
}

void DrawTick(Console& c, const Settings& s, int entry, bool on) {
  if (on) {
    const char tick = static_cast<char>(s.TickChar);
    WriteAt(c, kTickColumn, RowOf(entry), std::string_view(&tick, 1), s.TickColour, 0);
  } else {
    WriteAt(c, kTickColumn, RowOf(entry), " ", 0, 0);
  }
}

}  // namespace

bool OptionsEditor(Console& c, Settings& s, const StatusSetup& status) {
  // Gives every character the one comment colour; this remains if the colour list is not read at
  // the end.
  FillColourMap(s.CommentMap, s.CommentColour);
  // One element larger than the list, so that entries index it from 1; element 0 is unused.
  std::array<bool, kOptionEntries + 1> on{};
  for (int e = 1; e <= kOptionEntries; ++e) on[static_cast<size_t>(e)] = OptionValue(s, e);

  int selected = 1;
  for (int e = 1; e <= kOptionEntries; ++e) {
    DrawPrompt(c, e, e == selected);
    DrawTick(c, s, e, on[static_cast<size_t>(e)]);
  }

  auto toggle = [&](int e) {
    bool& v = on[static_cast<size_t>(e)];
    v = !v;
    DrawTick(c, s, e, v);
  };

  for (bool done = false; !done;) {
    WaitForInput(c);
    // Keys and clicks only propose a new entry here; the repaint at the end of the loop compares
    // it with the old one.
    int next = selected;
    if (KeyPressed(c)) {
      switch (ReadKeyCode(c)) {
        case kKeyEnter:
        case kKeySpace: toggle(selected); break;
        case kKeyHome:
        case kKeyLeft: next = 1; break;
        case kKeyEnd:
        case kKeyRight: next = kOptionEntries; break;
        case kKeyUp: next = std::max(selected - 1, 1); break;
        case kKeyDown: next = std::min(selected + 1, kOptionEntries); break;
        case kKeyEsc: done = true; break;
        default: break;
      }
    } else {
      if (LeftButtonDown(c)) {
        const int col = PointerColumn(c, status.shifts);
        const int row = PointerRow(c, status.shifts);
        if (InRect(col, row, 3, RowOf(1), 77, RowOf(kOptionEntries))) {
          // The inverse of RowOf: row 13 gives 13 - 3 + 1 = 11. A click on another line only
          // selects it, and one on the selected line toggles it.
          next = row - kFirstRow + 1;
          if (next == selected) toggle(selected);
        } else if (InRect(col, row, 69, 48, 76, 48)) {
          done = true;  // "Esc Done"
        }
      }
      // Without this wait, a button still held would be read again on the next pass and toggle the
      // entry back.
      WaitButtonsReleased(c);  // the right button does nothing, but must go up too
    }
    if (next != selected) {
      DrawPrompt(c, selected, false);
      DrawPrompt(c, next, true);
      selected = next;
    }
  }

  // Must precede the OptionValue call below, which reads the colour option from the settings.
  for (int e = 1; e <= kOptionEntries; ++e) SetOptionValue(s, e, on[static_cast<size_t>(e)]);
  std::optional<std::string> list = FindDataFile("CMNTCOLR.LST");
  // The options are already stored here; false reports only that the list was not found, even when
  // the colour option is off.
  if (!list) return false;
  if (OptionValue(s, kColourComments)) ReadCommentColourList(*list, s);
  return true;
}

}  // namespace cv
