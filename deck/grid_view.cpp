/*
 * Draws the deck grid with its selection bar, markers, scroll bar, labels and lower panel, and
 * moves the selection through the deck. The movement functions change only ViewState: CurrentSlot
 * is the selected row and BottomSlot the slot on the last grid line, so the window runs from
 * BottomSlot - kPageSlots to BottomSlot. RedrawView then compares this state with the Previous
 * fields, which describe what is on screen, and draws the whole grid or just the lines the bar
 * leaves and enters. It must run after the movement, and it stores the new Previous values last,
 * because DrawMarkers still needs the old ones to erase the old markers.
 */
#include "deck/grid_view.h"

#include <algorithm>
#include <string>

#include "common/text.h"
#include "deck/card_text_box.h"
#include "deck/deck_statistics.h"
#include "deck/messages.h"
#include "deck/sorting.h"
#include "screen/crunched.h"
#include "screen/mouse.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {

// Grid column g lies between entries g and g + 1, so the middle entry is the right edge of column
// 0 and the left edge of column 1. The values are the resting look that DrawMarkers puts back when
// the markers leave.
const std::array<MarkerCell, 3> MarkerCells = {{
    {2, 8, 0, 221},
    {31, 8, 0, 221},
    {42, 8, 0, 221},
}};

namespace {

constexpr uint8_t kSeparator = 221;     // "▌"
constexpr uint8_t kSeparatorAttr = 8;   // dark grey on black
constexpr uint8_t kMarkerLeft = 175;    // "»"
constexpr uint8_t kMarkerRight = 174;   // "«"
constexpr uint8_t kThumb = 254;         // "■"
constexpr uint8_t kThumbAttr = 0x78;    // dark grey on light grey
constexpr uint8_t kTrack = 177;         // "▒"
constexpr uint8_t kTrackAttr = 0x08;
constexpr uint8_t kEmblem = 157;
constexpr uint8_t kRightBar = 222;      // "▐"
constexpr int kScrollCol = 80;
constexpr int kScrollTop = 8;
constexpr int kScrollBottom = 33;
constexpr int kLabelRow = 47;
constexpr int kLabelColour = 9;

constexpr std::array<int, 4> kSeparatorCols = {45, 54, 62, 73};

// The cells of a grid line that a row fills (the marker cells and the scroll bar excepted).
struct Span {
  int first, last;
};
// The gaps between the spans are the marker cells 2, 31 and 42, the separators 45, 54, 62 and 73,
// and the scroll bar at 80. BlankLine relies on this to clear a line without wiping markers.
constexpr std::array<Span, 8> kLineSpans = {{
    {1, 1}, {3, 30}, {32, 41}, {43, 44}, {46, 53}, {55, 61}, {63, 72}, {74, 79}}};

// Indexed directly by the tag method 1 to 8; the empty first entry only fills index 0.
constexpr std::array<std::string_view, 9> kTagLabels = {
    "", "colr", "cmnt", "numb", "type", "cost", "prnt", "prra", "togl"};
constexpr std::array<int, 3> kSortLabelCols = {52, 59, 66};

// Writes one cell with the attribute byte as given.
void Put(Console& c, int col, int row, uint8_t ch, uint8_t attr) {
  const char text[1] = {static_cast<char>(ch)};
  WriteAt(c, col, row, std::string_view(text, 1), attr, 0);
}

void PutRun(Console& c, int col, int row, std::string_view text, uint8_t attr) {
  WriteAt(c, col, row, text, attr, 0);
}

// A 10-cell column whose every character takes its colour from the map; the
// cells after the text are spaces in attribute 0.
void PutEachColoured(Console& c, int col, int row, std::string_view text, const CharColourMap& map) {
  for (int i = 0; i < 10; ++i) {
    if (i < static_cast<int>(text.size())) {
      const auto ch = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
      Put(c, col + i, row, ch, map[ch]);
    } else {
      Put(c, col + i, row, ' ', 0);
    }
  }
}

// The attribute has the symbol's colour as background and its bright variant as foreground. For
// 'G', m is 2, giving 2 * 16 + 2 + 8 = 42 (0x2A), bright green on green. Digits and 'X' share
// colour 6, and any other character gets 5.
uint8_t ManaAttr(char symbol) {
  int m;
  switch (symbol) {
    case ' ': case 'B': m = 0; break;
    case 'G': m = 2; break;
    case 'R': m = 4; break;
    case 'U': m = 1; break;
    case 'W': m = 7; break;
    default: m = (symbol >= '0' && symbol <= '9') || symbol == 'X' ? 6 : 5; break;
  }
  return static_cast<uint8_t>(m * 16 + m + 8);
}

// Counts the cost without surrounding spaces, since this is the number of cells at the right end
// of the cost field that the bar must leave alone.
int CostLength(const DeckRow& row) { return static_cast<int>(TrimSpaces(row.Cost.view()).size()); }

// Adds add and subtracts remove (background colours) in cells first..last of a row.
void ShadeCells(Console& c, int row, int first, int last, int add, int remove) {
  // The attribute is changed by arithmetic, not by setting bits: with add 1 and remove 0, 0x08
  // becomes 0x18. Shading the same cells twice therefore adds the colour twice, and a sum above
  // the background bits would spill into the blink bit.
  const int delta = (add - remove) * 16;
  for (int col = first; col <= last; ++col) {
    const Cell& cell = c.video.cells[CellIndex(col, row)];
    Put(c, col, row, cell.ch, static_cast<uint8_t>(cell.attr + delta));
  }
}

void BlankLine(Console& c, int row) {
  for (const Span& span : kLineSpans)
    PutRun(c, span.first, row, Spaces(static_cast<size_t>(span.last - span.first + 1)), 0);
  for (int col : kSeparatorCols) Put(c, col, row, kSeparator, kSeparatorAttr);
}

bool RowOnGrid(int row) { return row >= kGridFirstRow && row <= kGridLastRow; }

// Takes the view by non-const reference because a mode without a frame of its own falls back to
// "?". RedrawView therefore calls this before DrawPanelData, which then sees the corrected mode.
void DrawPanelFrame(Console& c, const Settings& s, ViewState& v) {
  switch (v.PanelMode) {
    case '?':
      DrawCrunched(c, s.HelpPanel ? KeyHelpPanel : ColorExamplePanel, kPanelRow);
      return;
    case '#': case '%': case '$':
      DrawCrunched(c, TypeTablePanel, kPanelRow);
      return;
    case 'T':
      DrawCrunched(c, CardTextPanel, kPanelRow);
      return;
    default:
      // The mana information and the drawn hand do not survive a new frame;
      // the mode labels then light "?" again, so they never show a mode
      // that is gone.
      v.PanelMode = '?';
      DrawCrunched(c, KeyHelpPanel, kPanelRow);
      ShowPanelLabel(c, v.PanelMode);
      return;
  }
}

// Panel data of modes "#", "%" and "$": the type table of the deck statistics.
void FillTypeTablePanel(Console& c, const Settings& s, const CardTable& t, const ViewState& v) {
  ShowTypeTable(c, s, t, v.PanelMode);
}

void DrawPanelData(Console& c, const Settings& s, const CardTable& t, CardDatabase& db, ViewState& v) {
  switch (v.PanelMode) {
    case '#': case '%': case '$':
      FillTypeTablePanel(c, s, t, v);
      return;
    case 'T':
      // The card's rules text from TextBoxLine, which is only corrected for
      // the card's length; the NEW CARD... row has none.
      if (const int k = t.Rows[v.CurrentSlot].CardIndex; k != 0) ShowCardText(c, s, db, k, v.TextBoxLine);
      else BlankCardText(c);
      return;
    default:
      return;
  }
}

}  // namespace

