// The arithmetic of the mana information: production read from the default
// comment, cost symbols, the three figures and the colour columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck/mana_info.h"
#include "tests/statistics/statistics_fixture.h"

namespace cv {
namespace {

using namespace cv::testing;

struct Producer {
  uint8_t colour;
  std::string count;
  std::string cost;
  std::string comment;  // the record's default comment
};

ManaTables Tables(StatsFixture& f, const std::vector<Producer>& cards) {
  ManaTables m;
  for (const Producer& p : cards) {
    int slot = f.Add({.name = "Card", .colour = p.colour, .count = p.count, .cost = p.cost});
    AddManaRow(f.s, m, f.t.Rows[slot], p.comment);
  }
  AddManaTotals(m);
  return m;
}

using Seven = std::array<double, kColourRows>;

TEST(ManaInfo, ProductionFromTheDefaultComment) {
  struct Case {
    std::string name;
    std::vector<Producer> cards;
    Seven produced;
    Seven manaCards;
  };
  const std::vector<Case> cases = {
      {"Mx gives every colour once to the total", {{kGreen, "2", "G", "F Mx"}},
       {2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 2, 0, 2}},
      {"Mrg gives red and green", {{kRed, "3", "", "Mrg"}}, {0, 0, 0, 3, 3, 0, 6}, {0, 0, 0, 3, 0, 0, 3}},
      {"digits make colourless, / and X are passed over", {{kClear, "1", "1", "M2/Xg"}},
       {0, 0, 0, 0, 1, 2, 3}, {0, 0, 0, 0, 0, 1, 1}},
      {"an upper-case letter ends the list", {{kBlack, "1", "", "MbGu"}}, {0, 0, 1, 0, 0, 0, 1},
       {0, 0, 1, 0, 0, 0, 1}},
      {"a space ends the list", {{kBlue, "1", "", "FMu Mu"}}, {0, 1, 0, 0, 0, 0, 1},
       {0, 1, 0, 0, 0, 0, 1}},
      {"no M: no mana card", {{kWhite, "4", "WW", "Fm"}}, {}, {}},
      {"a land-coloured producer counts in the total only", {{kLandColour, "4", "", "Mw"}},
       {4, 0, 0, 0, 0, 0, 4}, {0, 0, 0, 0, 0, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    const ManaTables m = Tables(f, c.cards);
    EXPECT_EQ(m.Produced, c.produced);
    EXPECT_EQ(m.ManaCards, c.manaCards);
  }
}

TEST(ManaInfo, CostsAndCardsByColour) {
  StatsFixture f;
  f.s.XValue = 2;
  const ManaTables m = Tables(f, {{kRed, "2", "10", ""}, {kBlue, "1", "XUU", ""}, {kLandColour, "3", "", ""}});
  EXPECT_EQ(m.Costs, (Seven{0, 2, 0, 0, 0, 22, 24}));  // 10 counts ten a copy; X counts 2
  EXPECT_EQ(m.AllCards, (Seven{0, 1, 0, 2, 0, 0, 6}));
}

TEST(ManaInfo, Figures) {
  StatsFixture f;
  // Two producers of every colour, one red card of cost 10R, a land.
  const ManaTables m = Tables(f, {{kGreen, "2", "G", "Mx"}, {kRed, "1", "10R", ""}, {kLandColour, "1", "", "Mg"}});
  const ManaFigures fig = ComputeManaFigures(m);
  EXPECT_EQ(ManaFigureText(fig.AverageProduction), "0.75");  // 3 mana / 4 cards
  EXPECT_EQ(ManaFigureText(fig.AverageCost), "1.00");        // G G R 1 0 = 4 / 4
  EXPECT_EQ(ManaFigureText(fig.ManaCardShare), "75.00");
  EXPECT_EQ(ManaFigureText(fig.Produced[kRowGreen]), "100.00");  // 3 of 3
  EXPECT_EQ(ManaFigureText(fig.Produced[kRowRed]), "66.67");
  EXPECT_EQ(ManaFigureText(fig.Costs[kRowClear]), "25.00");
  EXPECT_EQ(ManaFigureText(fig.Cards[kRowGreen]), "50.00");

  // Without mana cards the production reads 0; tables of total 0 show their raw entries.
  StatsFixture g;
  const ManaFigures none = ComputeManaFigures(Tables(g, {{kWhite, "3", "", "F"}}));
  EXPECT_EQ(ManaFigureText(none.AverageProduction), "0.00");
  EXPECT_EQ(ManaFigureText(none.AverageCost), "0.00");
  EXPECT_EQ(ManaFigureText(none.Produced[kRowWhite]), "0.00");
  EXPECT_EQ(ManaFigureText(none.Cards[kRowWhite]), "100.00");

  // Nothing counted at all: every division by 0 reads 0.00.
  const ManaFigures empty = ComputeManaFigures(ManaTables{});
  for (double v : {empty.AverageProduction, empty.AverageCost, empty.ManaCardShare})
    EXPECT_EQ(ManaFigureText(v), "0.00");
}

}  // namespace
}  // namespace cv
