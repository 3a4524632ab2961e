#pragma once
// A decklist as deckconv reads it, before the names meet the card database:
// the card lines with their counts and boards, the lines kept as notes, and
// the warnings of the reading. Text is CP437 inside: names read from UTF-8
// lists are converted on the way in.
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// The formats deckconv reads and writes.
enum class DeckFormat { Tek, Plain, Arena, Csv, Dek };

// The deck file holds two digits of a count.
constexpr int kMaxListCount = 99;

// One card line of the input.
struct ListLine {
  int lineNumber = 0;      // counted from 1 in the input file
  std::string text;        // the line as read, trimmed: kept in the "not found" note
  std::string name;        // without count, board prefix, printing and collector number
  int count = 1;           // as written (already limited to 99), 1 when the line has no count
  bool counted = false;    // the line wrote a count
  bool abbreviated = false;  // a deck file's line: the name may be an abbreviation ("mast z")
  bool sideboard = false;
  bool companion = false;  // from a "Companion" block: a sideboard card the client may list twice
};

struct DeckList {
  std::vector<ListLine> cards;
  std::vector<std::string> notes;     // lines kept for the deck file's notes ("Maybeboard" block)
  std::vector<std::string> warnings;  // said on standard error, reading goes on
  bool ok = true;                     // false: the input is not a list of this format
  std::string error;                  // why, when not ok
};

// The reading of one line of a plain or client list, on its own.
enum class LineKind { Blank, Comment, Header, Card };
enum class ListSection { Main, Sideboard, Commander, Companion, Maybeboard, About };
struct PlainLine {
  LineKind kind = LineKind::Blank;
  ListSection header = ListSection::Main;  // the section a Header line opens
  bool category = false;                   // a heading such as "Creatures (20)": starts no section
  bool sbPrefix = false;                   // "SB:" in front
  bool counted = false;
  long count = 1;
  std::string countText;  // the count as written ("4x"), for the warnings
  std::string name;
};
PlainLine ParsePlainLine(std::string_view cp437);

// The readers; lines come as read from the file (CP437 or UTF-8 bytes).
// A plain list or a client export ("4 Name (SET) 123", "Deck"/"Sideboard" headers, "SB:" lines,
// or a main block and a sideboard block after the first blank line).
DeckList ReadPlainList(const std::vector<std::string>& lines);
// Rows of count, name and printing; a first row whose count is not a number names the columns.
DeckList ReadCsvList(const std::vector<std::string>& lines);
// The XML deck file: <Deck> with <Cards Quantity="4" Sideboard="false" Name="..."/>.
DeckList ReadDekList(const std::vector<std::string>& lines);
// The deck manager's deck file: rows whose comment starts with "SB" are the sideboard.
DeckList ReadTekList(const std::vector<std::string>& lines);

DeckList ReadList(DeckFormat format, const std::vector<std::string>& lines);

}  // namespace cv
