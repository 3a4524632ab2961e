/*
 * Runs the entry of a card name on the current grid row. The edited text goes through EnterCard,
 * which fills the row; the result then stays there, becomes a new deck row, or is merged into a
 * row that already holds the card. The redraw flags tell the caller what to refresh afterwards.
 */
#include "deck/card_entry.h"

#include <algorithm>
#include <string>

#include "deck/card_lookup.h"
#include "deck/grid_view.h"
#include "deck/messages.h"
#include "deck/sorting.h"

namespace cv {
namespace {

bool SortedByCount(const Settings& s) {
  return std::find(s.SortKeys.begin(), s.SortKeys.end(), kSortCount) != s.SortKeys.end();
}

}  // namespace

void CardEntryCommand(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                      CardDatabase& db, ViewState& v, RedrawFlags& flags, InsertMode& insert) {
  const int slot = v.CurrentSlot;
  ShowStatus(c, status, kCardEntryHint);
  DeckRow& row = t.Rows[slot];
  std::string text = slot == 0 ? std::string() : t.NameOfSlot(slot).str();
  // Taken before EnterCard changes the row: it restores the row on refusal and supplies the
  // earlier count and comment.
  const DeckRow copy = row;

  if (EditLine(c, text, 255, 28, 2, ScreenRowOfSlot(slot, v.BottomSlot), false, insert)) return;
  if (!EnterCard(c, status, t, db, s, text, row)) {
    row = copy;
    return;
  }

  const std::string name = t.NameOfSlot(slot).str();
  int dup = FindInDeck(t, t.DeckCount, name, slot);
  bool secondRow = false;
  if (dup > 0 && s.PromptOnDuplicate) {
    std::string question = "?\"" + name + "\" exists: duplicate?";
    if (ShowStatus(c, status, question, row.NameColour, kYesNo) == kAnswerYes) {
      if (!AddTableEntry(t)) {  // the tables are full: the card is refused
        row = copy;
        Notice(c, status, kTableFullNotice);
        return;
      }
      secondRow = true;
      // Clearing dup sends the confirmed duplicate down the new-row branch instead of the merge.
      dup = 0;
    }
  }

  if (dup > 0) {
    // Merge: the copies join the card's first other row.
    DeckRow& target = t.Rows[dup];
    // Uses the count from before the entry and stops at 99: 60 and 50 give 99.
    int sum = std::min(99, CountNumber(target.Count) + CountNumber(copy.Count));
    target.Count = std::to_string(std::max(sum, 0));
    row = copy;
    // A merge changes only a count, so the order can shift only when count is a sort key.
    if (SortedByCount(s)) flags.Resort = true;
  } else {
    if (!copy.Comment.empty() || s.OnlyOwnComments) row.Comment = copy.Comment;
    if (slot == 0 || secondRow) {
      if (t.DeckCount >= t.CardCount) {  // never beyond the rows there are
        row = copy;
        Notice(c, status, kTableFullNotice);
        return;
      }
      // Raised first, because rows count from 1 and the new DeckCount is the index of the added
      // row.
      ++t.DeckCount;
      t.Rows[t.DeckCount] = row;
      row = copy;  // the NEW CARD... row stays as it was
    }
    flags.Resort = true;
  }
  v.DeckModified = true;
  flags.Grid = true;
  flags.Jump = true;
  flags.JumpName = name;
}

}  // namespace cv