// --- drawing ---

void DrawGridLine(Console& c, const Settings& s, const CardTable& t, int slot, int row) {
  // Valid slots run from 0 to DeckCount inclusive, as the movement functions allow the selection
  // to reach DeckCount itself.
  const DeckRow& r = t.Rows[slot];

  if (r.Tagged)
    Put(c, 1, row, s.TickChar, s.TickColour);
  else
    Put(c, 1, row, ' ', 0);

  const std::string_view name = t.Names[r.CardIndex].view();
  PutRun(c, 3, row, PadRight(name, 28), r.NameColour);
  // A remark in parentheses within the name is written a second time in the comment colour, over
  // the text just drawn. Without a closing parenthesis after the opening one, the name keeps its
  // single colour.
  if (size_t open = name.find('('); open != std::string_view::npos) {
    if (size_t close = name.find(')', open + 1); close != std::string_view::npos) {
      // Coloured where it stands: spaces after the "(" keep their cells.
      const std::string_view inside = name.substr(open + 1, close - open - 1);
      // With only spaces inside, find_first_not_of returns npos, and min limits the lead to the
      // length of the inside text; the trimmed text is then empty. For "Ab (  x)", open is 3 and
      // lead is 2, so x is drawn at column 3 + 3 + 1 + 2 = 9, where it already stood.
      const size_t lead = std::min(inside.find_first_not_of(' '), inside.size());
      const int col = 3 + static_cast<int>(open + 1 + lead);
      PutRun(c, col, row, TrimSpaces(inside), s.CommentColour);
    }
  }

  PutEachColoured(c, 32, row, r.Comment.view(), s.CommentMap);

  PutRun(c, 43, row, PadLeft(r.Count.view(), 2), s.CountColour);
  for (int col : kSeparatorCols) Put(c, col, row, kSeparator, kSeparatorAttr);
  PutRun(c, 46, row, PadRight(r.CardType.view(), 8), r.TypeColour);

  const std::string cost = PadLeft(r.Cost.view(), 7);
  // The cost is right-aligned in cells 55 to 61, and the padding in front gets attribute 0 because
  // ManaAttr would colour a space like 'B'. A cost of "2UU" has four filler cells, and its symbols
  // stand in 59 to 61.
  const size_t filler = 7 - r.Cost.size();
  for (size_t i = 0; i < 7; ++i)
    Put(c, 55 + static_cast<int>(i), row, static_cast<uint8_t>(cost[i]),
        i < filler ? 0 : ManaAttr(cost[i]));

  PutEachColoured(c, 63, row, r.Rarity.view(), s.RarityMap);

  const std::string value = PadLeft(r.Value.view(), 6);
  for (size_t i = 0; i < 6; ++i) {
    const char ch = value[i];
    Put(c, 74 + static_cast<int>(i), row, static_cast<uint8_t>(ch),
        ch == '$' || ch == '.' ? s.ValueSymbolColour : s.ValueDigitColour);
  }
}

