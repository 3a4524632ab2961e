#pragma once
// The settings store: the 57 value lines of "cardvlt.cfg" and the colour
// tables built from the four colour lists. Read once at start-up, changed
// for the current run by the options editor and a few commands, never
// written back.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/short_string.h"
#include "platform/files.h"

namespace cv {

// The configuration file has this many value lines; later lines are read and ignored.
constexpr int kConfigLines = 57;
// A word colour table holds at most this many entries.
constexpr int kWordColourEntries = 100;

// One attribute byte for every character code.
using CharColourMap = std::array<uint8_t, 256>;

struct WordColourEntry {
  ShortString<20> Text;  // lower case
  uint8_t Attr = 0;
};

struct WordColourTable {
  std::array<WordColourEntry, kWordColourEntries> Entries{};
  int Count = 0;
};

// Every value is 0 (off) until its value line is read, except the custom
// glyphs (line 2) and the mouse (line 13), which stay on when the file is
// shorter.
struct Settings {
  bool FireEffect = false;       // line 1
  bool CustomGlyphs = true;      // line 2
  bool PaletteEffects = false;   // line 3
  bool AsciiFrames = false;      // line 4, stored inverted: on = "|"/"+" frames in the report
  bool PrintNotes = false;       // line 5: notes in the report
  bool PrintToPrinter = false;   // line 6: on = printer ("lpt"), off = file ("txt")
  bool StatsByCost = false;      // line 7: on = "COST", off = "NUMB"
  bool HelpPanel = false;        // line 8: on = KeyHelpPanel, off = ColorExamplePanel
  std::array<uint8_t, 3> SortKeys{};  // lines 9-11, key codes 0..8
  bool FastRepeat = false;       // line 12: fast keyboard repeat asked for
  bool Mouse = true;             // line 13: off when the line starts with "n"
  uint8_t BarColour = 0;         // line 14, 0..7: selection bar background at start
  uint8_t TickChar = 0;          // line 15: tag mark and option tick
  int16_t XValue = 0;            // line 16: what an "X" in a casting cost counts for
  bool PromptOnNewCard = false;      // line 17, options entry 3
  bool PromptOnDuplicate = false;    // line 18, entry 4
  bool PromptOnFind = false;         // line 19, entry 5
  bool PromptAndOr = false;          // line 20, entry 6
  bool PromptOnDelete = false;       // line 21, entry 7
  bool JumpToNewCard = false;        // line 22, entry 8
  bool DefaultCommentsOnLoad = false;  // line 23, entry 9
  bool OnlyOwnComments = false;      // line 24, entry 10, stored inverted
  bool ColourComments = false;       // line 25, entry 11: read "cmntcolr.lst"
  bool FastLoad = false;             // line 26, entry 12
  bool RemoveOnDraw = false;         // line 27, entry 13
  bool TaggedCountLink = false;      // line 28, entry 14
  bool DefaultNotesOnSave = false;   // line 29, entry 15
  // Type colours (lines 30-37); the statistics columns are named after them.
  uint8_t TypeColourInstant = 0;      // line 30
  uint8_t TypeColourSorcery = 0;      // line 31
  uint8_t TypeColourInterrupt = 0;    // line 32
  uint8_t TypeColourEnchantment = 0;  // line 33
  uint8_t TypeColourSummon = 0;       // line 34, also every type the type list does not match
  uint8_t TypeColourArtifact1 = 0;    // line 35
  uint8_t TypeColourArtifact2 = 0;    // line 36
  uint8_t TypeColourLand = 0;         // line 37
  // Name colours that the statistics sort cards by (lines 38-45).
  uint8_t NameColourBlue = 0;         // line 38
  uint8_t NameColourRed = 0;          // line 39
  uint8_t NameColourBlack = 0;        // line 40
  uint8_t NameColourGreen = 0;        // line 41
  uint8_t NameColourWhite = 0;        // line 42
  uint8_t NameColourColourless1 = 0;  // line 43
  uint8_t NameColourLand = 0;         // line 44
  uint8_t NameColourColourless2 = 0;  // line 45
  uint8_t ValueSymbolColour = 0;  // line 46: "$" and "." of the Value column
  uint8_t ValueDigitColour = 0;   // line 47: the other cells of the Value column
  uint8_t CommentColour = 0;      // line 48: comment map default, bracketed names, question markup
  uint8_t RarityColour = 0;       // line 49: rarity map default
  uint8_t CountColour = 0;        // line 50: "#" column
  uint8_t TextColour = 0;         // line 51: text map default
  uint8_t BraceColour = 0;        // line 52: card text inside "{" "}"
  uint8_t BracketColour = 0;      // line 53: card text inside "[" "]"
  uint8_t QuoteColour = 0;        // line 54: card text inside double quotes
  uint8_t BackquoteColour = 0;    // line 55: card text inside backquotes
  uint8_t NewCardColour = 0;      // line 56: name colour of the NEW CARD... row
  uint8_t TickColour = 0;         // line 57: tag mark and option ticks

