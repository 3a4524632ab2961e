/*
 * Edits the notes in place, one page at a time, and tells the caller whether to save them.
 * EditNotes turns each key into a call on Page, which changes the lines, redraws what it touched
 * and moves its own x and y; the hardware cursor follows once after the key. Changes go straight
 * into the caller's buffer, so answering no to the closing question does not restore the old text.
 */
#include "screen/notes_editor.h"

#include <algorithm>
#include <string>

#include "platform/system.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr char kEmptyCell = '\xFA';  // "·"
constexpr int kDotColour = 1;        // blue
constexpr int kTextColour = 11;      // light cyan
constexpr KeyCode kCtrlY = 25;
constexpr int kTabWidth = 5;

// The page on the screen and the editing state of one call.
struct Page {
  Console& c;
  NoteLines& lines;
  int left, top, width, height;
  // Cursor cell inside the page, counted from 1: x stays in 1..width and y in 1..height, which the
  // index arithmetic below relies on.
  int x = 1, y = 1;
  bool changed = false;

  std::string Text(int k) const { return NoteLine(lines, k).str(); }
  int Length(int k) const { return static_cast<int>(NoteLine(lines, k).size()); }
  // Stores the text cut to the page width; what sticks out on the right is lost. It draws nothing,
  // so callers redraw.
  void Set(int k, std::string text) {
    if (text.size() > static_cast<size_t>(width)) text.resize(static_cast<size_t>(width));
    NoteLine(lines, k) = text;
  }
  void Draw(int k) {
    // The dots go first over the whole width, so cells behind a shortened text show as empty
    // again.
    WriteAt(c, left, top + k - 1, std::string(static_cast<size_t>(width), kEmptyCell), kDotColour, 0);
    WriteAt(c, left, top + k - 1, NoteLine(lines, k).view(), kTextColour, 0);
  }
  void DrawFrom(int k) {
    for (int i = k; i <= height; ++i) Draw(i);
  }
  // x no further than just behind the text of line y, and inside the page.
  void KeepX() { x = std::min({x, Length(y) + 1, width}); }
  // A full line has no cell behind its text: with width 76, length 76 gives 76, while length 10
  // gives 11.
  int EndX() const { return Length(y) == width ? width : Length(y) + 1; }

  // Line k leaves the page: the lines after it move up one, the last line becomes empty.
  void RemoveLine(int k) {
    for (int i = k; i < height; ++i) NoteLine(lines, i) = NoteLine(lines, i + 1);
    NoteLine(lines, height) = "";
  }

  // Insert on a full line pushes its last character out through Set. In the last column insert
  // mode overwrites too, and the cursor stays there.
  void Type(char ch, bool insert) {
    std::string s = Text(y);
    if (s.size() < static_cast<size_t>(x - 1)) s.resize(static_cast<size_t>(x - 1), ' ');
    const auto at = static_cast<size_t>(x - 1);
    if (insert && x < width) {
      s.insert(at, 1, ch);
      Set(y, s);
      Draw(y);
      ++x;
      return;
    }
    if (at < s.size()) s[at] = ch;
    else s.push_back(ch);
    Set(y, s);
    Draw(y);
    if (x < width) ++x;
  }

  void Enter(bool insert) {
    // Overwrite mode never splits a line: Enter only goes to the start of the next one, and on the
    // last line it does nothing in either mode.
    if (!insert || y == height) {
      if (y < height) {
        x = 1;
        ++y;
      }
      return;
    }
    int last = height;
    while (last > 1 && NoteLine(lines, last).empty()) --last;
    // A full last line is lost; otherwise the lines down to the last written one move.
    const int from = last == height ? height : last + 1;
    for (int i = from; i >= y + 2; --i) NoteLine(lines, i) = NoteLine(lines, i - 1);
    std::string s = Text(y);
    std::string rest;
    if (x <= static_cast<int>(s.size())) {
      rest = s.substr(static_cast<size_t>(x - 1));
      s.resize(static_cast<size_t>(x - 1));
    }
    Set(y, s);
    Set(y + 1, rest);
    DrawFrom(y);
    ++y;
    x = 1;
  }

  void Backspace() {
    if (x > 1) {
      std::string s = Text(y);
      if (static_cast<size_t>(x - 1) <= s.size()) s.erase(static_cast<size_t>(x - 2), 1);
      Set(y, s);
      Draw(y);
      --x;
    } else if (y > 1) {
      // The old length is taken before the join, because it marks the seam where the cursor lands:
      // length 10 gives column 11.
      const int old = Length(y - 1);
      // The join must read line y before RemoveLine moves the next line into its place.
      Set(y - 1, Text(y - 1) + Text(y));
      RemoveLine(y);
      DrawFrom(y - 1);
      --y;
      x = old == width ? width : old + 1;
    }
  }

  // False behind the end of the page's last line: there is nothing to join,
  // so nothing happens and the notes count as unchanged.
  bool Delete() {
    const int len = Length(y);
    if (x <= len) {
      std::string s = Text(y);
      s.erase(static_cast<size_t>(x - 1), 1);
      Set(y, s);
      Draw(y);
    } else if (y < height) {
      Set(y, Text(y) + Text(y + 1));
      RemoveLine(y + 1);
      DrawFrom(y);
    } else {
      return false;
    }
    return true;
  }

