/*
 * Runs a modal edit of one string in a row of cells until Enter or Esc ends it. EditLine owns the
 * key loop and the 1-based cursor p; Field changes the string and redraws the cells from the
 * changed position on. The string is the caller's own and changes with each keystroke, so Esc has
 * to put a saved copy back. After each key that does not end the edit, p is clamped and the cursor
 * placed.
 */
#include "screen/line_editor.h"

#include <algorithm>

#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr char kEmptyCell = '\xFA';  // "·"
constexpr int kTextColour = 11;      // light cyan while editing
constexpr int kDoneColour = 9;       // light blue when done

// Scan codes of the editing keys.
constexpr uint8_t kScanHome = 0x47, kScanLeft = 0x4B, kScanRight = 0x4D, kScanEnd = 0x4F,
                  kScanIns = 0x52, kScanDel = 0x53;

bool Accepted(uint8_t ch, bool fileNameMode) {
  if (!fileNameMode) return ch >= 32;
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch >= 'a';
}

struct Field {
  Console& c;
  std::string& text;
  size_t capacity;
  int width;
  int base;
  int row;

  void Keep() {
    if (text.size() > capacity) text.resize(capacity);
  }
  // The text from position p on, in the editing colour.
  void DrawFrom(int p) {
    if (static_cast<size_t>(p) <= text.size())
      WriteAt(c, base + p, row, std::string_view(text).substr(static_cast<size_t>(p) - 1), kTextColour, 0);
  }
  // Deletes the character at p and closes the gap on the screen.
  void DeleteAt(int p) {
    if (static_cast<size_t>(p) > text.size()) return;
    text.erase(static_cast<size_t>(p) - 1, 1);
    DrawFrom(p);
    // The erase has already shortened the text, so size + 1 is the cell its last character left:
    // "ABC" with p = 2 becomes "AC", C is redrawn in cell 2 and the dot goes into cell 3.
    WriteAt(c, base + static_cast<int>(text.size()) + 1, row, std::string_view(&kEmptyCell, 1), 1, 0);
  }
  void Type(int& p, uint8_t ch, bool insert) {
    const auto at = static_cast<size_t>(p) - 1;
    const char typed = static_cast<char>(ch);
    if (at >= text.size()) {
      text.push_back(typed);
    } else if (insert) {
      text.insert(at, 1, typed);
      if (text.size() > static_cast<size_t>(width)) text.pop_back();
    } else {
      text[at] = typed;
    }
    Keep();
    DrawFrom(p);
    if (p < width) ++p;
  }
};

}  // namespace

bool EditLine(Console& c, std::string& text, size_t capacity, int width, int base, int row,
              bool fileNameMode, InsertMode& insert, std::string_view refused) {
  if (width < 1) return false;
  Field f{c, text, capacity, width, base, row};
  f.Keep();
  // Taken after the cut to capacity, so Esc gives back the cut text, not a longer one passed in.
  const std::string original = text;

  SetCursorShape(c, insert.on ? kCursorShapeUnderline : kCursorShapeBlock);
  int p = 1;
  SetCursorPosition(c, base + 1, row);
  WriteAt(c, base + 1, row, std::string(static_cast<size_t>(width), kEmptyCell), 1, 0);
  WriteAt(c, base + 1, row, text, kTextColour, 0);

  bool escaped = false;
  for (;;) {
    const uint8_t key = ReadKey(c);
    const int length = static_cast<int>(text.size());
    // An extended key arrives as 0 and then its scan code; the second read must take that code, or
    // it could be typed as a character.
    if (key == 0) {
      switch (ReadKey(c)) {
        case kScanLeft:
          if (p > 1) --p;
          break;
        case kScanRight:
          if (p < length + 1 && p < width) ++p;
          break;
        case kScanHome:
          p = 1;
          break;
        case kScanEnd:
          // A full field has no cell behind its text, so the cursor stays on the last one.
          p = length == width ? width : length + 1;
          break;
        case kScanIns:
          insert.on = !insert.on;
          SetCursorShape(c, insert.on ? kCursorShapeUnderline : kCursorShapeBlock);
          break;
        case kScanDel:
          f.DeleteAt(p);
          break;
        default:
          break;  // other extended keys do nothing here
      }
    } else if (key == kKeyBackspace) {
      if (p > 1) {
        --p;
        f.DeleteAt(p);
      }
    } else if (key == kKeyEnter) {
      if (!fileNameMode || !text.empty()) break;
    } else if (key == kKeyEsc) {
      escaped = true;
      break;
    } else if (Accepted(key, fileNameMode) && refused.find(static_cast<char>(key)) == std::string_view::npos) {
      f.Type(p, key, insert.on);
    }
    // Needed when capacity is below width: with capacity 3 and width 5, a D typed behind "ABC" is
    // cut off again but moves p from 4 to 5, and this brings it back to 4.
    p = std::min(p, std::min(static_cast<int>(text.size()) + 1, width));
    SetCursorPosition(c, base + p, row);
  }

  if (escaped) text = original;
  WriteAt(c, base + 1, row, std::string(static_cast<size_t>(width), ' '), 0, 0);
  WriteAt(c, base + 1, row, text, kDoneColour, 0);
  SetCursorShape(c, kCursorShapeHidden);
  return escaped;
}

}  // namespace cv
