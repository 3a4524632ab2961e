// The grid view on the headless console: lines, bar, markers, scroll bar,
// movement and the end-of-pass redraw.
#include <gtest/gtest.h>

#include "deck/grid_view.h"
#include "deck/sorting.h"
#include "tests/grid/grid_fixture.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::Card;
using testing::GridFixture;
using testing::GridSnapshot;

constexpr uint8_t kBar = 1;  // the fixture's bar colour
// The mask drops the top attribute bit, the blinking one, so a blinking cell still gives its plain
// background: 0x99 >> 4 is 9, and 9 & 7 is 1.
constexpr uint8_t Bg(uint8_t attr) { return attr >> 4 & 7; }

// --- movement -------------------------------------------------------------

struct MoveCase {
  // Shown through SCOPED_TRACE, so a failed expectation names the row of the table it came from.
  const char* what;
  // The int is the deck's card count. Functions that take no count or need a further argument are
  // wrapped in lambdas without captures, which convert to this pointer type.
  void (*move)(ViewState&, int);
  // The state before the move. The window holds 28 slots, from bottom - 27 on row 7 to bottom on
  // row 34, and slot 0 is the NewCardRow.
  int deck, current, bottom;
  int currentAfter, bottomAfter;
};

// The expected numbers follow from the 28-slot window. With bottom 30 the first visible slot is 3,
// so LineUp from 4 to 3 leaves the window alone, while 3 to 2 needs bottom 29. The bottom stays at
// 27 or more, even for a deck of 10: PageUp from bottom 50 would give 23 and is raised to 27.
// RevealSlot puts the slot on the first line where it can: 30 gives 30 + 27 = 57, but 90 would
// give 117 and is held at the deck's 100.
const MoveCase kMoves[] = {
    {"LineUp at the top", [](ViewState& v, int) { LineUp(v); }, 40, 0, 27, 0, 27},
    {"LineUp inside the window", [](ViewState& v, int) { LineUp(v); }, 40, 20, 30, 19, 30},
    {"LineUp onto the first visible line does not scroll", [](ViewState& v, int) { LineUp(v); },
     40, 4, 30, 3, 30},
    {"LineUp above the window", [](ViewState& v, int) { LineUp(v); }, 40, 3, 30, 2, 29},
    {"LineDown at the end", LineDown, 40, 40, 40, 40, 40},
    {"LineDown 26 to 27 of 27 cards", LineDown, 27, 26, 27, 27, 27},
    {"LineDown 27 to 28 of 28 cards scrolls", LineDown, 28, 27, 27, 28, 28},
    {"PageUp at the top", [](ViewState& v, int) { PageUp(v); }, 40, 0, 27, 0, 27},
    {"PageUp past the top", [](ViewState& v, int) { PageUp(v); }, 40, 13, 40, 0, 27},
    {"PageUp keeps the bottom at 27", [](ViewState& v, int) { PageUp(v); }, 80, 30, 50, 3, 27},
    {"PageUp a whole page", [](ViewState& v, int) { PageUp(v); }, 80, 60, 70, 33, 43},
    {"PageDown from 0 of 40", PageDown, 40, 0, 27, 27, 40},
    {"PageDown past the end of 40", PageDown, 40, 27, 40, 40, 40},
    {"PageDown past the end of 10", PageDown, 10, 0, 27, 10, 27},
    {"PageDown at the end", PageDown, 40, 40, 40, 40, 40},
    {"PageDown a whole page", PageDown, 100, 10, 30, 37, 57},
    {"ToTop", [](ViewState& v, int) { ToTop(v); }, 40, 35, 40, 0, 27},
    {"ToBottom of 40", ToBottom, 40, 3, 27, 40, 40},
    {"ToBottom of 10", ToBottom, 10, 3, 27, 10, 27},
    {"RevealSlot near the top", [](ViewState& v, int d) { RevealSlot(v, 20, d); }, 100, 0, 27, 20, 27},
    {"RevealSlot on the first line", [](ViewState& v, int d) { RevealSlot(v, 30, d); }, 100, 0, 27, 30, 57},
    {"RevealSlot near the end", [](ViewState& v, int d) { RevealSlot(v, 90, d); }, 100, 0, 27, 90, 100},
    {"the deck shrank below the view", FitViewToDeck, 39, 40, 40, 39, 39},
    {"the deck shrank below a page", FitViewToDeck, 20, 30, 40, 20, 27},
    {"the deck shrank, view still inside", FitViewToDeck, 60, 30, 40, 30, 40},
};

