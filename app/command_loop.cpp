/*
 * Turns each key or click into one command on the shared Workspace, then repaints what that
 * command flagged. CommandLoop prepares the state once through StartCommandLoop and hands each key
 * code to RunCommand, which goes through Dispatch and ends with Redraw. Commands change rows, view
 * and settings directly, and set RedrawFlags to have the grid, the panel and the total painted in
 * that last step. Slot 0 is the NEW CARD row and the deck's own rows are 1 to DeckCount, so
 * commands that belong to the deck test the slot first. Setting w.quit ends the loop.
 */
#include "app/command_loop.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/button_table.h"
#include "app/pointer_to_key.h"
#include "app/report_commands.h"
#include "app/tag_find_commands.h"
#include "deck/card_entry.h"
#include "deck/draw_hand.h"
#include "deck/grid_view.h"
#include "deck/mana_info.h"
#include "deck/options_editor.h"
#include "deck/sort_menu.h"
#include "deck/sorting.h"
#include "files/deck_commands.h"
#include "platform/io_error.h"
#include "platform/system.h"
#include "screen/crunched.h"
#include "screen/effects.h"
#include "screen/mouse.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {

// Quit picks an entry with the literal 13, so a change in the number of prompts has to be made
// here, in the header's declaration and in that call.
const std::array<QuitPrompt, 13> QuitPrompts = {{
    {"?Blow this joint?", 0x84},
    {"?Nuke it?", 0x84},
    {"?Can't take the heat?", 0x84},
    {"?Quit without saving?", 0x84},
    {"?You want to GO TO \"DOS\"?", 0x84},
    {"?Enter a world of \"sight\" and \"sound\"...?", 0x84},
    {"?Back to the \"real\" world?", 0x84},
    {"?There is no life beyond \"CARDVAULT\", quit anyway?", 0x8C},
    {"?Give up?", 0x84},
    {"?Does the \"user\" live outside the net?", 0x84},
    {"?Lose 10 life and quit?", 0x84},
    {"?You choose \"DOS\" over CARDVAULT?", 0x86},
    {"?Inertial dampers off-line!  \"Abandon ship\"?", 0x8E},
}};

