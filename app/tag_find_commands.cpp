#include "app/tag_find_commands.h"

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

void FindCommand(Workspace& w) {
  if (FindCards(w.console, w.status, w.settings, w.cards, w.database)) {
    w.flags.Resort = true;
    w.view.DeckModified = true;
  }
  ShowHint(w.console, w.status);
  RedrawFlags& f = w.flags;
  f.Grid = f.PanelData = f.PanelFrame = f.Total = true;
}

}  // namespace cv
