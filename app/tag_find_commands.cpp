#include "app/tag_find_commands.h"

#include <vector>

#include "deck/find.h"
#include "deck/grid_view.h"
#include "deck/messages.h"
#include "deck/tag_menu.h"
#include "deck/tagging.h"

namespace cv {

void TagByCurrentMethod(Workspace& w) {
  if (TagByMethod(w.cards, w.settings, w.tagMethod, w.view.CurrentSlot)) {
    w.view.DeckModified = true;
    w.flags.Grid = w.flags.PanelData = true;
  }
  w.flags.Total = true;
}

void ChooseTagMethod(Workspace& w) {
  TagMethodMenu(w.console, w.status, w.tagMethod);
  ShowTagLabel(w.console, w.tagMethod);
  ShowHint(w.console, w.status);
  w.flags.PanelData = w.flags.PanelFrame = true;
}

namespace {

std::vector<bool> TagsOf(const CardTable& t) {
  std::vector<bool> tags;
  for (int s = 1; s <= t.DeckCount; ++s) tags.push_back(t.Rows[s].Tagged);
  return tags;
}

}  // namespace

void FindCommand(Workspace& w) {
  const std::vector<bool> tagsBefore = TagsOf(w.cards);
  if (FindCards(w.console, w.status, w.settings, w.cards, w.database)) {
    w.flags.Resort = true;
    w.view.DeckModified = true;
  } else if (TagsOf(w.cards) != tagsBefore) {
    // A find in the deck only tags rows, but the tags are saved with the
    // deck: unmarked, they would be lost at a quit without its question.
    w.view.DeckModified = true;
  }
  ShowHint(w.console, w.status);
  RedrawFlags& f = w.flags;
  f.Grid = f.PanelData = f.PanelFrame = f.Total = true;
}

}  // namespace cv