TEST(GridMovement, MovesTheSelectionAndTheWindow) {
  for (const MoveCase& m : kMoves) {
    SCOPED_TRACE(m.what);
    // A new view for each case, so nothing carries over from the move before.
    ViewState v;
    v.CurrentSlot = m.current;
    v.BottomSlot = m.bottom;
    m.move(v, m.deck);
    EXPECT_EQ(v.CurrentSlot, m.currentAfter);
    // Checked apart from the selection, because a right slot number with a wrong bottom would
    // still show the wrong part of the deck.
    EXPECT_EQ(v.BottomSlot, m.bottomAfter);
  }
}

// There are two columns, 0 and 1, and a new view starts in column 0; stepping back from 0
// therefore ends in 1 too.
TEST(GridMovement, ColumnsWrap) {
  ViewState v;
  NextColumn(v);
  EXPECT_EQ(v.GridColumn, 1);
  NextColumn(v);
  EXPECT_EQ(v.GridColumn, 0);
  PreviousColumn(v);
  EXPECT_EQ(v.GridColumn, 1);
}

// --- drawing --------------------------------------------------------------

TEST(GridView, EmptyDeckShowsTheNewCardRowWithTheBar) {
  GridFixture g;
  g.DrawAll();
  EXPECT_EQ(g.NameOnRow(7), "NEW CARD...                 ");
  EXPECT_EQ(g.Attr(3, 7), 14 + kBar * 16);  // line 56 colour under the bar
  // The count is right-aligned in its two cells, so the "0" of the NewCardRow stands in column 44.
  EXPECT_EQ(CellText(g.c.video, 43, 7, 2), " 0");
  for (int row = 8; row <= 34; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(CellText(g.c.video, 3, row, 28), std::string(28, ' '));
    EXPECT_EQ(g.Attr(3, row), 0);
    EXPECT_EQ(g.Attr(79, row), 0);
    // The column dividers (character 221) run on through rows that hold no card.
    EXPECT_EQ(CharAt(g.c.video, 45, row), 221);
    EXPECT_EQ(g.Attr(73, row), 8);
  }
  EXPECT_EQ(CharAt(g.c.video, 80, 8), 254);  // the thumb
  EXPECT_EQ(g.Attr(80, 8), 0x78);
  EXPECT_EQ(CharAt(g.c.video, 80, 9), 177);
  // The snapshot guards the cells of rows 7-34 that the single checks above pass over.
  EXPECT_GOLDEN(GridSnapshot(g.c.video), "grid/empty_deck.txt");
}