namespace {

// The same value as kHiddenCellKey in pointer_to_key.cpp, which a click in column 80 of row 50
// produces. If only one of the two changes, that click no longer reaches HiddenGag.
constexpr KeyCode kGagKey = 227;

void Hint(Workspace& w) { ShowHint(w.console, w.status); }

uint8_t Ask(Workspace& w, std::string_view question, int quoteColour = 7, int mode = kYesNo) {
  return ShowStatus(w.console, w.status, question, quoteColour, mode);
}

// Lets a command ask for a new sort only when the field it changed is one of the three sort keys.
bool SortKeyIs(const Workspace& w, uint8_t code) {
  const auto& k = w.settings.SortKeys;
  return std::find(k.begin(), k.end(), code) != k.end();
}

// The labels around the grid: deck name, sort keys, tag method, counter,
// print target and the corner mark.
void DrawLabels(Workspace& w, bool counterWithTagged) {
  Console& c = w.console;
  ShowDeckName(c, w.deck.name);
  for (int k = 1; k <= 3; ++k) ShowSortLabel(c, k, w.settings.SortKeys[static_cast<size_t>(k - 1)]);
  ShowTagLabel(c, w.tagMethod);
  if (counterWithTagged) ShowDeckCounter(c, w.cards);
  else ShowCounter(c, DeckTotal(w.cards, w.cards.DeckCount));
  ShowPrintTarget(c, w.settings.PrintToPrinter);
  ShowModifiedMark(c, w.view.DeckModified);
}

// After the options, the notes and the hidden gag: the main screen anew.
void RebuildMainScreen(Workspace& w) {
  // The stored screen has to come first, because the labels are written over it. The grid and the
  // panel are only flagged here; the Redraw at the end of RunCommand fills them in.
  DrawCrunched(w.console, MainScreen, 1);
  DrawLabels(w, false);
  ShowPanelLabel(w.console, w.view.PanelMode);  // the stored screen lights "?" whatever the mode
  RedrawFlags& f = w.flags;
  f.Grid = f.PanelData = f.PanelFrame = f.Total = true;
}

// --- the commands ---

void UntagAll(Workspace& w) {
  // Esc on an empty deck leaves at once, so it does not mark the deck as modified.
  if (w.cards.DeckCount < 1) return;
  for (int s = 1; s <= w.cards.DeckCount; ++s) w.cards.Rows[s].Tagged = false;
  w.view.DeckModified = true;
  w.flags.Grid = w.flags.Total = w.flags.PanelData = true;
}

void ToggleAllTags(Workspace& w) {
  for (int s = 1; s <= w.cards.DeckCount; ++s) w.cards.Rows[s].Tagged = !w.cards.Rows[s].Tagged;
  w.view.DeckModified = true;
  w.flags.Grid = w.flags.PanelData = w.flags.Total = true;
}

void Quit(Workspace& w) {
  // The answer starts as yes, so an unmodified or empty deck closes without a question. Quitting
  // only sets w.quit; the loop notices it after the current command has returned.
  uint8_t answer = kAnswerYes;
  if (w.view.DeckModified && w.cards.DeckCount != 0) {
    const QuitPrompt& q = QuitPrompts[static_cast<size_t>(Random(w.console.random, 13))];
    answer = Ask(w, q.text, q.quoteColour);
  }
  if (answer == kAnswerYes) {
    ShowStatus(w.console, w.status, "Closing down...");
    w.quit = true;
  } else {
    Hint(w);
  }
}

void ClearDeck(Workspace& w) {
  if (w.cards.DeckCount >= 1) {
    // The question is put only when there are unsaved changes. Any answer but yes leaves the deck,
    // its name and the view as they were.
    if (!w.view.DeckModified || Ask(w, "?Delete: ALL cards?") == kAnswerYes) {
      w.cards.DeckCount = 0;
      w.view.CurrentSlot = 0;
      // The grid shows 28 slots, on screen rows 7 to 34, so a bottom slot of 27 puts slot 0 on the
      // first row.
      w.view.BottomSlot = 27;
      ClearDeckRows(w.cards);
      w.deck.name = "noname";
      w.deck.notFound.clear();
      ShowDeckName(w.console, w.deck.name);
      w.view.DeckModified = false;
      w.flags.Grid = w.flags.PanelData = w.flags.Total = true;
    }
  } else {
    Notice(w, kNoCardsNotice);
    // Notice ends with the standing hint itself, so this path skips the Hint below.
    return;
  }
  Hint(w);
}

// Removes the row in slot s: the rows behind it move up one slot, each copied whole.
void RemoveRow(Workspace& w, int s) {
  CardTable& t = w.cards;
  // With five rows and s = 2, rows 3, 4 and 5 move to 2, 3 and 4 and the count becomes 4. For the
  // last row the loop does nothing and only the count drops. The slot must be between 1 and
  // DeckCount.
  for (int k = s; k < t.DeckCount; ++k) t.Rows[k] = t.Rows[k + 1];
  --t.DeckCount;
  w.view.DeckModified = true;
}

// The single delete, with its question when the option asks for it.
void DeleteCurrentRow(Workspace& w) {
  int s = w.view.CurrentSlot;
  const DeckRow& row = w.cards.Rows[s];
  if (w.settings.PromptOnDelete) {
    std::string q = "?Delete: \"" + w.cards.NameOfSlot(s).str() + "\"?";
    // The row reference is used only for the question, before RemoveRow moves other rows into this
    // slot. Any answer but yes keeps the row.
    if (Ask(w, q, row.NameColour, kAccept) != kAnswerYes) return;
  }
  RemoveRow(w, s);
}

// Every tagged row leaves the deck; the order of the others is kept.
void DeleteTaggedRows(Workspace& w) {
  CardTable& t = w.cards;
  int kept = 0;
  for (int s = 1; s <= t.DeckCount; ++s) {
    if (t.Rows[s].Tagged) continue;
    ++kept;
    // When kept is behind s, slot kept holds a tagged row, so the swap sends that row back and the
    // untagged one forward. With A, B tagged, C and D tagged, only C moves: the result is A, C, B,
    // D with kept = 2, and the new count cuts off B and D.
    if (kept != s) t.Rows.Swap(kept, s);
  }
  t.DeckCount = kept;
  w.view.DeckModified = true;
}

void Delete(Workspace& w) {
  CardTable& t = w.cards;
  int s = w.view.CurrentSlot;
  // The tag of the selected row decides the question. Untagged, just that row goes; tagged, yes
  // removes all tagged rows, no falls back to the selected row alone, and abort removes nothing.
  // On slot 0 or in an empty deck nothing is deleted.
  if (t.DeckCount >= 1 && s >= 1 && !t.Rows[s].Tagged) {
    DeleteCurrentRow(w);
    Hint(w);
  } else if (t.DeckCount >= 1 && s >= 1) {
    uint8_t answer = Ask(w, "?Delete: all tagged cards?");
    if (answer == kAnswerYes) {
      ShowStatus(w.console, w.status, "XDeleting tagged cards...");
      DeleteTaggedRows(w);
    } else if (answer == kAnswerNo) {
      DeleteCurrentRow(w);
    }
    Hint(w);
  }
  // The count may now be lower than the selected slot, so the view is fitted to the deck before
  // the grid is drawn.
  FitViewToDeck(w.view, t.DeckCount);
  w.flags.Grid = w.flags.PanelData = w.flags.Total = true;
}

void AppendAllCards(Workspace& w) {
  CardTable& t = w.cards;
  bool append = false;
  // An empty deck is filled without a question. Otherwise yes adds to the rows there are, no
  // replaces them and abort leaves before anything has changed.
  if (t.DeckCount != 0) {
    uint8_t answer = Ask(w, "?F5: append ALL cards?");
    if (answer == kAnswerAbort) {
      Hint(w);
      return;
    }
    append = answer == kAnswerYes;
  }
  ShowStatus(w.console, w.status, "XLoading data from \"cardvlt.cvx\"...");
  if (!append) {
    ClearDeckRows(t);
    t.DeckCount = 0;
  }
  const ShortString<2> newCount = t.NewCardRow().Count;
  // The first deck row of every card name, as FindInDeck would find it: the
  // rows added here only go behind the others.
  std::unordered_map<std::string_view, int> firstRow;
  if (append) firstRow = FirstSlotOfEachName(t);
  constexpr int kBlockRecords = 256;  // records read at once
  // The buffer never exceeds one block, is smaller for a small database, and still has one record
  // when the database is empty.
  std::vector<CardRecord> block(static_cast<size_t>(std::clamp<int>(t.DatabaseSize, 1, kBlockRecords)));
  DeckRow row;
  bool full = false;
  for (int first = 0; first < t.DatabaseSize && !full; first += kBlockRecords) {
    const int n = std::min(kBlockRecords, t.DatabaseSize - first);
    ReadCardRecords(w.database, first, n, block.data());
    for (int i = 0; i < n; ++i) {
      // Records are read from index 0 but cards are numbered from 1. With 600 cards the blocks
      // start at 0, 256 and 512, the last holds 88 records, and its final one gives k = 512 + 87 +
      // 1 = 600.
      const int k = first + i + 1;
      FillRowFromRecord(row, block[static_cast<size_t>(i)], k, w.settings);
      row.Count = newCount;
      if (w.settings.OnlyOwnComments) row.Comment = "";
      if (append) {
        const auto found = firstRow.find(t.Names[k].view());
        if (found != firstRow.end()) {
          DeckRow& had = t.Rows[found->second];
          // A name already in the deck gets no second row: its count grows instead and stops at
          // 99, so 98 and 4 give 99.
          int sum = std::min(99, CountNumber(had.Count) + CountNumber(newCount));
          had.Count = std::to_string(sum);
          continue;
        }
      }
      if (t.DeckCount >= t.CardCount && !AddTableEntry(t)) {  // never beyond the rows there are
        full = true;
        break;
      }
      ++t.DeckCount;
      t.Rows[t.DeckCount] = row;
      // The new row is entered in the map too, so a name that comes again later in the database
      // adds to this row. When the deck is replaced the map stays empty and each record gets a row
      // of its own.
      if (append) firstRow.emplace(t.Names[k].view(), t.DeckCount);
      ShowCounter(w.console, t.DeckCount);
    }
  }
  w.view.DeckModified = true;
  w.flags.Resort = w.flags.Grid = w.flags.Total = w.flags.PanelData = true;
  Hint(w);
}

void Options(Workspace& w) {
  Console& c = w.console;
  DrawCrunched(c, OptionsScreen, 1);
  ShowCounter(c, 0);
  ShowStatus(c, w.status, "(Space) to toggle, edit \"cardvlt.cfg\" to change permanently...");
  // A false result means that the colour list could not be used. The message is left in the
  // workspace and the run ends, so the main screen is not built again.
  if (!OptionsEditor(c, w.settings, w.status)) {
    w.missingFileMessage = MissingFileMessage("cmntcolr.lst");  // it vanished
    w.quit = true;
    return;
  }
  RebuildMainScreen(w);
  Hint(w);
}

void NextBarColour(Workspace& w) {
  // The colour runs from 0 to 7 and then starts again at 0.
  w.view.BarColour = static_cast<uint8_t>((w.view.BarColour + 1) % 8);
  w.flags.Grid = true;
}

void CommentEntry(Workspace& w) {
  Console& c = w.console;
  ShowStatus(c, w.status, "Enter a personal comment on the card here...");
  DeckRow& row = w.cards.Rows[w.view.CurrentSlot];
  // BottomSlot lies on screen row 34 and the slot 27 before it on row 7. Slot 30 with a bottom
  // slot of 40 gives 30 - 13 + 7 = 24, the reverse of the sum in PointerToKeyAt.
  int screenRow = w.view.CurrentSlot - (w.view.BottomSlot - 27) + 7;
  // The line editor works on a copy, so the old comment is still there to compare with, and an
  // edit that ends with the same text changes nothing.
  ShortString<10> text = row.Comment;
  // "|" is the deck file's separator: in a comment it would tag the card on the next load.
  EditLine(c, text, 10, 31, screenRow, false, w.insert, "|");
  if (text.view() != row.Comment.view()) {
    if (SortKeyIs(w, kSortComment)) w.flags.Resort = true;
    row.Comment = text.view();
    // Slot 0 is not part of the deck, so a comment typed there leaves the deck unmodified.
    if (w.view.CurrentSlot != 0) w.view.DeckModified = true;
  }
}

void Edit(Workspace& w) {
  if (w.view.GridColumn == 1) CommentEntry(w);
  else CardEntryCommand(w.console, w.status, w.settings, w.cards, w.database, w.view, w.flags, w.insert);
  w.flags.Grid = true;
  Hint(w);
}

void NewCard(Workspace& w) {
  w.view.CurrentSlot = 0;
  w.view.BottomSlot = 27;
  // Column 0 makes the Edit below open the card entry; with column 1 it would edit the comment.
  w.view.GridColumn = 0;
  DrawGridRows(w.console, w.settings, w.cards, w.view);
  // The markers leave the row that was selected; the screen now shows the
  // NEW CARD... row selected, so the redraw at the end starts from there.
  DrawMarkers(w.console, w.view, false);
  w.view.PreviousCurrentSlot = w.view.CurrentSlot;
  w.view.PreviousBottomSlot = w.view.BottomSlot;
  w.view.PreviousGridColumn = w.view.GridColumn;
  DrawScrollBar(w.console, w.view.CurrentSlot, w.cards.DeckCount);
  w.flags.PanelData = true;
  Edit(w);
}

void SetPanelMode(Workspace& w, char mode) {
  w.view.PanelMode = mode;
  ShowPanelLabel(w.console, mode);
  w.flags.PanelFrame = w.flags.PanelData = true;
}

void NextPanel(Workspace& w) {
  constexpr std::string_view kCycle = "?#%$T";
  size_t at = kCycle.find(w.view.PanelMode);
  // After "T" the index is (4 + 1) % 5 = 0, so the cycle returns to "?". The modes "M" and "D",
  // set by ManaInfo and Draw, are not in the cycle and lead to "?" as well.
  SetPanelMode(w, at == std::string_view::npos ? '?' : kCycle[(at + 1) % kCycle.size()]);
}

void PanelVariant(Workspace& w) {
  char mode = w.view.PanelMode;
  // Both statistics panels share one setting, so switching the variant in "#" also switches it in
  // "%". In modes other than these and "?" the key does nothing.
  if (mode == '#' || mode == '%') {
    w.settings.StatsByCost = !w.settings.StatsByCost;
    w.flags.PanelData = true;
  } else if (mode == '?') {
    w.settings.HelpPanel = !w.settings.HelpPanel;
    w.flags.PanelFrame = true;
  }
}

void ScrollText(Workspace& w, KeyCode key) {
  if (w.view.PanelMode != 'T') return;
  // The line stays between 1 and 9: single steps stop at the ends and the two jumps go straight to
  // them. The panel is redrawn only when the line has really moved.
  int16_t& line = w.view.TextBoxLine;
  int16_t before = line;
  switch (key) {
    case 'z':
    case 'y': if (line < 9) ++line; break;
    case 'x': line = 9; break;
    case 'a': if (line >= 2) --line; break;
    case 's': line = 1; break;
    default: break;
  }
  if (line != before) w.flags.PanelData = true;
}

void ChangeCounts(Workspace& w, KeyCode key) {
  CardTable& t = w.cards;
  int current = w.view.CurrentSlot;
  // With the link option on, a change on a tagged row applies to every tagged row. On an untagged
  // row or on slot 0 only that row changes.
  bool linked = current >= 1 && t.Rows[current].Tagged && w.settings.TaggedCountLink;
  auto change = [&](DeckRow& row) {
    int n = CountNumber(row.Count);
    int next = n;
    // Plus stops at 99 and minus at 0, while a digit replaces the whole count: "7" on a count of
    // 12 gives 7, not 127.
    if (key == '+' || key == '=') next = n < 99 ? n + 1 : n;
    else if (key == '-') next = n >= 1 ? n - 1 : n;
    else next = key - '0';
    // A digit counts as a change even when it equals the old count, whereas plus at 99 or minus at
    // 0 leaves the flags alone.
    bool changed = next != n || (key >= '0' && key <= '9');
    if (!changed) return;
    row.Count = std::to_string(next);
    w.flags.Total = w.flags.PanelData = true;
    if (SortKeyIs(w, kSortCount)) w.flags.Resort = true;
    if (current != 0) w.view.DeckModified = true;
  };
  if (linked) {
    for (int s = 1; s <= t.DeckCount; ++s)
      if (t.Rows[s].Tagged) change(t.Rows[s]);
  } else {
    change(t.Rows[current]);
  }
  w.flags.Grid = true;
}

void TagAndMoveDown(Workspace& w) {
  if (w.view.CurrentSlot >= 1) {
    DeckRow& row = w.cards.Rows[w.view.CurrentSlot];
    row.Tagged = !row.Tagged;
    LineDown(w.view, w.cards.DeckCount);
    // Slot 0 cannot be tagged, so only a deck row reaches this point. The selection moves on after
    // the flip, so repeated presses work down the deck.
    w.view.DeckModified = true;
    w.flags.Grid = true;
  }
  w.flags.PanelData = w.flags.Total = true;
}

void ShowMemory(Workspace& w) {
  Notice(w, "&Mem avail: " + std::to_string(MemAvail()));
}

// MANA: the mana information in the lower panel.
void ManaInfo(Workspace& w) {
  // The test is on the total of the counts, not on the number of rows, so a deck whose counts are
  // all zero gets the notice too.
  if (DeckTotal(w.cards, w.cards.DeckCount) == 0) {
    Notice(w, kNoCardsNotice);
    return;
  }
  DrawCrunched(w.console, ManaInfoPanel, kPanelRow);
  ShowManaInfo(w.console, w.status, w.settings, w.cards, w.database);
  w.view.PanelMode = 'M';
  // The panel has just been drawn here, so only the total is flagged.
  w.flags.Total = true;
}

// DRAW: a test hand of sixteen in the lower panel. The mode is "D" also
// after a refused draw (too many copies); the panel then keeps what it
// showed until a new panel is chosen.
void Draw(Workspace& w) {
  if (DeckTotal(w.cards, w.cards.DeckCount) == 0) {
    Notice(w, kNoCardsNotice);
    return;
  }
  DrawHand(w.console, w.status, w.settings, w.cards, w.view);
  w.view.PanelMode = 'D';
  if (SortKeyIs(w, kSortCount)) w.flags.Resort = true;
  w.flags.Grid = w.flags.Total = w.flags.PanelData = true;
}

void SortMenu(Workspace& w, int k) {
  // The menu gets a reference into the settings, so a choice is stored in place. k runs from 1 to
  // 3 and the array from 0.
  uint8_t& key = w.settings.SortKeys[static_cast<size_t>(k - 1)];
  if (SortMethodMenu(w.console, w.status, key)) {
    ShowSortLabel(w.console, k, key);
    w.flags.Resort = w.flags.Grid = true;
  }
  // Set even when the menu was left without a choice, so that the lower panel is drawn again
  // either way.
  w.flags.PanelData = w.flags.PanelFrame = true;
}

// The hidden gag: a pretend log-in to "The Net", a rain of characters and
// four lines over moving colour bars. It checks nothing and changes nothing.
void HiddenGag(Workspace& w) {
  Console& c = w.console;
  WriteAt(c, 10, 50, std::string(69, ' '), 0, 0);  // the message field, empty for the prompt
  WriteAt(c, 10, 50, "Enter password:", 15, 0);
  // The echo starts in the cell right behind the prompt's colon.
  constexpr int kEchoCol = 25;
  SetCursorPosition(c, kEchoCol, 50);
  SetCursorShape(c, kCursorShapeUnderline);
  // Takes at most eight keys and Enter ends it sooner. The keys are not kept, and each shows the
  // same mark, in columns 25 to 32.
  for (int typed = 0; typed < 8; ++typed) {
    if (ReadKeyCode(c) == kKeyEnter) break;
    WriteAt(c, kEchoCol + typed, 50, "\xFE", 9, 0);
    SetCursorPosition(c, kEchoCol + 1 + typed, 50);
  }
  SetCursorShape(c, kCursorShapeHidden);
  WriteAt(c, 10, 50, "Initiating SLIP/IP connection...", 0x0C, 0x08);
  Delay(c, 2000);

  SeedRandomFromClock(c);
  // Each burst fills the whole screen ten times. The second keeps to one attribute and a smaller
  // range of characters; the first and third also vary the attribute.
  for (int burst = 1; burst <= 3; ++burst) {
    for (int frame = 0; frame < 10; ++frame) {
      for (Cell& cell : c.video.cells) {
        if (burst == 2) {
          cell.ch = static_cast<uint8_t>(33 + Random(c.random, 70));
          cell.attr = 7;
        } else {
          cell.ch = static_cast<uint8_t>(33 + Random(c.random, 200));
          cell.attr = static_cast<uint8_t>(burst == 1 ? Random(c.random, 255) : Random(c.random, 15));
        }
      }
      Delay(c, 90);
    }
  }
  // Keys pressed during the rain are dropped here, and again after each line below, so they do not
  // run as commands afterwards.
  FlushKeyboard(c);
  struct GagLine {
    int col, row;
    std::string_view text;
  };
  constexpr GagLine kLines[] = {
      {10, 12, "Heh heh... don't mess with \"The Net\"..."},
      {15, 14, "Your deck has been uploaded to the mainframe. Just kidding."},
      {20, 16, "What?  You want back...?"},
      {25, 18, "Ta..."},
  };
  for (const GagLine& line : kLines) {
    WriteAt(c, line.col, line.row, line.text, 4, 0);
    RasterBars(c);
    FlushKeyboard(c);
  }
  RebuildMainScreen(w);
  Hint(w);
}

// Commands whose button steadies the markers while they run.
bool SteadyMarkers(KeyCode key) {
  // A key added to Dispatch keeps its markers blinking during the command unless it is listed here
  // too.
  switch (key) {
    case AltKey('q'): case AltKey('f'): case AltKey('l'): case AltKey('s'): case AltKey('p'):
    case AltKey('c'): case kKeyDel: case AltKey('m'): case AltKey('i'): case AltKey('b'):
    case kKeyAlt1: case kKeyAlt2: case kKeyAlt3: case kKeyF5: case kKeyF7: case kKeyEnter:
    case kKeyIns: case kGagKey:
      return true;
    default:
      return false;
  }
}

void DrawSelectionMarkers(Workspace& w, bool blinking) { DrawMarkers(w.console, w.view, blinking); }

void Dispatch(Workspace& w, KeyCode key) {
  ViewState& v = w.view;
  int32_t deckCount = w.cards.DeckCount;
  // Letters are told apart by case: "M" shows the memory, while "s" scrolls and Alt with s saves.
  // Key 0, from a click that means no key, ends in the default case.
  switch (key) {
    case kKeyEsc: UntagAll(w); break;
    case AltKey('q'): Quit(w); break;
    case kKeyPgUp: PageUp(v); break;
    case kKeyPgDn: PageDown(v, deckCount); break;
    case kKeyRight: NextColumn(v); break;
    case kKeyLeft: PreviousColumn(v); break;
    case kKeyUp: LineUp(v); break;
    case kKeyDown: LineDown(v, deckCount); break;
    case kKeyHome: ToTop(v); break;
    case kKeyEnd: ToBottom(v, deckCount); break;
    case AltKey('t'):
      w.settings.PrintToPrinter = !w.settings.PrintToPrinter;
      ShowPrintTarget(w.console, w.settings.PrintToPrinter);
      break;
    case AltKey('c'): ClearDeck(w); break;
    case AltKey('p'): PrintCommand(w); break;
    case kKeyF7: ExchangeFileCommand(w); break;
    case AltKey('n'):
      // False means that the notes screen was never drawn, so the main screen is still in place
      // and needs no rebuilding.
      if (NotesCommand(w)) {
        RebuildMainScreen(w);
        Hint(w);
      }
      break;
    case AltKey('l'):
      LoadCommand(w.console, w.status, w.settings, w.cards, w.database, w.view, w.flags, w.deck);
      break;
    case AltKey('s'): SaveCommand(w.console, w.status, w.settings, w.cards, w.view, w.deck); break;
    case AltKey('f'): FileNameCommand(w.console, w.status, w.deck, w.insert); break;
    case kKeyDel: Delete(w); break;
    case AltKey('o'): ToggleAllTags(w); break;
    case AltKey('m'): ManaInfo(w); break;
    case AltKey('d'): Draw(w); break;
    case AltKey('g'): TagByCurrentMethod(w); break;
    case AltKey('b'): ChooseTagMethod(w); break;
    case AltKey('i'): FindCommand(w); break;
    case kKeyAlt1: SortMenu(w, 1); break;
    case kKeyAlt2: SortMenu(w, 2); break;
    case kKeyAlt3: SortMenu(w, 3); break;
    case kKeyF1: Options(w); break;
    case kKeyF5: AppendAllCards(w); break;
    case kKeyF6: NextBarColour(w); break;
    case kKeyEnter: Edit(w); break;
    case kKeyIns: NewCard(w); break;
    case kKeyTab: NextPanel(w); break;
    case '?': case '#': case '%': case '$': SetPanelMode(w, static_cast<char>(key)); break;
    case 'T': case 't': SetPanelMode(w, 'T'); break;
    case kKeyShiftTab: PanelVariant(w); break;
    case 'z': case 'y': case 'x': case 'a': case 's': ScrollText(w, key); break;
    case '+': case '=': case '-': case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': ChangeCounts(w, key); break;
    case kKeySpace: TagAndMoveDown(w); break;
    case 'M': ShowMemory(w); break;
    case kGagKey: HiddenGag(w); break;
    default: break;  // keys without a command do nothing
  }
}

void Redraw(Workspace& w) {
  RedrawView(w.console, w.status, w.settings, w.cards, w.database, w.view, w.flags);
}

}  // namespace

