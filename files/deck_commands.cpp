#include "files/deck_commands.h"

#include "deck/grid_view.h"
#include "deck/messages.h"
#include "files/deck_file.h"
#include "files/deck_file_selector.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace cv {

std::string DeckFolder(const DeckValues& d) { return d.directory.empty() ? "." : d.directory; }

std::string DeckFilePath(const DeckValues& d) {
  return CaseMatchedPath(DeckFolder(d), Cp437ToUtf8(d.name + d.extension));
}

void LoadCommand(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                 CardDatabase& db, ViewState& v, RedrawFlags& flags, DeckValues& deck) {
  flags.PanelFrame = flags.PanelData = true;  // the selector covers the lower panel
  std::string chosen;
  LoadMode mode = LoadMode::Replace;
  for (;;) {
    chosen = deck.name;
    if (!DeckFileSelector(c, status, DeckFolder(deck), chosen)) {
      ShowHint(c, status);  // the selector's help text goes with it
      return;
    }
    mode = LoadMode::Replace;
    if (t.DeckCount == 0) break;
    uint8_t answer = ShowStatus(c, status, "?Load: append to current deck?");
    if (answer == kAnswerAbort) continue;
    if (answer == kAnswerYes) {
      mode = LoadMode::Append;
      break;
    }
    answer = ShowStatus(c, status, "?Load: subtract from current deck?");
    if (answer == kAnswerAbort) continue;
    if (answer == kAnswerYes) mode = LoadMode::Subtract;
    break;
  }
  DeckValues file = deck;
  file.name = chosen;
  file.extension = ".tek";
  const std::string path = DeckFilePath(file);
  if (mode == LoadMode::Replace) {
    deck.name = chosen;
    ShowDeckName(c, deck.name);
    ShowStatus(c, status, kLoadingDeckNotice);
    deck.notFound.clear();
    LoadDeck(c, status, s, t, db, path, mode, &deck.notFound);
    v.DeckModified = false;
  } else {
    ShowStatus(c, status, mode == LoadMode::Append ? "XLoading and adding new data..."
                                                   : "XLoading and subtracting new data...");
    // Lines meant to be added are kept for the save; lines meant to be taken away are not.
    LoadDeck(c, status, s, t, db, path, mode, mode == LoadMode::Append ? &deck.notFound : nullptr);
    v.DeckModified = true;
  }
  v.CurrentSlot = 0;
  v.BottomSlot = 27;
  flags.Resort = flags.Grid = flags.Total = true;
  ShowHint(c, status);
}

void SaveCommand(Console& c, const StatusSetup& status, const Settings& s, const CardTable& t,
                 ViewState& v, DeckValues& deck) {
  if (deck.name.empty() || t.DeckCount == 0) {
    Notice(c, status, kNoCardsNotice);
    return;
  }
  // The free space that counts is that of the folder the deck goes to.
  if (DiskFree(DeckFolder(deck)) <= kMinFreeBytes) {
    Notice(c, status, kLowDiskNotice);
    return;
  }
  const std::string path = DeckFilePath(deck);
  if (FileExists(path) &&
      ShowStatus(c, status, "?\".tek\" file exists: save anyway?", 7, kAccept) != kAnswerYes) {
    ShowHint(c, status);
    return;
  }
  ShowStatus(c, status, "XSaving \".tek\" deck to disk...");
  SaveDeck(s, t, path, deck.notFound);
  deck.notFound.clear();  // the file holds them now
  v.DeckModified = false;
  ShowHint(c, status);
}

void FileNameCommand(Console& c, const StatusSetup& status, DeckValues& deck, InsertMode& insert) {
  ShowStatus(c, status, kFileNameHint);
  const std::string shown = deck.name.substr(0, 8);
  std::string text = shown;
  const bool escaped = EditLine(c, text, 255, 8, 34, 3, true, insert);
  if (!escaped && text != shown) deck.name = text;
  ShowDeckName(c, deck.name);
  ShowHint(c, status);
}

void LoadNamedDeck(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                   CardDatabase& db, DeckValues& deck) {
  const std::string path = DeckFilePath(deck);
  if (!FileExists(path)) return;
  ShowStatus(c, status, kLoadingDeckNotice);
  LoadDeck(c, status, s, t, db, path, LoadMode::Replace, &deck.notFound);
}

}  // namespace cv