TEST(GridView, ALineShowsEveryColumnInItsColours) {
  GridFixture g;
  // The selection stays on slot 0, so this card on row 8 is drawn without the bar and its
  // attributes are the bare colours. Rarity "RU" and value "$12.50" mix characters of different
  // colours within one field.
  g.Add({.name = "Lord of Atlantis", .colour = 9, .comment = "Ab", .count = "12",
         .type = "Summon", .typeColour = 6, .cost = "UU", .rarity = "RU", .value = "$12.50"});
  // Card has no tag field, so the row is marked directly, and before the drawing that has to show
  // the tick.
  g.t.Rows[1].Tagged = true;
  g.DrawAll();
  const VideoState& vid = g.c.video;
  EXPECT_EQ(CharAt(vid, 1, 8), 251);  // the tick of line 15
  EXPECT_EQ(g.Attr(1, 8), 12);
  EXPECT_EQ(g.NameOnRow(8), "Lord of Atlantis            ");
  EXPECT_EQ(g.Attr(3, 8), 9);
  EXPECT_EQ(g.Attr(30, 8), 9);
  EXPECT_EQ(CellText(vid, 32, 8, 10), "Ab        ");
  EXPECT_EQ(g.Attr(32, 8), 3);
  // The filler after the two letters of the comment has attribute 0, not the comment's colour.
  EXPECT_EQ(g.Attr(34, 8), 0);
  EXPECT_EQ(CellText(vid, 43, 8, 2), "12");
  EXPECT_EQ(g.Attr(43, 8), 11);
  EXPECT_EQ(CellText(vid, 46, 8, 8), "Summon  ");
  EXPECT_EQ(g.Attr(46, 8), 6);
  // The cost is right-aligned in columns 55-61, which puts the two "U" in 60 and 61 and filler in
  // front of them.
  EXPECT_EQ(CellText(vid, 55, 8, 7), "     UU");
  EXPECT_EQ(g.Attr(55, 8), 0);
  EXPECT_EQ(g.Attr(60, 8), 0x19);
  EXPECT_EQ(CellText(vid, 63, 8, 10), "RU        ");
  // Rarity is coloured letter by letter from RarityMap: "R" gives 12 and "U" gives 9.
  EXPECT_EQ(g.Attr(63, 8), 12);
  EXPECT_EQ(g.Attr(64, 8), 9);
  EXPECT_EQ(CellText(vid, 74, 8, 6), "$12.50");
  EXPECT_EQ(g.Attr(74, 8), 2);   // "$"
  EXPECT_EQ(g.Attr(75, 8), 10);  // digit
  EXPECT_EQ(g.Attr(77, 8), 2);   // "."
  for (int col : {45, 54, 62, 73}) EXPECT_EQ(CharAt(vid, col, 8), 221);
}

TEST(GridView, ManaSymbolsHaveTheirColours) {
  struct Case {
    char symbol;
    uint8_t attr;
  };
  const Case kSymbols[] = {{'B', 0x08}, {' ', 0x08}, {'3', 0x6e}, {'X', 0x6e}, {'G', 0x2a},
                           {'R', 0x4c}, {'U', 0x19}, {'W', 0x7f}, {'*', 0x5d}};
  GridFixture g;
  // The "B" after each symbol takes column 61, so the symbol under test is always in column 60. It
  // also makes the blank case a space inside a cost, which has a colour of its own, unlike the
  // filler.
  for (const Case& k : kSymbols) g.Add({.name = std::string("Cost ") + k.symbol,
                                        .cost = std::string(1, k.symbol) + "B"});
  g.DrawAll();
  // Card i + 1 stands on row 8 + i, as the window starts at slot 0 on row 7.
  for (int i = 0; i < static_cast<int>(std::size(kSymbols)); ++i) {
    SCOPED_TRACE(kSymbols[i].symbol);
    EXPECT_EQ(g.Attr(60, 8 + i), kSymbols[i].attr);
    EXPECT_EQ(g.Attr(59, 8 + i), 0);  // filler
  }
}

TEST(GridView, BracketedPartOfANameTakesTheCommentColour) {
  GridFixture g;
  // Without a closing bracket no part is set off, so the whole name field keeps the card's colour
  // 4.
  g.Add({.name = "Goblin (Token", .colour = 4});
  g.Add({.name = "Forest (  Ice Age )", .colour = 10});
  g.Add({.name = "Ornithopter (B)", .colour = 7});
  g.DrawAll();
  for (int col = 3; col <= 30; ++col) EXPECT_EQ(g.Attr(col, 8), 4) << col;
  // "(  Ice Age )": the trimmed text takes the colour where it stands.
  EXPECT_EQ(g.NameOnRow(9), "Forest (  Ice Age )         ");
  EXPECT_EQ(g.Attr(10, 9), 10);  // "("
  EXPECT_EQ(g.Attr(12, 9), 10);  // the spaces inside
  // The name starts in column 3, so "(" is in 10, two spaces in 11 and 12, "Ice Age" in 13-19, a
  // space in 20 and ")" in 21. Only the seven trimmed characters change to 13.
  for (int col = 13; col <= 19; ++col) EXPECT_EQ(g.Attr(col, 9), 13) << col;
  EXPECT_EQ(g.Attr(20, 9), 10);
  EXPECT_EQ(g.NameOnRow(10), "Ornithopter (B)             ");
  EXPECT_EQ(g.Attr(15, 10), 7);
  EXPECT_EQ(g.Attr(16, 10), 13);  // "B"
  EXPECT_EQ(g.Attr(17, 10), 7);   // ")"
}