namespace {

// The line of a visible slot, with the bar when it is the selected one; the
// mana symbols of the cost keep their own colours.
void DrawLineOfSlot(Console& c, const Settings& s, const CardTable& t, const ViewState& v, int slot) {
  const int row = ScreenRowOfSlot(slot, v.BottomSlot);
  // The line must be drawn afresh before it is shaded: this resets the attributes, so the bar
  // colour is added exactly once.
  DrawGridLine(c, s, t, slot, row);
  if (slot != v.CurrentSlot) return;
  ShadeBar(c, v.GridColumn, row, v.BarColour, 0);
  ShadeRest(c, row, v.BarColour, 0, CostLength(t.Rows[slot]));
}

}  // namespace

void DrawGridRows(Console& c, const Settings& s, const CardTable& t, const ViewState& v) {
  PointerHidden hidden(c);
  // The movement functions keep BottomSlot at kPageSlots or more, so the first visible slot is
  // never negative.
  const int first = v.BottomSlot - kPageSlots;
  // Slot DeckCount is the last one to draw. If it lies n slots above BottomSlot, drawing stops n
  // lines above the last grid row: DeckCount 40 with BottomSlot 43 leaves three lines to blank.
  const int lastLine = t.DeckCount < v.BottomSlot ? t.DeckCount - v.BottomSlot + kGridLastRow
                                                  : kGridLastRow;
  for (int row = kGridFirstRow; row <= lastLine; ++row) {
    DrawLineOfSlot(c, s, t, v, first + row - kGridFirstRow);
  }
  // Every line below the last row of the deck is blank.
  for (int row = std::max(lastLine + 1, kGridFirstRow); row <= kGridLastRow; ++row) BlankLine(c, row);
}