void Notice(Workspace& w, std::string_view text) { Notice(w.console, w.status, text); }

void LoadCommandLineDeck(Workspace& w) {
  LoadNamedDeck(w.console, w.status, w.settings, w.cards, w.database, w.deck);
}

void StartCommandLoop(Workspace& w) {
  ViewState& v = w.view;
  // The bar colour is the one part of the view that outlives the reset.
  uint8_t bar = v.BarColour;
  v = ViewState{};
  v.BarColour = bar;
  w.tagMethod = 1;
  w.flags = RedrawFlags{};
  w.quit = false;
  if (w.deck.name.empty()) w.deck.name = "noname";
  DrawLabels(w, true);
  if (w.cards.DeckCount >= 2) {
    ShowStatus(w.console, w.status, "XSorting...");
    // The sort has to come before the grid is drawn, as the rows are shown in slot order. Fewer
    // than two rows need none.
    SortDeck(w.cards, w.settings);
  }
  DrawGridRows(w.console, w.settings, w.cards, v);
  DrawSelectionMarkers(w, true);
  DrawScrollBar(w.console, v.CurrentSlot, w.cards.DeckCount);
  Hint(w);
}

void RunCommand(Workspace& w, KeyCode key) {
  // Asked once, so the markers that are steadied before the command are the ones set blinking
  // after it. When quitting they stay steady.
  bool steady = SteadyMarkers(key);
  if (steady) DrawSelectionMarkers(w, false);
  Dispatch(w, key);
  if (steady && !w.quit) DrawSelectionMarkers(w, true);
  // Runs after every command, including key 0, because a click may have moved the selection
  // without giving a key.
  Redraw(w);
}

void CommandLoop(Workspace& w) {
  Console& c = w.console;
  StartCommandLoop(w);
  while (!w.quit) {
    // PointerToKey writes the key only when the click means one, so without this reset value a
    // plain selection click would leave it undefined.
    KeyCode key = 0;
    WaitForInput(c);
    // Esc at the terminal's size message ends the run here, between commands.
    if (QuitAsked(c)) break;
    if (KeyPressed(c)) {
      key = ReadKeyCode(c);
      if (std::optional<ButtonEntry> b = ButtonOfKey(key)) AnimateButton(c, b->Col, b->Row, b->Width, false);
    } else {
      PointerToKey(c, w.status.shifts, key, w.cards.DeckCount, w.view.GridColumn, w.view.CurrentSlot,
                   w.view.BottomSlot);
      // Looked up after the translation, so a click on a button animates the same entry as its key
      // does. For other clicks the wait for the release happens here, since PointerToKey does not
      // wait.
      if (std::optional<ButtonEntry> b = ButtonOfKey(key)) AnimateButton(c, b->Col, b->Row, b->Width, true);
      else WaitButtonsReleased(c);
    }
    RunCommand(w, key);
  }
}

}  // namespace cv
