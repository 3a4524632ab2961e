// The type table of the deck statistics: the arithmetic for small decks in
// each panel mode, then where and in which colours the panel shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "deck/deck_statistics.h"
#include "tests/statistics/statistics_fixture.h"

namespace cv {
namespace {

using namespace cv::testing;

// Feeds small decks through the type table and compares each cell, then checks how colours choose
// a column or row, how amounts become text and back, and what the panel shows. A table case
// supplies rows for a new StatsFixture; ComputeTypeTable turns the deck into numbers, TypeCellText
// turns each number into seven characters, and the trimmed text is compared with the listed cell
// or with the zero text of the mode. The panel test draws the crunched background before
// ShowTypeTable fills it, then reads characters and attributes back from the video memory.
struct Row {
  uint8_t colour;
  uint8_t type;
  std::string count;
  // A case may leave out the fields from here on; the row then has no cost, is worth ten cents a
  // copy and is untagged.
  std::string cost = "";
  std::string value = "$0.10";
  bool tagged = false;
};

// Column comes before row, in the same order as the indexes of the computed table.
struct Expected {
  int column;
  int row;
  std::string text;  // without the leading spaces
};

// The mode picks numbers ('#'), shares ('%') or values ('$'). byCost goes into StatsByCost, which
// makes '#' count cost symbols instead of copies; the '$' case sets it as well and still expects
// values, lands included.
struct TableCase {
  std::string name;
  char mode;
  bool byCost;
  std::vector<Row> rows;
  std::vector<Expected> cells;  // every other cell reads 0
};

// Totals follow from the rows: two copies of 1G give 2 clear and 2 green, one XR gives 1 clear and
// 1 red, together 6, while the lands add nothing. For values, 4 x $250 plus 2 x $0.10 is 1000.20,
// shown as $1000.2 because seven characters have no room for the last digit. In the last case the
// blue row's 2, the red row's 3 and the LAND column's 2 make 7; the summon in the land colour
// stays out of that sum.
const std::vector<TableCase>& TableCases() {
  static const std::vector<TableCase> cases = {
      {"one basic land shows only in the TOTAL row", '#', false,
       {{kLandColour, kLand, "4"}},
       {{kColLand, kRowTotal, "4"}, {kColTotal, kRowTotal, "4"}}},
      {"cards by colour and type, unknown colours in column 0 and row white", '#', false,
       {{kBlue, kInstant, "2"}, {kBlack, kSummon, "1"}, {kBlack, kSummon, "3"},
        {kClear2, kArtifact2, "1"}, {kRed, 99, "1"}, {99, kSummon, "1"}},
       {{kColInstant, kRowBlue, "2"}, {kColSummon, kRowBlack, "4"}, {kColArtifact, kRowClear, "1"},
        {kColEnchantment, kRowRed, "1"}, {kColSummon, kRowWhite, "1"},
        {kColTotal, kRowBlue, "2"}, {kColTotal, kRowBlack, "4"}, {kColTotal, kRowClear, "1"},
        {kColTotal, kRowRed, "1"}, {kColTotal, kRowWhite, "1"},
        {kColInstant, kRowTotal, "2"}, {kColSummon, kRowTotal, "5"}, {kColArtifact, kRowTotal, "1"},
        {kColEnchantment, kRowTotal, "1"}, {kColTotal, kRowTotal, "9"}}},
      {"COST counts the symbols and never a land", '#', true,
       {{kGreen, kSummon, "2", "1G"}, {kLandColour, kLand, "4", "G"}, {kBlue, kLand, "1", "1U"},
        {kRed, kInstant, "1", "XR"}},
       {{kColSummon, kRowClear, "2"}, {kColSummon, kRowGreen, "2"}, {kColInstant, kRowClear, "1"},
        {kColInstant, kRowRed, "1"}, {kColTotal, kRowClear, "3"}, {kColTotal, kRowGreen, "2"},
        {kColTotal, kRowRed, "1"}, {kColSummon, kRowTotal, "4"}, {kColInstant, kRowTotal, "2"},
        {kColTotal, kRowTotal, "6"}}},
      {"a cost of 10 counts ten, 10R one and a red", '#', true,
       {{kBlack, kSorcery, "2", "10"}, {kRed, kSummon, "1", "10R"}},
       {{kColSorcery, kRowClear, "20"}, {kColSummon, kRowClear, "1"}, {kColSummon, kRowRed, "1"},
        {kColTotal, kRowClear, "21"}, {kColTotal, kRowRed, "1"}, {kColSorcery, kRowTotal, "20"},
        {kColSummon, kRowTotal, "2"}, {kColTotal, kRowTotal, "22"}}},
      {"percentages of the grand total", '%', false,
       {{kBlue, kInstant, "1"}, {kRed, kSorcery, "2"}},
       {{kColInstant, kRowBlue, "33.33%"}, {kColSorcery, kRowRed, "66.67%"},
        {kColTotal, kRowBlue, "33.33%"}, {kColTotal, kRowRed, "66.67%"},
        {kColInstant, kRowTotal, "33.33%"}, {kColSorcery, kRowTotal, "66.67%"},
        {kColTotal, kRowTotal, "100.00%"}}},
      {"percentages of nothing stay 0", '%', false, {{kBlue, kInstant, "0"}}, {}},
      {"values: a thousand dollars lose the last decimal, no number counts 0, lands count", '$', true,
       {{kWhite, kSummon, "4", "", "$250"}, {kBlue, kInstant, "3", "", "n/a"},
        {kRed, kInstant, "3", "", "$1e3"}, {kLandColour, kLand, "2", "G", "$0.10"}},
       {{kColSummon, kRowWhite, "$1000.0"}, {kColTotal, kRowWhite, "$1000.0"},
        {kColSummon, kRowTotal, "$1000.0"}, {kColLand, kRowTotal, "$0.20"},
        {kColTotal, kRowTotal, "$1000.2"}}},
      {"a tagged row of 0 copies does not restrict the count", '#', false,
       {{kBlue, kInstant, "0", "", "", true}, {kRed, kSorcery, "3"}},
       {{kColSorcery, kRowRed, "3"}, {kColTotal, kRowRed, "3"}, {kColSorcery, kRowTotal, "3"},
        {kColTotal, kRowTotal, "3"}}},
      {"a tagged row of 1 copy counts alone", '#', false,
       {{kBlue, kInstant, "1", "", "", true}, {kRed, kSorcery, "3"}},
       {{kColInstant, kRowBlue, "1"}, {kColTotal, kRowBlue, "1"}, {kColInstant, kRowTotal, "1"},
        {kColTotal, kRowTotal, "1"}}},
      {"the grand total adds the LAND column's total to the colour rows' totals", '#', false,
       {{kBlue, kLand, "2"}, {kLandColour, kSummon, "1"}, {kRed, kSorcery, "3"}},
       {{kColLand, kRowBlue, "2"}, {kColTotal, kRowBlue, "2"}, {kColLand, kRowTotal, "2"},
        {kColSorcery, kRowRed, "3"}, {kColTotal, kRowRed, "3"}, {kColSorcery, kRowTotal, "3"},
        {kColSummon, kRowTotal, "1"}, {kColTotal, kRowTotal, "7"}}},
  };
  return cases;
}

// What a cell without cards must show, already trimmed, since the comparison trims the computed
// text too.
std::string ZeroText(char mode) { return mode == '%' ? "0.00%" : mode == '$' ? "$0.00" : "0"; }

TEST(TypeTable, SmallDecksInEachMode) {
  for (const TableCase& tc : TableCases()) {
    SCOPED_TRACE(tc.name);
    // Each case gets its own deck and settings, so no rows, tags or StatsByCost carry over from
    // the case before.
    StatsFixture f;
    f.s.StatsByCost = tc.byCost;
    for (const Row& r : tc.rows) {
      int slot = f.Add({.name = "Card", .colour = r.colour, .count = r.count, .typeColour = r.type,
                        .cost = r.cost, .value = r.value});
      // The tag is set through the slot that Add returned, and before the table is computed,
      // because a tagged row with copies restricts the count to tagged rows.
      f.t.Rows[slot].Tagged = r.tagged;
    }
    const TypeTable table = ComputeTypeTable(f.s, f.t, tc.mode);
    for (int i = 0; i < kTypeColumns; ++i) {
      for (int j = 0; j < kColourRows; ++j) {
        // Unlisted cells are checked against zero, so a card counted in a wrong extra cell fails
        // the case too.
        std::string want = ZeroText(tc.mode);
        for (const Expected& e : tc.cells)
          if (e.column == i && e.row == j) want = e.text;
        const std::string text = TypeCellText(table[i][j], tc.mode);
        // The width is checked before trimming, which would hide missing padding.
        EXPECT_EQ(text.size(), 7u);
        EXPECT_EQ(TrimSpaces(text), want) << "column " << i << ", row " << j;
      }
    }
  }
}

// Two settings are given the same colour, so the result depends purely on which one is compared
// first.
TEST(TypeTable, ColumnAndRowOrderWhenConfiguredColoursCoincide) {
  StatsFixture f;
  // The first match decides: enchantment before summon, blue before black.
  f.s.TypeColourSummon = kEnchantment;
  f.s.NameColourBlack = kBlue;
  EXPECT_EQ(TypeColumn(f.s, kEnchantment), kColEnchantment);
  EXPECT_EQ(NameColourRow(f.s, kBlue), kRowBlue);
  f.s.NameColourLand = kClear;  // land before colourless
  // The TOTAL row doubles as the row of the land colour, which has no band of its own.
  EXPECT_EQ(NameColourRow(f.s, kClear), kRowTotal);
  EXPECT_EQ(NameColourRow(f.s, kClear2), kRowClear);
}

TEST(TypeTable, CellTextsAreRightJustifiedAndCutToSeven) {
  EXPECT_EQ(TypeCellText(4, '#'), "      4");
  // A half goes up here, whereas printf with no decimals would normally round 2.5 to the even 2.
  EXPECT_EQ(TypeCellText(2.5, '#'), "      3");
  EXPECT_EQ(TypeCellText(9999999, '#'), "9999999");
  EXPECT_EQ(TypeCellText(12345678, '#'), " 12345k");  // eight digits: in thousands, never cut
  EXPECT_EQ(TypeCellText(123456.78, '$'), "$123456");
  // The whole dollars with their sign would take eight characters, so thousands are shown, and
  // 1234.5678 is cut to 1234 rather than rounded to 1235. One digit less, as in the line above,
  // still fits once the decimals are dropped.
  EXPECT_EQ(TypeCellText(1234567.8, '$'), " $1234k");
  EXPECT_EQ(TypeCellText(6.666666, '%'), "  6.67%");
  EXPECT_EQ(TypeCellText(1234.5, '$'), "$1234.5");
  // Zero divided by zero is not a number; it must read as zero.
  EXPECT_EQ(TypeCellText(0.0 / 0.0, '%'), "  0.00%");
}

TEST(TypeTable, ValueAmounts) {
  EXPECT_DOUBLE_EQ(ValueAmount("$0.50"), 0.5);
  EXPECT_DOUBLE_EQ(ValueAmount("$$12"), 12);
  EXPECT_DOUBLE_EQ(ValueAmount("3.25"), 3.25);
  // Text that is not a plain decimal number after its dollar signs counts 0. Several of these,
  // such as inf, nan, 1e3 and a leading blank, would be accepted by strtod.
  for (std::string_view bad : {"", "$", "$.", "n/a", "$1.2.3", "$inf", "$nan", "$1e3", "$ 1"})
    EXPECT_EQ(ValueAmount(bad), 0) << bad;
}

TEST(TypeTable, PanelShowsBasisAndCellsInTheirColours) {
  StatsFixture f;
  f.Add({.name = "Bolt", .colour = kRed, .count = "4", .typeColour = kInstant, .cost = "R"});
  f.Add({.name = "Forest", .colour = kLandColour, .count = "9", .typeColour = kLand});
  DrawCrunched(f.c, TypeTablePanel, kPanelRow);
  ShowTypeTable(f.c, f.s, f.t, '#');
  EXPECT_EQ(CellText(f.c.video, 3, 36, 4), "NUMB");
  EXPECT_EQ(f.Attr(3, 36), 0x0B);
  // Cell (i, j) stands at column 9i + 9, rows 37-42 and 44 for the TOTAL row.
  EXPECT_EQ(CellText(f.c.video, 18, 40, 7), "      4");  // instant, red
  EXPECT_EQ(f.Attr(18, 40), 0x4C);
  // TOTAL is column 7, so 9 x 7 + 9 = 72, and red is row 3, so 37 + 3 = 40. The attribute keeps
  // the red band's background 4 and changes the foreground from C to B.
  EXPECT_EQ(CellText(f.c.video, 72, 40, 7), "      4");  // TOTAL column, red
  EXPECT_EQ(f.Attr(72, 40), 0x4B);
  EXPECT_EQ(CellText(f.c.video, 54, 44, 7), "      9");  // land, TOTAL row
  // The 4 red cards and the 9 lands, although the lands appear in no colour row.
  EXPECT_EQ(CellText(f.c.video, 72, 44, 7), "     13");
  EXPECT_EQ(f.Attr(72, 44), 0x0B);
  EXPECT_EQ(f.Attr(9, 37), 0x7F);   // white band
  EXPECT_EQ(f.Attr(9, 39), 0x08);   // black band
  EXPECT_EQ(f.Attr(9, 42), 0x6E);   // clear band

  f.s.StatsByCost = true;
  ShowTypeTable(f.c, f.s, f.t, '%');
  EXPECT_EQ(CellText(f.c.video, 3, 36, 4), "COST");
  // By cost, the lands drop out and the four R symbols are the whole total.
  EXPECT_EQ(CellText(f.c.video, 72, 44, 7), "100.00%");

  // Redrawing the background removes the COST written above, so the comparison below starts from
  // the panel's own text.
  DrawCrunched(f.c, TypeTablePanel, kPanelRow);
  const std::string basis = CellText(f.c.video, 3, 36, 4);
  ShowTypeTable(f.c, f.s, f.t, '$');
  EXPECT_EQ(CellText(f.c.video, 3, 36, 4), basis);  // no basis for the values
  // 13 copies at ten cents make $1.30, with the lands counted although StatsByCost is still on.
  EXPECT_EQ(CellText(f.c.video, 72, 44, 7), "  $1.30");
}

}  // namespace
}  // namespace cv
