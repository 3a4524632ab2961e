#pragma once
// The notes of a deck file: the text behind the first "//" of its lines,
// read into the notes buffer, and the rewrite that puts edited notes back.
#include <string>

#include "screen/notes_editor.h"

namespace cv {

// Fills the 50 lines of the buffer with the note lines of the file in order
// (each cut to 80 characters); lines beyond the file's notes are empty.
void ReadDeckNotes(const std::string& deckPath, NoteLines& notes);

// Writes the deck file anew: the notes up to the last line of 1..45 that is
// not empty (all 45 when the file holds note lines beyond them, which follow
// as they stood), each as "//" and its text (a line the file held wider than
// the editor shows keeps its whole text when it was not edited), then the data part of every line of
// the old file (before its "//", trimmed, unless a card line would read
// otherwise without those spaces; lines with nothing left are
// dropped, and when the file ends in such lines one empty line stands for
// them). The header and the card lines keep their order. The new file is
// written beside the old one and renamed over it once complete and on the
// disk, so the deck file is whole at every moment.
void RewriteDeckNotes(const std::string& deckPath, const NoteLines& notes);

}  // namespace cv
