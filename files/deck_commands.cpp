/*
 * Carries out the deck's file commands: loading over, into or out of the current deck, saving it,
 * renaming it, and loading an already named deck. Paths are built from the deck values by
 * DeckFilePath, and file work runs inside AttemptFileOperation, so a failure comes back as a value
 * to report. Commands change the rows, deck values and view state, while LoadCommand leaves
 * sorting and redrawing to the flags. Card lines a load could not find wait in notFound until a
 * save has written them.
 */
#include "files/deck_commands.h"

#include "deck/grid_view.h"
#include "deck/messages.h"
#include "files/deck_file.h"
#include "files/deck_file_selector.h"
#include "files/file_notice.h"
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
    // With no rows there is nothing to append to or subtract from, so the load replaces without a
    // question.
    if (t.DeckCount == 0) break;
    uint8_t answer = ShowStatus(c, status, "?Load: append to current deck?");
    if (answer == kAnswerAbort) continue;
    if (answer == kAnswerYes) {
      mode = LoadMode::Append;
      break;
    }
    answer = ShowStatus(c, status, "?Load: subtract from current deck?");
    if (answer == kAnswerAbort) continue;
    if (answer == kAnswerYes) {
      mode = LoadMode::Subtract;
      break;
    }
    // Replace empties the deck: unsaved changes are not dropped without a word.
    if (!v.DeckModified) break;
    // Here No ends the command with the deck untouched, whereas an abort returns to the selector.
    answer = ShowStatus(c, status, kReplaceChangedQuestion, 7, kAccept);
    if (answer == kAnswerAbort) continue;
    if (answer == kAnswerYes) break;
    ShowHint(c, status);
    return;
  }
  // Works on a copy because an append or subtract must leave the current deck's name and extension
  // alone.
  DeckValues file = deck;
  file.name = chosen;
  file.extension = ".tek";
  const std::string path = DeckFilePath(file);
  // A file that cannot be read (it went, or may not be read) is a notice; the
  // deck stays as it was.
  const DeckValues before = deck;
  bool stopped = false;
  auto load = [&](std::vector<std::string>* notFound) {
    if (auto failed = AttemptFileOperation([&] { LoadDeck(c, status, s, t, db, path, mode, notFound, &stopped); })) {
      deck = before;
      ShowDeckName(c, deck.name);
      ShowCannot(c, status, "load", path, failed->fault);
      return false;
    }
    return true;
  };
  if (mode == LoadMode::Replace) {
    deck.name = chosen;
    ShowDeckName(c, deck.name);
    ShowStatus(c, status, kLoadingDeckNotice);
    deck.notFound.clear();
    if (!load(&deck.notFound)) return;
    // A complete replacement matches its file. A stopped one counts as changed and becomes
    // "noname", so that a later save does not aim at the file that was only partly read.
    v.DeckModified = stopped;
    if (stopped) {
      deck.name = "noname";
      ShowDeckName(c, deck.name);
      Notice(c, status, kLoadStoppedNotice);
    }
  } else {
    ShowStatus(c, status, mode == LoadMode::Append ? "XLoading and adding new data..."
                                                   : "XLoading and subtracting new data...");
    // Lines meant to be added are kept for the save; lines meant to be taken away are not.
    if (!load(mode == LoadMode::Append ? &deck.notFound : nullptr)) return;
    v.DeckModified = true;
  }
  // The old selection may lie beyond the end of a replaced or reduced deck, so the view restarts
  // at slot 0 with the lowest permitted BottomSlot.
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
  const std::string path = DeckFilePath(deck);
  if (!RoomToWrite(c, status, DeckFolder(deck), "save", path)) return;
  if (FileExists(path) &&
      ShowStatus(c, status, "?\".tek\" file exists: save anyway?", 7, kAccept) != kAnswerYes) {
    ShowHint(c, status);
    return;
  }
  ShowStatus(c, status, "XSaving \".tek\" deck to disk...");
  // A save that cannot be made keeps the old file, the deck and its changes.
  if (auto failed = AttemptFileOperation([&] { SaveDeck(s, t, path, deck.notFound); })) {
    ShowCannot(c, status, "save", path, failed->fault);
    return;
  }
  // Cleared only after a successful save; the failure return above keeps the lines for the next
  // attempt.
  deck.notFound.clear();  // the file holds them now
  v.DeckModified = false;
  ShowHint(c, status);
}

void FileNameCommand(Console& c, const StatusSetup& status, DeckValues& deck, InsertMode& insert) {
  ShowStatus(c, status, kFileNameHint);
  const std::string shown = deck.name.substr(0, 8);
  std::string text = shown;
  const bool escaped = EditLine(c, text, 255, 8, 34, 3, true, insert);
  // The comparison is with the eight characters shown, so a longer name survives an unchanged
  // edit: "dragonstorm" is offered as "dragonst" and stays whole. An emptied field is accepted,
  // and SaveCommand then refuses to save.
  if (!escaped && text != shown) deck.name = text;
  ShowDeckName(c, deck.name);
  ShowHint(c, status);
}

// A missing file is passed over silently, and a failed load keeps the deck's name. Without view
// state or flags here, selection and redraw requests are the caller's concern.
void LoadNamedDeck(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
                   CardDatabase& db, DeckValues& deck) {
  const std::string path = DeckFilePath(deck);
  if (!FileExists(path)) return;
  ShowStatus(c, status, kLoadingDeckNotice);
  bool stopped = false;
  if (auto failed = AttemptFileOperation(
          [&] { LoadDeck(c, status, s, t, db, path, LoadMode::Replace, &deck.notFound, &stopped); })) {
    ShowCannot(c, status, "load", path, failed->fault);
  } else if (stopped) {
    deck.name = "noname";
    ShowDeckName(c, deck.name);
    Notice(c, status, kLoadStoppedNotice);
  }
}

}  // namespace cv