  // The colour tables of the colour lists.
  CharColourMap TextMap{};     // card text box
  CharColourMap CommentMap{};  // Comment column of the grid
  CharColourMap RarityMap{};   // Rarity column of the grid
  WordColourTable Keywords;    // keywords of the card text box (three lists)
  WordColourTable Types;       // the type table ("typecolr.lst")
  // Where the keywords of "cmntcolr.lst" stand in Keywords, so that reading
  // the list again replaces them instead of adding them twice.
  int CommentKeywordsFirst = 0;
  int CommentKeywordsCount = 0;
};

// --- the configuration file ---

// The value of one raw line: the text before the first "//", trimmed of
// leading and trailing spaces (empty for a blank or comment-only line).
std::string ConfigValue(std::string_view line);

// The next value line of the file: blank lines and lines that are only a
// comment are passed over; empty at the end of the file.
ShortString<255> ReadConfigLine(TextReader& file);

// Applies value line n (counted from 1) to the settings; lines beyond 57 do nothing.
void ApplyConfigLine(Settings& s, int n, std::string_view value);

// Reads the whole configuration file, applying value line 1, 2, ... in turn.
void ReadConfigFile(TextReader& file, Settings& s);
void ReadConfigFile(const std::string& path, Settings& s);

// The whole-number conversion of the configuration and colour lists: an
// optional sign and decimal digits, nothing else, within -32768..32767; no
// value otherwise.
std::optional<int16_t> WholeNumber(std::string_view text);

// --- the colour lists ---

void FillColourMap(CharColourMap& map, uint8_t attr);

// The character maps at their configured defaults and an empty keyword table:
// what start-up does before it reads the colour lists.
void ResetColourTables(Settings& s);

// Applies one line of a colour list: "c@n" sets map[c], "word@n" adds a
// word entry while the table has room, anything else is ignored.
void ApplyColourListLine(std::string_view line, CharColourMap& map, WordColourTable& words);

// Reads a colour list: every line that is not empty before its first "//".
void ReadColourList(TextReader& file, CharColourMap& map, WordColourTable& words);
void ReadColourList(const std::string& path, CharColourMap& map, WordColourTable& words);

// Reads "cmntcolr.lst" into the comment map and the keyword table and
// notes where its keywords stand. When the list was read before, its
// earlier keywords are replaced in place, so a re-read adds nothing twice.
void ReadCommentColourList(const std::string& path, Settings& s);

// The type colour of a card type: the first type-table entry that the
// lower-cased type begins with, else the colour of line 34.
uint8_t TypeColourOf(const Settings& s, std::string_view cardType);

// --- the options editor's view of the settings ---

constexpr int kOptionEntries = 15;

// Option entry i (1..15) the way the options editor shows it (entries 1
// and 10 are stored inverted).
bool OptionValue(const Settings& s, int entry);
void SetOptionValue(Settings& s, int entry, bool on);

}  // namespace cv