TEST(GridView, CostUnderTheBarKeepsItsSymbolColours) {
  GridFixture g;
  g.Add({.name = "Serra Angel", .comment = "x", .cost = "3WW"});
  // Set before the first drawing, so the line is drawn with the bar from the start and not shaded
  // by a later move.
  g.v.CurrentSlot = 1;
  g.DrawAll();
  const int row = 8;
  for (int col = 3; col <= 30; ++col) EXPECT_EQ(Bg(g.Attr(col, row)), kBar) << col;
  EXPECT_EQ(Bg(g.Attr(32, row)), 0);  // the Comment cells stay unshaded in column 0
  EXPECT_EQ(Bg(g.Attr(43, row)), 0);  // the count is never shaded
  // The bar resumes at the divider in 45 and covers the cost's filler up to 58. The symbols "3WW"
  // in 59-61 are left out, and it goes on from 62.
  for (int col = 45; col <= 58; ++col) EXPECT_EQ(Bg(g.Attr(col, row)), kBar) << col;
  EXPECT_EQ(g.Attr(59, row), 0x6e);
  EXPECT_EQ(g.Attr(60, row), 0x7f);
  EXPECT_EQ(g.Attr(61, row), 0x7f);
  for (int col = 62; col <= 79; ++col) EXPECT_EQ(Bg(g.Attr(col, row)), kBar) << col;
  // Characters 175 and 174 are the left and right markers that enclose the selected field; in
  // column 0 they replace the dividers in 2 and 31.
  EXPECT_EQ(CharAt(g.c.video, 2, row), 175);
  EXPECT_EQ(CharAt(g.c.video, 31, row), 174);
  // With bar colour 1 this is 0x99: the blink bit, background 1, and the bar colour brightened by
  // 8 as foreground.
  EXPECT_EQ(g.Attr(2, row), 0x80 + kBar * 16 + kBar + 8);  // blinking while waiting
  EXPECT_GOLDEN(GridSnapshot(g.c.video), "grid/cost_under_bar.txt");
}

TEST(GridView, ShadingReturnsTheColoursExactly) {
  GridFixture g;
  g.Add({.name = "Llanowar Elves", .comment = "Elf", .cost = "G"});
  g.DrawAll();
  // A copy of the screen, taken while row 8 has no bar. Each shading call below is followed by the
  // same call with its two colours exchanged, which has to undo it in both grid columns.
  const VideoState before = g.c.video;
  for (int column : {0, 1}) {
    ShadeBar(g.c, column, 8, 5, 0);
    ShadeBar(g.c, column, 8, 0, 5);
  }
  ShadeRest(g.c, 8, 7, 0, 1);
  ShadeRest(g.c, 8, 0, 7, 1);
  EXPECT_TRUE(before.cells == g.c.video.cells);
}

TEST(GridView, TwentySevenCardsFitWithTheNewCardRow) {
  // The NewCardRow and 27 cards fill the 28 grid rows exactly, so going down to the last card must
  // not scroll.
  GridFixture g;
  g.AddNumbered(27);
  g.DrawAll();
  EXPECT_EQ(g.NameOnRow(7).substr(0, 11), "NEW CARD...");
  EXPECT_EQ(g.NameOnRow(34).substr(0, 7), "Card 27");
  g.v.CurrentSlot = 26;
  // This pass makes slot 26 the remembered selection, from which the next pass moves the bar.
  g.Redraw();
  LineDown(g.v, g.t.DeckCount);
  g.Redraw();
  EXPECT_EQ(g.v.BottomSlot, 27);
  EXPECT_EQ(Bg(g.Attr(3, 34)), kBar);
}

