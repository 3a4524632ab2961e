#pragma once
// The card text list "card.lst" and the order of the database that dbbuild
// makes from it.
//
// One entry per card, ended by a line of exactly three hyphens:
//   header      anything ":" card name "@" colour number
//   type        label ":" type
//   cost        label ":" casting cost
//   printings   label ":" printings and rarity
//   comment     label ":" default comment
//   rules text  up to 16 lines, kept as written
//   ---
// "//" starts a comment up to the end of the line; lines that are empty once
// the comment is cut are skipped everywhere. The header and field lines are
// trimmed first, so there a line of spaces is empty too; rules text keeps its
// spaces. The list is not validated: fields are taken by their place in the
// entry.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/card_record.h"
#include "common/short_string.h"
#include "platform/files.h"

namespace cv {

// The value of a field line (lines 2 to 5): the text after the first ":" (the
// whole line when there is none), trimmed; a value of a lone ":" is empty.
std::string FieldValue(std::string_view line);

struct CardHeader {
  std::string name;     // as written, trimmed
  uint8_t colour = 0;   // the low eight bits of the colour number
};

// The header line: the name between the first ":" and the first "@" (from the
// line start without ":", to the line end without "@"); the colour from the
// three characters after the first "@" (the first three of the line without
// "@"), trimmed, read as a whole decimal number, 0 when they are not one.
CardHeader ParseCardHeader(std::string_view line);

// The name as stored is StoredCardName (common/card_record.h): a name longer
// than 28 characters loses every space and is then cut to 28.

// Reads the next entry into record (which starts empty, with the value
// "$0.00"). An entry that the end of the list cuts short becomes a card if its
// header gave a name; blank and comment lines after the last entry give none.
// Returns false when no card was read.
bool ReadCardEntry(TextReader& list, CardRecord& record);

// A card slot: the stored name and the card's record number (from 1) in the
// temporary file.
struct NameSlot {
  ShortString<28> name;
  int record = 0;
};

// Sorts slots[lo..hi] (positions from 1) by the length of the name with the
// database's quicksort; its exact steps decide the order of equal lengths.
void SortNameSlots(std::vector<NameSlot>& slots, int lo, int hi);

}  // namespace cv
