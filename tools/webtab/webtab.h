#pragma once
// webtab: turns a deck's exchange file (.dat) into an HTML table.
//
// The exchange file is a text file of code page 437: a caption line (the deck
// file's name) and one line per deck row of eight comma-separated fields: tag,
// name, comment, number, type, casting cost, printing and rarity, value. The
// comment is written as the user typed it, commas included. A file written
// with "append" holds several such sections, each with its caption.
//
// The HTML is a fragment (no html, head or body) written beside the input,
// with the mana symbols as b.gif, u.gif, g.gif, w.gif and r.gif images that are
// expected in the same folder. Every byte of the output is ASCII: markup
// characters of the fields are escaped and the letters of code page 437 from
// 128 up are written as numeric character references.
#include <cstdio>
#include <string>

namespace webtab {

// The fixed limits. A longer caption line or field (a comment of several
// fields included) is cut to its first characters and the rest of it is
// skipped; the output's file name is cut before its ".html" so that it keeps
// to the limit (the folders before it are never cut).
constexpr std::size_t kCaptionLimit = 50;
constexpr std::size_t kFieldLimit = 49;
constexpr std::size_t kFileOutLimit = 49;

// How the last field ended.
enum FieldEnd { kEndComma, kEndLine, kEndInput };

// The state of one conversion.
struct Conversion {
  std::FILE* instream = nullptr;   // the exchange file, read as bytes
  std::FILE* outstream = nullptr;  // the HTML file, written as bytes with CR LF line ends
  std::string caption;             // the caption of the current section
  std::string currentField;        // the text of the field just read
  FieldEnd fieldEnd = kEndComma;   // how currentField ended
  bool inputEnded = false;         // the input is over (it stays over)
};

// Prints the usage text with message on standard output.
void errorMessage(const char* message);

// The output name, beside the input: the argument's folders as they are, then
// its file name up to the last "." (all of a name without one) and ".html".
std::string getFileOut(const std::string& fileIn);

// Reads the caption line and writes the head of the first table.
void printHeaders(Conversion& conv);

// Reads one line as one row and writes it, closed even when the line is
// short: 1 when a row was written, 0 at the end of the input.
int readPrint(Conversion& conv);

// Reads one field into currentField, keeping at most limit characters:
// 1 when a field was read, 0 at the end of the input.
int getField(Conversion& conv, std::size_t limit = kFieldLimit);

// Writes currentField as the cell of field number field: 1, or 0 for a
// number outside 0 to 7.
int printField(Conversion& conv, int field);

// Writes the casting cost cell.
void printMana(Conversion& conv, const std::string& castingCost);

// Writes the end of the table, the legend and the acknowledgement line.
void printEndings(Conversion& conv);

// The whole conversion: the head, every row, the endings.
void convertFile(Conversion& conv);

}  // namespace webtab
