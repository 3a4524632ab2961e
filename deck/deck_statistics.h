#pragma once
// The deck statistics of the lower panel: seven card types crossed with six
// colours, as counts of cards or of casting cost symbols, as percentages, or
// as money values (panel modes "#", "%" and "$"). The arithmetic is pure
// (ComputeTypeTable, TypeCellText); ShowTypeTable writes the result over
// TypeTablePanel.
//
// Every row counts with the weight of its Count. When the tagged rows hold
// any copies, only the tagged rows count.
#include <array>
#include <cstdint>
#include <string>

#include "deck/card_table.h"
#include "deck/settings.h"
#include "platform/console.h"

namespace cv {

// Colour rows of the statistics.
constexpr int kRowWhite = 0;
constexpr int kRowBlue = 1;
constexpr int kRowBlack = 2;
constexpr int kRowRed = 3;
constexpr int kRowGreen = 4;
constexpr int kRowClear = 5;  // colourless
constexpr int kRowTotal = 6;  // also where cards of the land colour are counted
constexpr int kColourRows = 7;

// Type columns of the type table.
constexpr int kColEnchantment = 0;
constexpr int kColInstant = 1;
constexpr int kColInterrupt = 2;
constexpr int kColSorcery = 3;
constexpr int kColSummon = 4;
constexpr int kColLand = 5;
constexpr int kColArtifact = 6;
constexpr int kColTotal = 7;
constexpr int kTypeColumns = 8;

// The column of a row's TypeColour: the first configured type colour it
// equals, in the order enchantment, instant, interrupt, sorcery, summon,
// land, artifact (either colour); any other colour gives column 0.
int TypeColumn(const Settings& s, uint8_t typeColour);
// The colour row of a row's NameColour: the first configured name colour it
// equals, in the order blue, green, white, red, black, land (the TOTAL row),
// colourless (either colour); any other colour gives white.
int NameColourRow(const Settings& s, uint8_t nameColour);
// The colour row of a casting cost symbol: digits and "X" are clear, B, G,
// R and U their colours, every other character white.
int CostColourRow(char symbol);
// What a cost symbol counts for: a digit its value, "X" the configured value,
// every other character 1.
int CostSymbolWeight(const Settings& s, char symbol);
// The background colour of a colour row (white 7, blue 1, black 0, red 4,
// green 2, clear 6, anything else 0); a colour row is drawn in
// RowBackground + 8 on RowBackground.
int RowBackground(int row);
// The attribute of cell (column, row) of the type table.
uint8_t TypeCellAttr(int column, int row);

// The number of copies a row counts for: its Count, 0 when it is not a
// positive number.
int CopiesOf(const DeckRow& row);
// Whether only the tagged rows count: the tagged rows of slots 1..DeckCount
// hold copies.
bool CountsTaggedOnly(const CardTable& t);
// Whether slot s counts under the tagged-only rule.
inline bool RowCounts(const DeckRow& row, bool taggedOnly) { return !taggedOnly || row.Tagged; }

// The amount a Value text stands for: the number after every "$" is
// removed; 0 when the rest is not a number.
double ValueAmount(std::string_view value);

// Cells [column][row]: 8 type columns of 7 colour rows.
using TypeTable = std::array<std::array<double, kColourRows>, kTypeColumns>;

// The type table of the deck for panel mode "#", "%" or "$" ("#" and "%"
// count cost symbols when the statistics basis is COST, cards when NUMB).
TypeTable ComputeTypeTable(const Settings& s, const CardTable& t, char mode);

// The text of one cell: "#" the nearest whole number, "%" two decimals and
// "%", "$" "$" and two decimals; right-justified to 7 and cut to 7. A whole
// number of eight digits and more, or a million dollars and more, shows in
// thousands ("12345k", "$1234k") rather than cut.
std::string TypeCellText(double value, char mode);

// Writes the basis ("COST" or "NUMB", modes "#" and "%") and the 56 cells of
// the type table into the TypeTablePanel at row 36.
void ShowTypeTable(Console& c, const Settings& s, const CardTable& t, char mode);

}  // namespace cv