TEST(GridView, TheTwentyEighthCardScrollsByOneLine) {
  GridFixture g;
  g.AddNumbered(28);
  g.DrawAll();
  EXPECT_EQ(g.NameOnRow(34).substr(0, 7), "Card 27");
  // Slot 27 is on the last grid row, so the next LineDown has to raise the bottom to 28 and push
  // the NewCardRow out at the top.
  g.v.CurrentSlot = 27;
  g.Redraw();
  LineDown(g.v, g.t.DeckCount);
  g.Redraw();
  EXPECT_EQ(g.NameOnRow(7).substr(0, 7), "Card 01");
  EXPECT_EQ(g.NameOnRow(34).substr(0, 7), "Card 28");
  EXPECT_EQ(Bg(g.Attr(3, 34)), kBar);
  // Slot 27 moves up to row 33 with the scroll and must not take its bar along.
  EXPECT_EQ(Bg(g.Attr(3, 33)), 0);
  EXPECT_EQ(CharAt(g.c.video, 2, 34), 175);
  EXPECT_EQ(CharAt(g.c.video, 2, 33), 221);  // no marker on slot 27's new line
}

TEST(GridView, PageDownAndToBottomInAFortyCardDeck) {
  GridFixture g;
  g.AddNumbered(40);
  g.DrawAll();
  PageDown(g.v, g.t.DeckCount);
  g.Redraw();
  EXPECT_EQ(g.v.CurrentSlot, 27);
  // PageDown adds 27 to the bottom but stops at the deck's 40, so row 7 shows slot 40 - 27 = 13.
  EXPECT_EQ(g.NameOnRow(7).substr(0, 7), "Card 13");
  EXPECT_EQ(g.NameOnRow(34).substr(0, 7), "Card 40");
  EXPECT_EQ(Bg(g.Attr(3, 21)), kBar);  // slot 27 on row 21
  EXPECT_EQ(CharAt(g.c.video, 80, ThumbRow(27, 40)), 254);
  EXPECT_GOLDEN(GridSnapshot(g.c.video), "grid/forty_cards_page_down.txt");
  ToTop(g.v);
  // Drawn at the top first, so that ToBottom has to bring the window from bottom 27 to 40 again.
  g.Redraw();
  ToBottom(g.v, g.t.DeckCount);
  g.Redraw();
  EXPECT_EQ(g.NameOnRow(34).substr(0, 7), "Card 40");
  EXPECT_EQ(Bg(g.Attr(3, 34)), kBar);
  EXPECT_EQ(CharAt(g.c.video, 80, 33), 254);
}

