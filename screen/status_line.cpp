#include "screen/status_line.h"

#include <string>

#include "common/text.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr int kStatusRow = 50;
constexpr int kFieldColumn = 10;  // cell i of the field (from 1) is column i + 9
constexpr size_t kFieldWidth = 69;
constexpr char kHintEnd = '\xF0';  // the "≡" that closes every answer hint

// The colours of one kind of message; parenthesis colours may differ before
// and after the question mark.
struct KindColours {
  int normal;
  int quoted;
  int parenBefore;  // up to and including position markLimit
  int parenAfter;
  size_t markLimit = 0;
  bool dimHintEnd = false;  // "≡" in dark grey
};

// Draws the 69 cells of the prepared text, colouring the parts in "(" ")" and
// in double quotes; the delimiters keep the surrounding colour.
void ColourScan(Console& c, const std::string& prepared, const KindColours& k) {
  bool paren = false, quote = false;
  for (size_t i = 1; i <= kFieldWidth; ++i) {
    const char ch = prepared[i - 1];
    bool quoteClosed = false;
    if (ch == ')') paren = false;
    if (ch == '"' && quote) {
      quote = false;
      quoteClosed = true;
    }
    int colour;
    if (paren) {
      colour = i <= k.markLimit ? k.parenBefore : k.parenAfter;
    } else if (quote) {
      colour = k.quoted;
    } else {
      colour = k.dimHintEnd && ch == kHintEnd ? 8 : k.normal;
    }
    WriteAt(c, static_cast<int>(i) + 9, kStatusRow, std::string_view(&ch, 1), colour, 0);
    if (ch == '(') paren = true;
    if (ch == '"' && !quoteClosed) quote = true;
  }
}

std::string Prepared(std::string_view shown) { return PadRight(shown, kFieldWidth); }


uint8_t AskQuestion(Console& c, const StatusSetup& setup, std::string_view text, int quoteColour,
                    int mode) {
  std::string full(text);
  if (mode == kYesNo) {
    full += " (Y)es, (N)o \xF0 ";
  } else if (text.size() > 34) {
    full += " (Enter) accept \xF0 ";
  } else {
    full += " (Enter) accept, (Esc) abort \xF0 ";
  }
  const int cursorCol = 9 + static_cast<int>(full.size());
  const std::string prepared = Prepared(TrimSpaces(std::string_view(full).substr(1)));

  // The question ends at the first "?"; the first "(" and ")" behind it
  // enclose the first key of the answer hint, the target of a click.
  const size_t question = prepared.find('?');
  const size_t markLimit = question == std::string::npos ? 0 : question + 1;
  const size_t open = prepared.find('(', markLimit);
  const size_t close = prepared.find(')', markLimit);
  const int openCol = (open == std::string::npos ? 0 : static_cast<int>(open) + 1) + 9;
  const int closeCol = (close == std::string::npos ? 0 : static_cast<int>(close) + 1) + 9;

  ColourScan(c, prepared, KindColours{15, quoteColour, setup.markColour, 11, markLimit, true});
  SetCursorShape(c, kCursorShapeBlock);
  SetCursorPosition(c, cursorCol, kStatusRow);

  for (;;) {
    WaitForInput(c);
    if (KeyPressed(c)) {
      // A whole key: the scan code of an extended key (Alt+2 is 121, "y")
      // is no letter, so an extended key answers as any other key does.
      const KeyCode k = ReadKeyCode(c);
      if (k == 'Y' || k == 'y') return kAnswerYes;
      if (k == kKeyEnter && mode != kYesNo) return kAnswerYes;
      if (k == kKeyEsc) return kAnswerAbort;
      if (k == 'N' || k == 'n') return kAnswerNo;
      if (mode != kYesNo) return kAnswerNo;
      continue;  // a yes/no question waits for one of its keys
    }
    const int col = PointerColumn(c, setup.shifts);
    const int row = PointerRow(c, setup.shifts);
    WaitButtonsReleased(c);
    return row == kStatusRow && col >= openCol && col <= closeCol ? kAnswerYes : kAnswerNo;
  }
}

}  // namespace

uint8_t ShowStatus(Console& c, const StatusSetup& setup, std::string_view text, int quoteColour,
                   int mode) {
  const char kind = text.empty() ? '\0' : text.front();
  if (kind == '?') {
    const uint8_t answer = AskQuestion(c, setup, text, quoteColour, mode);
    FlushKeyboard(c);
    SetCursorShape(c, kCursorShapeHidden);
    return answer;
  }
  if (kind == '&') {
    WriteAt(c, kFieldColumn, kStatusRow, Prepared(TrimSpaces(text.substr(1))), 12, 0);
  } else if (kind == 'X') {
    ColourScan(c, Prepared(TrimSpaces(text.substr(1))), KindColours{0x8F, 0x87, 0x89, 0x89});
  } else {
    ColourScan(c, Prepared(text), KindColours{1, 7, 9, 9});
  }
  Present(c);  // a busy notice must be seen before the long operation starts
  return kAnswerNo;
}

void ShowCounter(Console& c, long number) {
  // Five digits and more show in thousands ("35k"), so that the four cells
  // never hold a cut, wrong figure.
  const std::string text = number >= 0 ? CompactNumber(static_cast<uint64_t>(number), 4) : std::to_string(number);
  const std::string shown = PadLeft(text, 4).substr(0, 4);
  WriteAt(c, 3, kStatusRow, shown, 11, 0);
  // A running counter shows at most once a frame.
  if (NowMs(c) - c.lastPresentMs >= 1000 / 70) Present(c);
}

bool EscPressed(Console& c) {
  if (!KeyPressed(c)) return false;
  return ReadKeyCode(c) == kKeyEsc;
}

}  // namespace cv
