#pragma once
// The deck file (".tek"): free notes behind "//", the header line with the
// word "CARDVAULT", then one line a deck row (the grammar is in
// common/deck_line.h). Loading takes every card's data from the database;
// saving keeps the notes of the file it replaces.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/settings.h"
#include "platform/console.h"
#include "platform/files.h"
#include "screen/status_line.h"

namespace cv {

enum class LoadMode { Replace, Append, Subtract };

constexpr const char* kMissingHeaderNotice = "&File missing CARDVAULT header...";
// The note lines the notes editor shows; a file may hold more, and those
// are written back as they stood.
constexpr int kMaxNoteLines = 45;
// The notes a new deck file starts with when the option asks for them.
extern const std::array<std::string_view, 15> kDefaultNotes;

// The next non-empty data part (the text before "//"), untrimmed; empty at the end.
std::string ReadDataLine(TextReader& file);
// The note text of the next line that holds "//" (other lines are passed
// over); empty at the end.
std::string ReadNoteLine(TextReader& file);
// The note text of every line of the rest of the file that holds "//", in
// order, up to the last one that is not empty.
std::vector<std::string> ReadAllNoteLines(TextReader& file);

// Reads the deck file at path into the deck rows. Replace empties the deck
// first and gives every line a row (the same card twice: two rows); Append
// and Subtract add to or take from the count of the card's first row (kept
// within 0..99; a line's tag mark tags the row), Append adds the cards the
// deck lacks, Subtract ignores them. Lines whose name finds no card load
// nothing; the load ends with a notice of how many there were and the first
// of them, and hands them (their data parts, trimmed) to unmatched when
// given, for the next save to keep. Esc stops the load after the current line
// (stopped, when given, tells whether lines were left unread); other keys are
// read and dropped. A file without the header word shows kMissingHeaderNotice
// and loads nothing: false.
bool LoadDeck(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
              CardDatabase& db, const std::string& path, LoadMode mode,
              std::vector<std::string>* unmatched = nullptr, bool* stopped = nullptr);

// The notice of a load with lines that matched no card: their number and the first one.
std::string UnmatchedNotice(size_t count, std::string_view first);

// Writes rows 1..DeckCount to path: the note lines of the file it replaces
// (up to the last one that is not empty, each whole), or for a new file the
// default notes when the option asks for them, then "CARDVAULT" and the rows.
// The lines of the loads that matched no card come first, each as the note
// "//not found: LINE" (going on over the next note line when it is longer
// than a line holds), so that nothing the player wrote is lost.
// The new content goes to a temporary file beside the old one and takes its
// place only when it is complete and on the disk, so a failure part-way (it
// raises IoError) or a kill leaves the old file whole.
void SaveDeck(const Settings& s, const CardTable& t, const std::string& path,
              const std::vector<std::string>& unmatched = {});

}  // namespace cv