TEST(GridView, AMoveOfTheSelectionRedrawsTwoLines) {
  GridFixture g;
  g.AddNumbered(40);
  g.v.CurrentSlot = 5;
  g.DrawAll();
  const VideoState before = g.c.video;
  LineDown(g.v, g.t.DeckCount);
  // Two steps before one pass: the selection goes from slot 5 on row 12 to slot 7 on row 14, and
  // row 13 between them must stay untouched. The pass works from the last drawn selection, not
  // from single steps.
  LineDown(g.v, g.t.DeckCount);
  g.Redraw();
  for (int row = 1; row <= 50; ++row) {
    // Column 80 is left out because the scroll bar's thumb may move with the selection.
    for (int col = 1; col <= 79; ++col) {
      const bool same = before.cells[CellIndex(col, row)] == g.c.video.cells[CellIndex(col, row)];
      if (row == 12 || row == 14) continue;
      EXPECT_TRUE(same) << "cell " << col << "," << row << " changed";
    }
  }
  EXPECT_EQ(Bg(g.Attr(3, 12)), 0);
  EXPECT_EQ(Bg(g.Attr(3, 14)), kBar);
  EXPECT_EQ(CharAt(g.c.video, 2, 12), 221);
  EXPECT_EQ(CharAt(g.c.video, 2, 14), 175);

  // The column alone moves the bar within the line.
  NextColumn(g.v);
  g.Redraw();
  EXPECT_EQ(Bg(g.Attr(3, 14)), 0);
  EXPECT_EQ(Bg(g.Attr(32, 14)), kBar);
  EXPECT_EQ(CharAt(g.c.video, 2, 14), 221);
  // Column 31 serves both fields: it holds the right marker (174) for column 0 and the left marker
  // (175) for column 1.
  EXPECT_EQ(CharAt(g.c.video, 31, 14), 175);
  EXPECT_EQ(CharAt(g.c.video, 42, 14), 174);

  // A click on another line in the other column moves both.
  g.v.CurrentSlot = 3;
  g.v.GridColumn = 0;
  g.Redraw();
  // The old bar lay on the Comment field, so removing it takes the remembered grid column as well
  // as the remembered slot.
  EXPECT_EQ(Bg(g.Attr(32, 14)), 0);
  EXPECT_EQ(Bg(g.Attr(3, 10)), kBar);
  EXPECT_EQ(CharAt(g.c.video, 31, 14), 221);
  EXPECT_EQ(CharAt(g.c.video, 42, 14), 221);
}

// A command that drew the grid itself (Ins selects the NewCardRow at once)
// leaves the cells the end of the pass would have given.
TEST(GridView, TheBarEndsRightAfterACommandDrewTheGrid) {
  GridFixture g;
  g.AddNumbered(10);
  g.v.CurrentSlot = 5;
  g.DrawAll();
  g.v.CurrentSlot = 0;
  // This draws row 12 plain while the remembered selection is still slot 5. The pass that follows
  // must not take a bar off that row a second time, which would spoil its colours.
  DrawGridRows(g.c, g.s, g.t, g.v);
  g.Redraw();
  GridFixture fresh;
  fresh.AddNumbered(10);
  fresh.DrawAll();
  // Compared with a deck that never had another selection, in characters and attributes alike.
  EXPECT_EQ(GridSnapshot(g.c.video), GridSnapshot(fresh.c.video));
}

TEST(GridView, MarkersAreSteadyOrBlinking) {
  GridFixture g;
  g.AddNumbered(3);
  g.DrawAll();
  DrawMarkers(g.c, g.v, false);
  // Steady, the attribute is 0x19; blinking adds 0x80 and gives 0x99.
  EXPECT_EQ(g.Attr(2, 7), kBar * 16 + kBar + 8);
  EXPECT_EQ(CharAt(g.c.video, 31, 7), 174);
  DrawMarkers(g.c, g.v, true);
  EXPECT_EQ(g.Attr(31, 7), 0x80 + kBar * 16 + kBar + 8);
}

TEST(GridView, DeletingTheSelectedLastCardSelectsTheNewLast) {
  GridFixture g;
  g.AddNumbered(5);
  g.v.CurrentSlot = 5;
  g.DrawAll();
  g.t.DeckCount = 4;  // the last row removed
  // Comes before the redraw, since slot 5 no longer exists in a deck of 4. The bottom stays at 27,
  // so slot 4 is still on row 11.
  FitViewToDeck(g.v, g.t.DeckCount);
  // A move of the bar alone would leave the removed card's text on row 12; the grid has to be
  // drawn again.
  g.flags.Grid = true;
  g.Redraw();
  EXPECT_EQ(g.v.CurrentSlot, 4);
  EXPECT_EQ(Bg(g.Attr(3, 11)), kBar);
  EXPECT_EQ(CellText(g.c.video, 3, 12, 28), std::string(28, ' '));
  EXPECT_EQ(CharAt(g.c.video, 2, 12), 221);
  EXPECT_EQ(CharAt(g.c.video, 2, 11), 175);
}

// --- the rest of the pass ----------------------------------------------------

