#pragma once
// The lines of a deck file (".tek"), shared by the deck manager and the
// console tools that read deck files.
//
// Every line is split at its first "//": the text behind it is a note line,
// the text before it the data part (never trimmed). The first non-empty data
// part of a file is the header, which holds the word "CARDVAULT" in any case;
// every further non-empty data part is a card line:
//
//     name | count | comment | tag mark
//
// The separator is "|" when the line holds one anywhere, otherwise ",". The
// name is everything before the first separator, taken as it stands; the
// count keeps only its digits (the first two); the comment keeps at most 10
// characters, one leading space dropped; a third separator tags the card.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// The word the header line must hold (compared upper-cased).
constexpr std::string_view kDeckFileMagic = "CARDVAULT";
// What the writer puts on the header line.
constexpr std::string_view kDeckFileHeader = "CARDVAULT";
// The widest comment a card line carries.
constexpr size_t kCardLineComment = 10;

// A line split at its first "//".
struct DeckFileLine {
  std::string_view data;                 // before the first "//" (the whole line without one)
  std::optional<std::string_view> note;  // behind it; none when the line has no "//"
};
DeckFileLine SplitDeckLine(std::string_view line);

// The data part holds the magic word in any mix of letter case.
bool IsDeckHeader(std::string_view data);

// The fields of one card line.
struct CardLine {
  std::string name;     // as written: not trimmed, may be an abbreviation
  std::string count;    // "0".."99", no leading zeros
  std::string comment;  // at most 10 characters; empty when the line has none
  bool tagged = false;
};
CardLine ParseCardLine(std::string_view data);

// Note text that every reader takes back as one note: a CR, a line feed or
// a Ctrl+Z (which ends a text file) becomes "?", as does a NUL.
std::string SafeNoteText(std::string_view text);

// The note that keeps a line which matched no card: "not found: LINE".
std::string NotFoundNote(std::string_view line);

// The lines "//TEXT" that hold a note whole: a note longer than a reader
// keeps of a line (255 characters with its "//") goes on over the next
// lines, so no reader loses its end.
std::vector<std::string> NoteFileLines(std::string_view note);

// A card line in the written layout: name, "| ", count, "| ", comment and
// "|*" when tagged. A "|" inside the comment would start a tag mark on the
// next load, so the writer leaves it out (the comment editor never takes it);
// a "//" would end the line's data, so the writer keeps one slash of it.
std::string FormatCardLine(std::string_view name, std::string_view count, std::string_view comment,
                           bool tagged);

}  // namespace cv
