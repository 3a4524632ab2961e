#pragma once
// The grid view of the main screen: one deck row a line on screen rows 7-34,
// the selection bar and its markers, the scroll bar in column 80, the small
// labels around the grid, the moves of the selection, and RedrawView, the
// one redraw at the end of every command-loop pass.
//
// Slot s is shown on screen row s - (BottomSlot - 27) + 7 while it lies
// between BottomSlot - 27 and BottomSlot.
#include <array>
#include <cstdint>
#include <string_view>

#include "deck/card_table.h"
#include "deck/settings.h"
#include "deck/view_state.h"
#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

constexpr int kGridFirstRow = 7;
constexpr int kGridLastRow = 34;
constexpr int kGridLines = 28;
constexpr int kPageSlots = 27;  // a page move, and the lowest BottomSlot

// The cells that frame the selected cell: the markers of grid column c
// stand in the cells of entries c and c + 1; removing a marker writes the
// entry's glyph back in its colours.
struct MarkerCell {
  int Col;
  uint8_t Fg;
  uint8_t Bg;
  uint8_t Glyph;
};
extern const std::array<MarkerCell, 3> MarkerCells;

// The screen row of a slot for a bottom slot (valid while it is visible).
constexpr int ScreenRowOfSlot(int slot, int bottom) { return slot - (bottom - kPageSlots) + kGridFirstRow; }

// --- drawing ---

// One grid line: the row of the slot on the screen row, every column in its
// own colours (the marker cells 2, 31 and 42 and the scroll bar stay).
void DrawGridLine(Console& c, const Settings& s, const CardTable& t, int slot, int row);
// All 28 grid lines, the bar on the selected line; lines below the last row blank.
void DrawGridRows(Console& c, const Settings& s, const CardTable& t, const ViewState& v);
// Adds add and subtracts remove (background colours) in the Name cells
// (column 0: columns 3-30) or the Comment cells (column 1: columns 32-41).
void ShadeBar(Console& c, int column, int row, int add, int remove);
// The same for columns 45 .. 61 - costLength and 62-79, so that the mana
// symbols of the cost keep their own colours.
void ShadeRest(Console& c, int row, int add, int remove, int costLength);
// Restores the previous markers, then draws "»" and "«" around the cell of
// the current slot and column, blinking when asked.
void DrawMarkers(Console& c, const ViewState& v, bool blinking);
// The thumb of the scroll bar for the selected slot.
void DrawScrollBar(Console& c, int currentSlot, int deckCount);

// --- movement (the slot stays in 0..deckCount, BottomSlot never below 27) ---

void LineUp(ViewState& v);
void LineDown(ViewState& v, int deckCount);
void PageUp(ViewState& v);
void PageDown(ViewState& v, int deckCount);
void ToTop(ViewState& v);
void ToBottom(ViewState& v, int deckCount);
void NextColumn(ViewState& v);
void PreviousColumn(ViewState& v);
// Selects the slot and scrolls so that it is shown, on the first grid line
// unless the deck ends sooner.
void RevealSlot(ViewState& v, int slot, int deckCount);
// Brings the view back into the deck after it shrank.
void FitViewToDeck(ViewState& v, int deckCount);

// --- labels ---

// The deck name in the box on the FILE button (row 3 from column 35), its
// first 8 characters.
void ShowDeckName(Console& c, std::string_view name);
// "lpt" or "txt" in the box on the TO button.
void ShowPrintTarget(Console& c, bool printer);
// The corner mark, on red while the deck differs from its file.
void ShowModifiedMark(Console& c, bool modified);
// The panel-mode button's labels, the current mode's light.
void ShowPanelLabel(Console& c, char mode);
// The tag method in the box on the BY button (methods 1..8).
void ShowTagLabel(Console& c, int method);
// Sort key k (1..3) in its box on the SORT buttons (codes 1..8).
void ShowSortLabel(Console& c, int k, uint8_t key);
// The status-line counter: the tagged copies when there are any, else all copies.
void ShowDeckCounter(Console& c, const CardTable& t);

// --- the end of a pass ---

constexpr const char* kSortingNotice = "XSorting...";

// The re-sort that keeps the selection: remembers the card in CurrentSlot,
// draws the grid, shows "XSorting...", sorts, shows the standing hint again
// and selects the first row of the remembered card (slot 0 when it is gone).
void ResortKeepingSelection(Console& c, const StatusSetup& status, CardTable& t, const Settings& s,
                            ViewState& v);

// Serves the flags in their order (modified mark, counter, re-sort, jump,
// grid or bar, panel frame, panel data), clears them, remembers the view
// state as the previous one and discards typed-ahead keys.
void RedrawView(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                CardDatabase& db, ViewState& v, RedrawFlags& flags);

}  // namespace cv