TEST(RedrawView, ResortKeepsTheSelectedCard) {
  GridFixture g;
  for (const char* name : {"Zombie", "Angel", "Mox", "Bear"}) g.Add({.name = name});
  // Sorted by name alone; a key of 0 is no key.
  g.s.SortKeys = {kSortName, 0, 0};
  g.v.CurrentSlot = 3;  // Mox
  g.DrawAll();
  g.flags.Resort = true;
  g.flags.Grid = true;
  g.Redraw();
  EXPECT_EQ(g.NameOnRow(8).substr(0, 5), "Angel");
  EXPECT_EQ(g.NameOnRow(11).substr(0, 6), "Zombie");
  // The order becomes Angel, Bear, Mox, Zombie, so Mox keeps slot 3 although cards around it
  // moved.
  EXPECT_EQ(g.v.CurrentSlot, 3);
  EXPECT_EQ(g.t.NameOfSlot(3), "Mox");
  EXPECT_EQ(Bg(g.Attr(3, 10)), kBar);
  EXPECT_EQ(CellText(g.c.video, 10, 50, 15), "(Enter) to edit");

  // The NewCardRow is not in the deck: the selection goes to slot 0.
  g.v.CurrentSlot = 0;
  g.flags.Resort = true;
  g.Redraw();
  EXPECT_EQ(g.v.CurrentSlot, 0);
}

// The selected card moves in the re-sort: the selection goes with it.
TEST(RedrawView, ResortFollowsTheSelectedCardWhenItMoves) {
  GridFixture g;
  for (const char* name : {"Zombie", "Angel", "Mox", "Bear"}) g.Add({.name = name});
  g.s.SortKeys = {kSortName, 0, 0};
  g.v.CurrentSlot = 1;  // Zombie, the last after the sort
  g.DrawAll();
  // Grid is not set here, yet the bar must end up on Zombie's new row 11.
  g.flags.Resort = true;
  g.Redraw();
  EXPECT_EQ(g.t.NameOfSlot(4), "Zombie");
  EXPECT_EQ(g.v.CurrentSlot, 4);
  EXPECT_EQ(Bg(g.Attr(3, 11)), kBar);
}

TEST(RedrawView, JumpFollowsTheOption) {
  GridFixture g;
  g.AddNumbered(60);
  // JumpToNewCard is still off, so this request must leave the selection at 0. The request is made
  // anew below, once the option is on.
  g.flags.Jump = true;
  g.flags.JumpName = "Card 45";
  g.Redraw();
  EXPECT_EQ(g.v.CurrentSlot, 0);
  g.s.JumpToNewCard = true;
  g.flags.Jump = true;
  g.flags.JumpName = "Card 45";
  g.Redraw();
  EXPECT_EQ(g.v.CurrentSlot, 45);
  // Slot 45 on the first line would need bottom 45 + 27 = 72; the deck's end limits it to 60.
  EXPECT_EQ(g.v.BottomSlot, 60);
  EXPECT_EQ(g.NameOnRow(34).substr(0, 7), "Card 60");
}

TEST(RedrawView, CounterShowsTaggedTotalFirst) {
  GridFixture g;
  g.Add({.name = "A", .count = "4"});
  g.Add({.name = "B", .count = "3"});
  g.flags.Total = true;
  g.Redraw();
  // The sum of the counts, 4 + 3, not the number of rows. Once "B" is tagged, its 3 is shown
  // instead.
  EXPECT_EQ(CellText(g.c.video, 3, 50, 4), "   7");
  g.t.Rows[2].Tagged = true;
  g.flags.Total = true;
  g.Redraw();
  EXPECT_EQ(CellText(g.c.video, 3, 50, 4), "   3");
}