void ShadeBar(Console& c, int column, int row, int add, int remove) {
  if (column == 0)
    ShadeCells(c, row, 3, 30, add, remove);
  else
    ShadeCells(c, row, 32, 41, add, remove);
}

void ShadeRest(Console& c, int row, int add, int remove, int costLength) {
  // Shades from the first separator up to the cell before the cost symbols, then resumes at the
  // separator behind them. With a cost of three symbols these are cells 45 to 58 and 62 to 79, so
  // 59 to 61 keep their mana colours.
  ShadeCells(c, row, 45, 61 - costLength, add, remove);
  ShadeCells(c, row, 62, 79, add, remove);
}

void DrawMarkers(Console& c, const ViewState& v, bool blinking) {
  // The old line is worked out with the old BottomSlot, so the markers are erased where they were
  // really drawn even if the grid has scrolled since. Drawing grid lines does not clear them, as
  // those leave the marker cells alone.
  const int previousRow = ScreenRowOfSlot(v.PreviousCurrentSlot, v.PreviousBottomSlot);
  if (RowOnGrid(previousRow)) {
    for (int e = v.PreviousGridColumn; e <= v.PreviousGridColumn + 1; ++e) {
      const MarkerCell& m = MarkerCells[static_cast<size_t>(e)];
      Put(c, m.Col, previousRow, m.Glyph, static_cast<uint8_t>(m.Bg * 16 + m.Fg));
    }
  }
  // The new markers come after the erasing, because both positions can share a cell: a change of
  // column on the same line uses the middle cell in both.
  const int row = ScreenRowOfSlot(v.CurrentSlot, v.BottomSlot);
  if (!RowOnGrid(row)) return;
  // The glyph is the bright variant of the bar colour on the bar colour itself, with 0x80 for
  // blinking. BarColour 1 gives 0x19, or 0x99 when blinking.
  const auto attr = static_cast<uint8_t>(v.BarColour * 16 + v.BarColour + 8 + (blinking ? 0x80 : 0));
  Put(c, MarkerCells[static_cast<size_t>(v.GridColumn)].Col, row, kMarkerLeft, attr);
  Put(c, MarkerCells[static_cast<size_t>(v.GridColumn) + 1].Col, row, kMarkerRight, attr);
}

void DrawScrollBar(Console& c, int currentSlot, int deckCount) {
  const int thumb = ThumbRow(currentSlot, deckCount);
  for (int row = kScrollTop; row <= kScrollBottom; ++row) {
    if (row == thumb)
      Put(c, kScrollCol, row, kThumb, kThumbAttr);
    else
      Put(c, kScrollCol, row, kTrack, kTrackAttr);
  }
}

// --- movement ---

void LineUp(ViewState& v) {
  if (v.CurrentSlot <= 0) return;
  --v.CurrentSlot;
  // The window scrolls by one slot only when the selection has passed its top line; otherwise the
  // bar just moves within it.
  if (v.CurrentSlot < v.BottomSlot - kPageSlots) --v.BottomSlot;
}

void LineDown(ViewState& v, int deckCount) {
  if (v.CurrentSlot >= deckCount) return;
  ++v.CurrentSlot;
  if (v.CurrentSlot > v.BottomSlot) ++v.BottomSlot;
}

void PageUp(ViewState& v) {
  if (v.CurrentSlot <= 0) return;
  // Selection and window move by the same amount, so the bar stays on its screen line unless the
  // top of the deck is reached. A start at slot 3 with a larger page goes negative and ends at
  // slot 0 with the window at the top.
  v.CurrentSlot -= kPageSlots;
  v.BottomSlot -= kPageSlots;
  if (v.CurrentSlot < 0) {
    v.CurrentSlot = 0;
    v.BottomSlot = kPageSlots;
  }
  if (v.BottomSlot < kPageSlots) v.BottomSlot = kPageSlots;
}

