/*
 * Carries out printing, the exchange file and the notes editor. Both writing commands pass the
 * same checks, first for rows in the deck and then for disk space, before the writer runs. A
 * refusal shows a notice and leaves the files alone.
 */
#include "app/report_commands.h"

#include "deck/messages.h"
#include "files/deck_commands.h"
#include "files/deck_notes.h"
#include "files/exchange_file.h"
#include "files/report.h"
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

// More than the minimum free where the file goes; else the notice.
bool RoomToWrite(Workspace& w) {
  // Exactly the minimum is not enough.
  if (DiskFree(DeckFolder(w.deck)) > kMinFreeBytes) return true;
  Notice(w.console, w.status, kLowDiskNotice);
  return false;
}

}  // namespace

void PrintCommand(Workspace& w) {
  if (!StartPrinting(w)) return;
  // Disk space matters only when the report goes to a file, not to the printer.
  if (!w.settings.PrintToPrinter && !RoomToWrite(w)) return;
  PrintReport(w.console, w.status, w.cards, w.settings, w.deck);
  ShowHint(w.console, w.status);
}

void ExchangeFileCommand(Workspace& w) {
  if (!StartPrinting(w)) return;
  if (!RoomToWrite(w)) return;
  WriteExchangeFile(w.console, w.status, w.cards, w.settings, w.deck);
  ShowHint(w.console, w.status);
}

bool NotesCommand(Workspace& w) {
  Console& c = w.console;
  const std::string path = DeckFilePath(w.deck);
  // The notes are kept in the deck file itself, so there must be one to read and rewrite.
  if (!FileExists(path)) {
    Notice(c, w.status, kMustSaveNotice);
    return false;
  }
  DrawCrunched(c, NotesScreen, 1);
  NoteLines notes;
  ReadDeckNotes(path, notes);
  ShowCounter(c, kNotePageLines);
  ShowStatus(c, w.status, kNotesHint);
  // The file is rewritten only if the editor returns true; the page was shown either way.
  if (EditNotes(c, w.status, notes, 3, 3, 78, 47, w.insert)) {
    ShowStatus(c, w.status, "XSaving new comments...");
    RewriteDeckNotes(path, notes);
  }
  return true;
}

}  // namespace cv