TEST(RedrawView, PanelsOfTheModes) {
  GridFixture g;
  g.AddNumbered(2);
  // Mana information gives way to the help panel when a frame is asked for.
  g.v.PanelMode = 'M';
  g.flags.PanelFrame = true;
  g.Redraw();
  EXPECT_EQ(g.v.PanelMode, '?');
  // A lit panel label has attribute 0x79, an unlit one 0x78.
  EXPECT_EQ(g.Attr(3, 47), 0x79);  // the "?" label lit

  // Mode "T" on the NewCardRow blanks the text box.
  g.v.PanelMode = 'T';
  g.flags.PanelFrame = true;
  g.flags.PanelData = true;
  // The selection is still slot 0, which has no card text, so the pass can do this with the
  // fixture's unopened database.
  g.Redraw();
  for (int row = 37; row <= 44; ++row) {
    EXPECT_EQ(CellText(g.c.video, 3, row, 76), std::string(76, ' '));
    EXPECT_EQ(g.Attr(3, row), 0);
  }
}

TEST(RedrawView, RemembersTheViewAndDiscardsTypedKeys) {
  GridFixture g;
  g.AddNumbered(30);
  // Typed during the pass: one key taken into the buffer, one still in the device.
  for (KeyCode k : {KeyCode{'a'}, KeyCode{'b'}}) {
    g.dev.At(g.dev.NowMs());
    g.dev.Key(k);
  }
  // An ASSERT, because with no key waiting the checks for emptiness below would prove nothing.
  ASSERT_TRUE(KeyPressed(g.c));
  PageDown(g.v, g.t.DeckCount);
  g.Redraw();
  EXPECT_EQ(g.v.PreviousCurrentSlot, 27);
  EXPECT_EQ(g.v.PreviousBottomSlot, 30);
  // Both places must be empty: a key left in either would act on the next view.
  EXPECT_TRUE(g.c.keys.empty());
  EXPECT_TRUE(g.dev.ScriptEmpty());
  EXPECT_FALSE(g.flags.Grid);
}

// --- labels ------------------------------------------------------------------

TEST(GridLabels, WriteTheirBoxes) {
  GridFixture g;
  // A name longer than the eight-cell box goes first, so the shorter one after it must also blank
  // what remains.
  ShowDeckName(g.c, "averyverylongname");
  ShowDeckName(g.c, "elves");
  EXPECT_EQ(CellText(g.c.video, 35, 3, 8), "elves   ");
  EXPECT_EQ(g.Attr(35, 3), 9);
  ShowPrintTarget(g.c, true);
  EXPECT_EQ(CellText(g.c.video, 66, 3, 3), "lpt");
  ShowPrintTarget(g.c, false);
  EXPECT_EQ(CellText(g.c.video, 66, 3, 3), "txt");
  ShowModifiedMark(g.c, true);
  EXPECT_EQ(CharAt(g.c.video, 1, 3), 157);
  EXPECT_EQ(g.Attr(1, 3), 0x42);
  EXPECT_EQ(g.Attr(2, 3), 0x4f);
  ShowModifiedMark(g.c, false);
  // Clearing the mark takes the background 4 away and keeps the foreground 2.
  EXPECT_EQ(g.Attr(1, 3), 0x02);
  ShowPanelLabel(g.c, 'T');
  EXPECT_EQ(CellText(g.c.video, 9, 47, 3), "TXT");
  EXPECT_EQ(g.Attr(9, 47), 0x79);
  EXPECT_EQ(g.Attr(3, 47), 0x78);
  ShowTagLabel(g.c, 7);
  EXPECT_EQ(CellText(g.c.video, 39, 47, 4), "prra");
  // The number picks the box: key 2 is written at column 59, key 3 at column 66.
  ShowSortLabel(g.c, 2, kSortRarity);
  ShowSortLabel(g.c, 3, kSortValue);
  EXPECT_EQ(CellText(g.c.video, 59, 47, 4), "rare");
  EXPECT_EQ(CellText(g.c.video, 66, 47, 4), "valu");
  ShowSortLabel(g.c, 3, kSortNone);
  EXPECT_EQ(CellText(g.c.video, 66, 47, 4), "valu");  // a key of 0 draws nothing
}

}  // namespace
}  // namespace cv
