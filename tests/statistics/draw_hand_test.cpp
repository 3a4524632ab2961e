// The test draw: the library of one entry per copy, distinct positions, the
// chances as the drawing goes, the removal option both ways and the refusal
// of a deck of more than 4000 copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "deck/draw_hand.h"
#include "deck/messages.h"
#include "tests/grid/grid_fixture.h"

namespace cv {
namespace {

using testing::GridFixture;

// Checks the test draw from the choice of positions up to the hand on the screen. BuildLibrary is
// expected to list a row's slot once per copy, ChoosePositions to pick distinct indexes, and
// DrawCards to return slots with their chances while taking the copies out of the table it is
// given. DrawHand shows the hand and leaves the deck reduced only when RemoveOnDraw is set. Fixed
// seeds make the runs repeatable, and chances are compared as text with two decimals, so tiny
// floating-point differences don't matter.
std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

TEST(DrawHand, PositionsAreDistinctForEveryLibrarySize) {
  for (int n = 0; n <= 40; ++n) {
    for (uint32_t seed : {1u, 77u, 4000u}) {
      RandomSource random{seed};
      // No more positions are asked for than the library holds; with n at 0 the result must be
      // empty.
      const std::vector<int> positions = ChoosePositions(random, n, std::min(n, kHandCards));
      ASSERT_EQ(positions.size(), static_cast<size_t>(std::min(n, kHandCards)));
      // A set drops duplicates, so equal sizes mean that no position came twice.
      std::set<int> seen(positions.begin(), positions.end());
      EXPECT_EQ(seen.size(), positions.size()) << "n " << n;
      for (int p : positions) EXPECT_TRUE(p >= 0 && p < n);
    }
  }
  // Every order of a small library turns up.
  std::set<std::vector<int>> orders;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    RandomSource random{seed};
    orders.insert(ChoosePositions(random, 3, 3));
  }
  // Three cards have 3 x 2 x 1 = 6 orders.
  EXPECT_EQ(orders.size(), 6u);
  // ... and every one about as often as the others.
  std::map<std::vector<int>, int> counts;
  // One generator serves all the runs, so this looks at the spread within a single sequence. 60000
  // / 6 gives 10000 for each order, and the margin of 500 is more than five standard deviations
  // (about 91).
  RandomSource random{4000};
  for (int run = 0; run < 60000; ++run) ++counts[ChoosePositions(random, 3, 3)];
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(DrawHand, LibraryOfTaggedCopiesOnlyWhenTheyHoldAny) {
  GridFixture f;
  f.Add({.name = "A", .count = "2"});
  f.Add({.name = "B", .count = "1"});
  f.Add({.name = "C", .count = "3"});
  f.Add({.name = "D", .count = "x"});  // not a number: no copies
  // Slots count from 1, so A with two copies gives 1, 1 and C with three gives 3, 3, 3.
  EXPECT_EQ(BuildLibrary(f.t), (std::vector<int32_t>{1, 1, 2, 3, 3, 3}));
  f.t.Rows[4].Tagged = true;  // tagged, but without copies
  EXPECT_EQ(BuildLibrary(f.t).size(), 6u);
  // D stays tagged and still adds nothing; A is untagged and drops out.
  f.t.Rows[2].Tagged = f.t.Rows[3].Tagged = true;
  EXPECT_EQ(BuildLibrary(f.t), (std::vector<int32_t>{2, 3, 3, 3}));
}

// 15 cards of 4 copies: 60 in the library.
void SixtyCards(GridFixture& f) {
  for (int i = 1; i <= 15; ++i) f.Add({.name = "Card " + std::to_string(i), .count = "4"});
}

TEST(DrawHand, ChancesFollowTheCopiesLeftAndTheCardsLeft) {
  GridFixture f;
  SixtyCards(f);
  // A seed whose first card is drawn a second time later.
  for (uint32_t seed = 1;; ++seed) {
    // The loop has no end condition of its own; this stops it if no seed draws the first card
    // again.
    ASSERT_LT(seed, 1000u);
    // Every seed needs a full deck, because DrawCards lowers the counts of the table it draws
    // from.
    GridFixture g;
    SixtyCards(g);
    RandomSource random{seed};
    const std::vector<DrawnCard> drawn = DrawCards(g.t, random);
    ASSERT_EQ(drawn.size(), 16u);
    // The search starts after the first card, which would otherwise match itself.
    auto again = std::find_if(drawn.begin() + 1, drawn.end(),
                              [&](const DrawnCard& d) { return d.Slot == drawn[0].Slot; });
    if (again == drawn.end()) continue;
    EXPECT_EQ(Percent(drawn[0].Chance), "6.67");  // 4 / 60
    // The index equals the number of cards drawn before this one. With k = 5, the 3 copies left
    // among 55 cards give 5.45.
    const int k = static_cast<int>(again - drawn.begin());
    EXPECT_EQ(Percent(again->Chance), Percent(3.0 / (60 - k) * 100));
    // Every card: its copies not yet drawn over the cards not yet drawn.
    std::map<int, int> left;
    for (int s = 1; s <= 15; ++s) left[s] = 4;
    for (size_t i = 0; i < drawn.size(); ++i) {
      // The chance is that of the moment before the draw, so the copy is taken off only after the
      // check.
      EXPECT_EQ(Percent(drawn[i].Chance), Percent(100.0 * left[drawn[i].Slot] / (60 - static_cast<int>(i))));
      --left[drawn[i].Slot];
    }
    for (int s = 1; s <= 15; ++s) EXPECT_EQ(CountNumber(g.t.Rows[s].Count), left[s]);
    break;
  }
}

TEST(DrawHand, FiveCardsFillHalfTheHandAndTheLastIsCertain) {
  for (bool removal : {false, true}) {
    SCOPED_TRACE(removal ? "removal on" : "removal off");
    GridFixture f;
    f.s.RemoveOnDraw = removal;
    f.Add({.name = "Alpha", .colour = 12, .count = "3"});
    f.Add({.name = "Beta", .colour = 10, .count = "2"});
    ASSERT_TRUE(DrawHand(f.c, f.status, f.s, f.t, f.v));
    for (int row = 37; row <= 41; ++row) {
      const std::string line = TrimSpaces(CellText(f.c.video, 3, row, 36));
      // The blank after the name belongs to the match: it separates the name from the chance.
      const bool alpha = line.rfind("Alpha ", 0) == 0;
      EXPECT_TRUE(alpha || line.rfind("Beta ", 0) == 0) << line;
      EXPECT_EQ(f.Attr(3, row), alpha ? 12 : 10);
      // The name starts in column 3 and one blank follows, so the chance starts at 3 + 5 + 1 = 9
      // for Alpha and at 8 for Beta.
      const int chanceCol = 3 + (alpha ? 5 : 4) + 1;
      EXPECT_EQ(f.Attr(chanceCol, row), 15);
    }
    // The fifth card is drawn from a library of one, hence 1 / 1.
    EXPECT_NE(CellText(f.c.video, 3, 41, 36).find("100.00%"), std::string::npos);
    for (int row = 42; row <= 44; ++row) EXPECT_EQ(TrimSpaces(CellText(f.c.video, 3, row, 36)), "");
    // The right half begins with the ninth card, so five cards leave it blank.
    for (int row = 37; row <= 44; ++row) EXPECT_EQ(TrimSpaces(CellText(f.c.video, 42, row, 37)), "");
    EXPECT_EQ(DeckTotal(f.t, f.t.DeckCount), removal ? 0u : 5u);
    EXPECT_EQ(f.t.Rows[1].Count.str(), removal ? "0" : "3");
    EXPECT_EQ(f.v.DeckModified, removal);
  }
}

TEST(DrawHand, SixteenOfSixtyLeaveFortyFourWithRemoval) {
  for (bool removal : {false, true}) {
    GridFixture f;
    f.s.RemoveOnDraw = removal;
    SixtyCards(f);
    ASSERT_TRUE(DrawHand(f.c, f.status, f.s, f.t, f.v));
    EXPECT_EQ(DeckTotal(f.t, f.t.DeckCount), removal ? 44u : 60u);
    EXPECT_EQ(f.v.DeckModified, removal);
    // Eight cards a half, one a row.
    for (int row = 37; row <= 44; ++row) {
      EXPECT_NE(TrimSpaces(CellText(f.c.video, 3, row, 36)), "") << row;
      EXPECT_NE(TrimSpaces(CellText(f.c.video, 42, row, 37)), "") << row;
    }
  }
}

TEST(DrawHand, MoreThanFourThousandCopiesAreRefusedEvenWithFewTagged) {
  GridFixture f;
  f.s.RemoveOnDraw = true;
  for (int i = 1; i <= 40; ++i) f.Add({.name = "Card " + std::to_string(i), .count = "99"});
  // 40 x 99 + 41 = 4001. The tagged row alone holds 41, so a limit applied to the tagged copies
  // would let this deck through.
  const int last = f.Add({.name = "Last", .count = "41"});  // 4001 copies
  f.t.Rows[last].Tagged = true;
  // Kept to show that a refused draw leaves the panel as it was.
  const std::string panelRow = RowText(f.c.video, 36);
  const uint64_t before = NowMs(f.c);
  EXPECT_FALSE(DrawHand(f.c, f.status, f.s, f.t, f.v));
  EXPECT_GE(NowMs(f.c) - before, 2000u);  // the notice stood its time
  // After the notice the hint line must be back in its place.
  EXPECT_EQ(TrimSpaces(CellText(f.c.video, 10, 50, 69)), HintLine);
  EXPECT_EQ(RowText(f.c.video, 36), panelRow);
  EXPECT_EQ(DeckTotal(f.t, f.t.DeckCount), 4001u);
  EXPECT_FALSE(f.v.DeckModified);

  // 3960 + 40 is exactly the limit, which is still accepted.
  f.t.Rows[last].Count = "40";  // 4000 copies are drawn from
  EXPECT_TRUE(DrawHand(f.c, f.status, f.s, f.t, f.v));
  EXPECT_EQ(DeckTotal(f.t, f.t.DeckCount), 4000u - 16u);
}

}  // namespace
}  // namespace cv