void PageDown(ViewState& v, int deckCount) {
  if (v.CurrentSlot >= deckCount) return;
  v.CurrentSlot += kPageSlots;
  v.BottomSlot += kPageSlots;
  if (v.CurrentSlot > deckCount) {
    v.CurrentSlot = deckCount;
    // For a deck shorter than a page BottomSlot stays at kPageSlots, so that the window still
    // starts at slot 0 and the lines after the deck are blank.
    v.BottomSlot = deckCount > kPageSlots ? deckCount : kPageSlots;
  } else if (v.BottomSlot > deckCount && deckCount >= kPageSlots) {
    // The selection still fits but the window would run past the deck, so only the window is
    // pulled back and the bar ends up lower on the screen.
    v.BottomSlot = deckCount;
  }
}

void ToTop(ViewState& v) {
  if (v.CurrentSlot <= 0) return;
  v.CurrentSlot = 0;
  v.BottomSlot = kPageSlots;
}

void ToBottom(ViewState& v, int deckCount) {
  if (v.CurrentSlot >= deckCount) return;
  v.CurrentSlot = deckCount;
  v.BottomSlot = deckCount > kPageSlots ? deckCount : kPageSlots;
}

// With just two columns, next and previous are the same toggle.
void NextColumn(ViewState& v) { v.GridColumn = v.GridColumn == 0 ? 1 : 0; }
void PreviousColumn(ViewState& v) { v.GridColumn = v.GridColumn == 0 ? 1 : 0; }

// Puts the slot on the top line where possible. Near the end of the deck the window stops at
// deckCount and the slot stands lower, and within the first page the window starts at slot 0. The
// slot must lie between 0 and deckCount.
void RevealSlot(ViewState& v, int slot, int deckCount) {
  v.CurrentSlot = slot;
  v.BottomSlot = slot < kPageSlots ? kPageSlots : std::min(slot + kPageSlots, deckCount);
}

void FitViewToDeck(ViewState& v, int deckCount) {
  if (v.BottomSlot > deckCount) v.BottomSlot = deckCount;
  if (v.CurrentSlot > deckCount) v.CurrentSlot = deckCount;
  // Comes last because the first check may have lowered BottomSlot below a full page: with 5 cards
  // it becomes 5, and this line raises it to kPageSlots again.
  if (deckCount < kPageSlots) v.BottomSlot = kPageSlots;
}

// --- labels ---

void ShowDeckName(Console& c, std::string_view name) {
  // Clears all eight cells first, so that a shorter name leaves no letters of the previous one
  // behind.
  WriteAt(c, 35, 3, Spaces(8), kLabelColour, 0);
  WriteAt(c, 35, 3, name.substr(0, 8), kLabelColour, 0);  // a longer name would cover the buttons
}

void ShowPrintTarget(Console& c, bool printer) {
  WriteAt(c, 66, 3, printer ? "lpt" : "txt", kLabelColour, 0);
}

void ShowModifiedMark(Console& c, bool modified) {
  const int bg = modified ? 4 : 0;
  const char emblem[1] = {static_cast<char>(kEmblem)};
  const char bar[1] = {static_cast<char>(kRightBar)};
  WriteAt(c, 1, 3, std::string_view(emblem, 1), 2, bg);
  WriteAt(c, 2, 3, std::string_view(bar, 1), 15, bg);
}

void ShowPanelLabel(Console& c, char mode) {
  struct Label {
    char mode;
    int col;
    std::string_view text;
  };
  constexpr std::array<Label, 5> kLabels = {{
      {'?', 3, "?"}, {'#', 5, "#"}, {'%', 6, "%"}, {'$', 7, "$"}, {'T', 9, "TXT"}}};
  // All labels are written each time, which also dims the one lit before. A mode that is not in
  // the table leaves them all dim.
  for (const Label& l : kLabels) WriteAt(c, l.col, kLabelRow, l.text, l.mode == mode ? 9 : 8, 7);
}

void ShowTagLabel(Console& c, int method) {
  if (method < 1 || method > 8) return;
  WriteAt(c, 39, kLabelRow, kTagLabels[static_cast<size_t>(method)], kLabelColour, 0);
}

void ShowSortLabel(Console& c, int k, uint8_t key) {
  if (k < 1 || k > 3) return;
  const std::string_view label = SortLabel(key);
  // A key without a label leaves the text on screen as it was, as does a k outside 1 to 3.
  if (label.empty()) return;
  WriteAt(c, kSortLabelCols[static_cast<size_t>(k - 1)], kLabelRow, label, kLabelColour, 0);
}