  void DeleteLine() {
    RemoveLine(y);
    DrawFrom(y);
    // Line y now holds the text that followed it, which may be shorter than the old x.
    KeepX();
  }

  void Tab(bool insert) {
    if (insert) {
      std::string s = Text(y);
      if (s.size() < static_cast<size_t>(x - 1)) s.resize(static_cast<size_t>(x - 1), ' ');
      s.insert(static_cast<size_t>(x - 1), std::string(kTabWidth, ' '));
      Set(y, s);
      Draw(y);
      // Set here and not by the key loop, since Tab in overwrite mode only moves the cursor.
      changed = true;
    }
    x += kTabWidth;
    KeepX();
  }
};

void PlaceCursor(Console& c, const Page& p) { SetCursorPosition(c, p.left + p.x - 1, p.top + p.y - 1); }

void CursorForMode(Console& c, const InsertMode& insert) {
  SetCursorShape(c, insert.on ? kCursorShapeUnderline : kCursorShapeBlock);
}

}  // namespace

int LastNoteLine(const NoteLines& lines) {
  int last = kNotePageLines;
  while (last > 1 && NoteLine(lines, last).empty()) --last;
  return last;
}

bool PrintNotes(const NoteLines& lines) {
  Printer printer;
  if (!printer.Open() || !printer.Write("CARDVAULT NOTES\r\n")) return false;
  std::string text = "\r\n";
  for (int k = 1; k <= LastNoteLine(lines); ++k) text.append(NoteLine(lines, k).view()).append("\r\n");
  text.append("\f\r\n");
  return printer.Write(text);
}

bool EditNotes(Console& c, const StatusSetup& status, NoteLines& lines, int left, int top, int right,
               int bottom, InsertMode& insert, bool unsaved) {
  const int width = std::clamp(right - left + 1, 1, 80);
  const int height = std::clamp(bottom - top + 1, 1, kNotePageLines);
  Page p{c, lines, left, top, width, height};
  p.changed = unsaved;
  // Draw writes a line's whole text, so a longer one would run past the right edge of the page.
  for (ShortString<80>& line : lines)
    if (line.size() > static_cast<size_t>(width)) line = line.view().substr(0, static_cast<size_t>(width));
  {
    // Hides the pointer once for the whole page; the block ends before the loop so that it is back
    // for clicks.
    PointerHidden hidden(c);
    p.DrawFrom(1);
  }
  CursorForMode(c, insert);
  PlaceCursor(c, p);

  for (bool done = false; !done;) {
    WaitForInput(c);
    if (!KeyPressed(c)) {
      // A click on the "Esc Done" tab ends the edit; other clicks do nothing.
      if (LeftButtonDown(c) || RightButtonDown(c)) {
        // The position is read before the wait for release, so the cell at the press counts.
        const int col = PointerColumn(c, status.shifts);
        const int row = PointerRow(c, status.shifts);
        if (InRect(col, row, 69, 48, 76, 48)) done = true;
      }
      // Without this wait a button still held would end the next WaitForInput at once.
      WaitButtonsReleased(c);
      continue;
    }
    const KeyCode key = ReadKeyCode(c);
    switch (key) {
      case kKeyLeft: if (p.x > 1) --p.x; break;
      case kKeyRight: if (p.x < p.Length(p.y) + 1 && p.x < width) ++p.x; break;
      case kKeyUp:
        if (p.y > 1) --p.y;
        p.KeepX();
        break;
      case kKeyDown:
        if (p.y < height) ++p.y;
        p.KeepX();
        break;
      case kKeyHome: p.x = 1; break;
      case kKeyEnd: p.x = p.EndX(); break;
      case kKeyPgUp: p.x = p.y = 1; break;
      case kKeyPgDn:
        p.y = std::min(LastNoteLine(lines), height);
        p.x = p.EndX();
        break;
      case kKeyIns:
        insert.on = !insert.on;
        CursorForMode(c, insert);
        break;
      case kKeyEsc: done = true; break;
      case kKeyTab: p.Tab(insert.on); break;
      case kKeyEnter:
        p.Enter(insert.on);
        p.changed = true;
        break;
      case kKeyBackspace:
        p.Backspace();
        p.changed = true;
        break;
      case kKeyDel:
        if (p.Delete()) p.changed = true;
        break;
      case kCtrlY:
        p.DeleteLine();
        p.changed = true;
        break;
      default:
        if (key == AltKey('p')) {
          if (!PrintNotes(lines)) {
            ShowStatus(c, status, kPrinterNotReadyNotice);
            Delay(c, 2000);
            ShowStatus(c, status, kNotesHint);
          }
        } else if (key >= 32 && key <= 254) {
          p.Type(static_cast<char>(key), insert.on);
          p.changed = true;
        }
        break;
    }
    PlaceCursor(c, p);
  }

  // Unchanged notes skip the question. Only the yes answer saves; Esc gives kAnswerAbort and so
  // counts as no.
  bool save = p.changed && ShowStatus(c, status, "?Comments: save changes?", 7, kAccept) == kAnswerYes;
  // Needed here as well, because ShowStatus hides the cursor only after a question.
  SetCursorShape(c, kCursorShapeHidden);
  return save;
}

}  // namespace cv
