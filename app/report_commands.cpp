#include "app/report_commands.h"

#include "deck/messages.h"
#include "files/deck_commands.h"
#include "files/deck_notes.h"
#include "files/exchange_file.h"
#include "files/output_name.h"
#include "files/report.h"
#include "files/file_notice.h"
#include "platform/path_search.h"
#include "screen/crunched.h"
#include "screen/notes_editor.h"
#include "screen/stored_screens.h"

namespace cv {
namespace {

constexpr std::string_view kPrintingNotice = "XPrinting deck and grid...";
constexpr std::string_view kMustSaveNotice = "&Must SAVE or LOAD before editing notes...";

// The deck has rows; else the notice. Then the busy notice.
bool StartPrinting(Workspace& w) {
  if (w.cards.DeckCount == 0) {
    Notice(w.console, w.status, kNoCardsNotice);
    return false;
  }
  ShowStatus(w.console, w.status, kPrintingNotice);
  return true;
}

// More than the minimum free where the file beside the deck goes; else the notice.
bool RoomBesideDeck(Workspace& w, std::string_view extension) {
  return RoomToWrite(w.console, w.status, DeckFolder(w.deck), "write", DeckSideFileName(w.deck, extension));
}

}  // namespace

void PrintCommand(Workspace& w) {
  if (!StartPrinting(w)) return;
  if (!w.settings.PrintToPrinter && !RoomBesideDeck(w, kReportExtension)) return;
  PrintReport(w.console, w.status, w.cards, w.settings, w.deck);
  ShowHint(w.console, w.status);
}

void ExchangeFileCommand(Workspace& w) {
  if (!StartPrinting(w)) return;
  if (!RoomBesideDeck(w, kExchangeExtension)) return;
  WriteExchangeFile(w.console, w.status, w.cards, w.settings, w.deck);
  ShowHint(w.console, w.status);
}

bool NotesCommand(Workspace& w) {
  Console& c = w.console;
  const std::string path = DeckFilePath(w.deck);
  if (!FileExists(path)) {
    Notice(c, w.status, kMustSaveNotice);
    return false;
  }
  DrawCrunched(c, NotesScreen, 1);
  NoteLines notes;
  ReadDeckNotes(path, notes);
  ShowCounter(c, kNotePageLines);
  ShowStatus(c, w.status, kNotesHint);
  bool unsaved = false;
  while (EditNotes(c, w.status, notes, 3, 3, 78, 47, w.insert, unsaved)) {
    ShowStatus(c, w.status, "XSaving new comments...");
    const auto failed = AttemptFileOperation([&] { RewriteDeckNotes(path, notes); });
    if (!failed) break;
    // The notes stay on the page as typed: the user may try again or leave them.
    ShowCannot(c, w.status, "save", path, failed->fault);
    ShowStatus(c, w.status, kNotesHint);
    unsaved = true;
  }
  return true;
}

}  // namespace cv
