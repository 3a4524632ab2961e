/*
 * Draws an eight-line window of a card's text, turning its markup into colours. DrawCardText
 * counts the lines, corrects the caller's start line through the reference, then walks the text
 * character by character with a Markup state, writing only the cells inside the window. Two later
 * passes blank the unused rows and paint keywords over the drawn text, so the keyword pass has to
 * follow the character pass.
 */
#include "deck/card_text_box.h"

#include <string>
#include <string_view>

#include "common/text.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr uint8_t kBackquote = '`';
constexpr uint8_t kHalfBlockLeft = 221;   // drawn for ">"
constexpr uint8_t kHalfBlockRight = 222;  // drawn for "<"
constexpr uint8_t kHalfBlockColour = 8;

// The markup state; it runs on from one line into the next.
struct Markup {
  bool mana = false;
  bool quote = false;
  bool backquote = false;
  bool bracket = false;
  bool brace = false;
};

void PutCell(Console& c, int col, int row, uint8_t ch, uint8_t attr) {
  const char cell = static_cast<char>(ch);
  WriteAt(c, col, row, std::string_view(&cell, 1), attr, 0);
}

bool IsMarkupChar(uint8_t ch) {
  return ch == '}' || ch == '{' || ch == ']' || ch == '[' || ch == '"' || ch == kBackquote;
}

// The attribute of an ordinary character inside the current markup.
uint8_t AttrOf(const Settings& s, const Markup& m, uint8_t ch) {
  // States can overlap, and the first test that holds decides: a mana symbol inside quotes keeps
  // its mana colour.
  if (m.mana) {
    const uint8_t v = ManaSymbolColour(ch);
    // The background sits in the high four bits and the foreground in the low four: R has v = 4
    // and gives 4 * 16 + 4 + 8 = 76.
    return static_cast<uint8_t>(v * 16 + v + 8);
  }
  if (m.quote) return s.QuoteColour;
  if (m.backquote) return s.BackquoteColour;
  if (m.bracket) return s.BracketColour;
  if (m.brace) return s.BraceColour;
  return s.TextMap[ch];
}

}  // namespace

uint8_t ManaSymbolColour(uint8_t ch) {
  if ((ch >= '0' && ch <= '9') || ch == 'X') return 6;
  switch (ch) {
    case 'B': return 0;
    case 'G': return 2;
    case 'R': return 4;
    case 'T': return 3;
    case 'W': return 7;
    default: return 1;
  }
}

// The first empty line ends the count, so text after a gap is not shown.
int CardTextLength(const CardRecord& record) {
  int n = 0;
  while (n < kCardTextLines && !record.TextLines[static_cast<size_t>(n)].empty()) ++n;
  return n;
}

int16_t CorrectedTextBoxLine(int length, int16_t textBoxLine) {
  if (length <= kTextBoxRows) return 1;
  // With 12 lines and a start at 9 the window would end at 16, so it moves up to 12 - 8 + 1 = 5; a
  // start at 3 ends at 10 and stays.
  if (textBoxLine + kTextBoxRows - 1 > length) return static_cast<int16_t>(length - kTextBoxRows + 1);
  return textBoxLine;
}

void DrawCardText(Console& c, const Settings& s, const CardRecord& record, int16_t& textBoxLine) {
  PointerHidden hidden(c);
  const int length = CardTextLength(record);
  textBoxLine = CorrectedTextBoxLine(length, textBoxLine);
  const int first = textBoxLine;
  const int last = textBoxLine + kTextBoxRows - 1;
  auto rowOf = [first](int n) { return n - first + kTextBoxFirstRow; };
  auto shown = [first, last](int n) { return n >= first && n <= last; };

  Markup m;
  int flavourLine = 0;  // the line before the first one with "{" or a backquote (from line 2 on)
  // Lines above the window are walked too, because markup opened there may still be in force on
  // the first shown line.
  for (int n = 1; n <= length; ++n) {
    const std::string line = PadRight(record.TextLines[static_cast<size_t>(n - 1)].view(), kTextLineWidth);
    for (int i = 1; i <= kTextLineWidth; ++i) {
      const uint8_t ch = static_cast<uint8_t>(line[static_cast<size_t>(i - 1)]);
      // The same character opens and closes a quote or backquote passage, so this flag stops a
      // mark that has just closed one from opening another below.
      bool closing = false;
      if (ch == kBackquote && m.backquote) {
        m.backquote = false;
        closing = true;
      } else if (ch == ']') {
        m.bracket = false;
      } else if (ch == '}') {
        m.brace = false;
      } else if (ch == '"' && m.quote) {
        m.quote = false;
        closing = true;
      } else if (ch == '>') {
        m.mana = false;
      }

      if (shown(n)) {
        const int col = kTextBoxColumn + i - 1;
        if (IsMarkupChar(ch)) PutCell(c, col, rowOf(n), ch, s.TextMap[ch]);
        else if (ch == '>') PutCell(c, col, rowOf(n), kHalfBlockLeft, kHalfBlockColour);
        else if (ch == '<') PutCell(c, col, rowOf(n), kHalfBlockRight, kHalfBlockColour);
        else PutCell(c, col, rowOf(n), ch, AttrOf(s, m, ch));
      }

      if (!closing) {
        // Opening comes after drawing and so counts from the next character.
        if (ch == kBackquote) m.backquote = true;
        else if (ch == '"') m.quote = true;
        else if (ch == '[') m.bracket = true;
        else if (ch == '{') m.brace = true;
        else if (ch == '<') m.mana = true;
      }
      if ((ch == '{' || ch == kBackquote) && flavourLine == 0) flavourLine = n - 1;
    }
  }

  const std::string blank(kTextLineWidth, ' ');
  for (int n = length + 1; n <= kCardTextLines; ++n)
    if (shown(n)) WriteAt(c, kTextBoxColumn, rowOf(n), blank, 0, 0);

  // Keywords: the rules lines before the flavour text, first occurrence in each line.
  for (int n = 1; n <= flavourLine; ++n) {
    if (!shown(n)) continue;
    const std::string line =
        LowerAscii(PadRight(record.TextLines[static_cast<size_t>(n - 1)].view(), kTextLineWidth));
    // Where keywords overlap, the later entry is painted over the earlier one.
    for (int e = 0; e < s.Keywords.Count; ++e) {
      const WordColourEntry& entry = s.Keywords.Entries[static_cast<size_t>(e)];
      const size_t at = line.find(entry.Text.view());
      if (at == std::string::npos) continue;
      WriteAt(c, kTextBoxColumn + static_cast<int>(at), rowOf(n), entry.Text.view(), entry.Attr, 0);
    }
  }
}

void ShowCardText(Console& c, const Settings& s, CardDatabase& db, int k, int16_t& textBoxLine) {
  CardRecord record;
  ReadCardRecord(db, k - 1, record);
  DrawCardText(c, s, record, textBoxLine);
}

void BlankCardText(Console& c) {
  PointerHidden hidden(c);
  const std::string blank(kTextLineWidth, ' ');
  for (int row = kTextBoxFirstRow; row < kTextBoxFirstRow + kTextBoxRows; ++row)
    WriteAt(c, kTextBoxColumn, row, blank, 0, 0);
}

}  // namespace cv
