#pragma once
// The notes editor: a full page of 45 lines of 76 characters for the free
// notes of a deck (the "//" lines of its file), with insert and overwrite,
// line splitting and joining, and printing of the notes.
#include <array>
#include <string_view>

#include "common/short_string.h"
#include "platform/console.h"
#include "screen/line_editor.h"
#include "screen/status_line.h"

namespace cv {

// The notes buffer: 50 lines of up to 80 characters. Lines 1-45 are shown,
// edited and saved; lines 46-50 take what the file holds beyond them.
constexpr int kNoteBufferLines = 50;
constexpr int kNotePageLines = 45;
constexpr int kNoteWidth = 76;
using NoteLines = std::array<ShortString<80>, kNoteBufferLines>;

constexpr std::string_view kNotesHint = "Enter comments on deck or collection...";
constexpr std::string_view kPrinterNotReadyNotice = "&Printer not ready...";

// Line k (1-based) of the buffer.
inline ShortString<80>& NoteLine(NoteLines& lines, int k) { return lines[static_cast<size_t>(k - 1)]; }
inline const ShortString<80>& NoteLine(const NoteLines& lines, int k) {
  return lines[static_cast<size_t>(k - 1)];
}

// The last line of 1..45 that is not empty; 1 when all are empty. The notes
// are saved and printed up to it.
int LastNoteLine(const NoteLines& lines);

// Edits the buffer on the page whose cells are columns left..right and rows
// top..bottom (3, 3, 78, 47 on the notes screen): line k on row top + k - 1.
// Every line is first cut to the page's width. Alt+P prints the notes; Esc or
// a click on the "Esc Done" tab ends the edit. After a change the question
// "?Comments: save changes?" decides: true means save. unsaved: the notes
// already differ from the file (a save of them failed), so the question
// comes even without a further change.
bool EditNotes(Console& c, const StatusSetup& status, NoteLines& lines, int left, int top, int right,
               int bottom, InsertMode& insert, bool unsaved = false);

// Prints "CARDVAULT NOTES" and the notes up to the last line that is not
// empty, then a form feed. False when the printer is not ready (nothing
// more is sent after the first line).
bool PrintNotes(const NoteLines& lines);

}  // namespace cv