// --- the end of a pass ---

void ShowDeckCounter(Console& c, const CardTable& t) {
  // Tagged cards take precedence: the counter shows the whole deck only while the tagged total is
  // zero.
  const uint32_t tagged = TaggedTotal(t, t.DeckCount);
  ShowCounter(c, tagged > 0 ? tagged : DeckTotal(t, t.DeckCount));
}

void ResortKeepingSelection(Console& c, const StatusSetup& status, CardTable& t, const Settings& s,
                            ViewState& v) {
  // The name is copied before the sort, because afterwards the old slot number may belong to
  // another card. The search by this name then finds the slot to select.
  const ShortString<28> selected = t.NameOfSlot(v.CurrentSlot);
  DrawGridRows(c, s, t, v);
  ShowStatus(c, status, kSortingNotice);
  SortDeck(t, s);
  ShowHint(c, status);
  RevealSlot(v, FindInDeck(t, t.DeckCount, selected.view(), 0), t.DeckCount);
}

void RedrawView(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                CardDatabase& db, ViewState& v, RedrawFlags& flags) {
  ShowModifiedMark(c, v.DeckModified);

  if (flags.Total) ShowDeckCounter(c, t);

  bool wholeGrid = flags.Grid;
  if (flags.Resort) {
    ResortKeepingSelection(c, status, t, s, v);
    wholeGrid = true;  // the rows have new places
  }

  // Comes after the sort, since a slot looked up earlier would no longer be right, and before the
  // comparisons below, so that the jump counts as a movement.
  if (flags.Jump && s.JumpToNewCard)
    RevealSlot(v, FindInDeck(t, t.DeckCount, flags.JumpName.view(), 0), t.DeckCount);

  const bool slotMoved = v.CurrentSlot != v.PreviousCurrentSlot;
  const bool columnMoved = v.GridColumn != v.PreviousGridColumn;
  // The bar moves in place only while both of its lines are rows of the deck on screen.
  const bool barInPlace = v.PreviousCurrentSlot <= t.DeckCount &&
                          RowOnGrid(ScreenRowOfSlot(v.PreviousCurrentSlot, v.BottomSlot)) &&
                          RowOnGrid(ScreenRowOfSlot(v.CurrentSlot, v.BottomSlot));
  if (v.BottomSlot != v.PreviousBottomSlot || wholeGrid || ((slotMoved || columnMoved) && !barInPlace)) {
    DrawGridRows(c, s, t, v);
    DrawMarkers(c, v, true);
    DrawScrollBar(c, v.CurrentSlot, t.DeckCount);
  } else if (slotMoved || columnMoved) {
    // The bar moves: the line it leaves is drawn without it, the line it
    // comes to with it, and no other line is touched. Drawing the lines
    // afresh gives the cells the shading would give, also should a command
    // have drawn one of them itself.
    PointerHidden hidden(c);
    // When only the column changed, both bars are on the same line, and drawing that line once
    // removes the old one and adds the new one.
    if (slotMoved) DrawLineOfSlot(c, s, t, v, v.PreviousCurrentSlot);
    DrawLineOfSlot(c, s, t, v, v.CurrentSlot);
    DrawMarkers(c, v, true);
    if (slotMoved) DrawScrollBar(c, v.CurrentSlot, t.DeckCount);
  }

  // The text panel shows the selected card, so a new selection refreshes it even if the command
  // did not ask for panel data.
  if (slotMoved && v.PanelMode == 'T') flags.PanelData = true;
  if (flags.PanelFrame) DrawPanelFrame(c, s, v);
  if (flags.PanelData) DrawPanelData(c, s, t, db, v);

  // From here the Previous fields match the screen again, and the cleared flags keep the next pass
  // from repeating this work.
  v.PreviousCurrentSlot = v.CurrentSlot;
  v.PreviousBottomSlot = v.BottomSlot;
  v.PreviousGridColumn = v.GridColumn;
  flags = RedrawFlags{};
  FlushKeyboard(c);
}

}  // namespace cv
