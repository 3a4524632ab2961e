// The eight tag methods against a small deck.
#include "deck/tagging.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/grid/grid_fixture.h"

namespace cv {
namespace {

using testing::Card;
using testing::GridFixture;

// Slot: name, colour, comment, count, type, cost, rarity.
void SmallDeck(GridFixture& g) {
  // Rows are numbered from 1 in the order they are added, and kCases refers to them by these
  // numbers.
  g.Add({.name = "Elvish Archers", .colour = 10, .comment = "F", .count = "1", .type = "Elves", .cost = "1G", .rarity = "gR"});
  g.Add({.name = "Llanowar Elf", .colour = 10, .comment = "M", .count = "4", .type = "Elf", .cost = "G", .rarity = "gC"});
  g.Add({.name = "Big Elf", .colour = 10, .comment = "", .count = "4", .type = "ELF", .cost = "2", .rarity = "lU"});
  g.Add({.name = "Timber Wolves", .colour = 2, .comment = "F", .count = "1", .type = "Wolves", .cost = "G1", .rarity = "lC"});
  // The space after "F" keeps this row out of the comment case, which compares the text exactly.
  g.Add({.name = "Wolf Pup", .colour = 12, .comment = "F ", .count = "2", .type = "Wolf", .cost = "", .rarity = "qX"});
  g.Add({.name = "Plain Card", .colour = 15, .comment = "F", .count = "1", .type = "Summon", .cost = "11", .rarity = ""});
  // An empty rarity with an old letter behind its length.
  g.t.Rows[6].Rarity = "g";
  g.t.Rows[6].Rarity = "";
  g.Add({.name = "No Capital", .colour = 15, .comment = "T", .count = "4", .type = "Summons", .cost = "3", .rarity = "gl"});
}

struct TagCase {
  const char* what;
  int method;
  // The row whose values the other rows are compared with.
  int selected;
  std::set<int> before;
  // The complete set of tagged rows, so a row tagged by mistake fails the case as well as a
  // missing one.
  std::set<int> after;
};

// Row 3 has the rarity "lU". Its "l" also stands in "lC" and "gl", so printing tags rows 3, 4 and
// 7. With rarity added, row 4 keeps just itself: "lU" has another capital and "gl" has none.
const std::vector<TagCase> kCases = {
    {"colour", kTagColour, 1, {}, {1, 2, 3}},
    {"colour sets tags and never clears one", kTagColour, 1, {2, 5}, {1, 2, 3, 5}},
    {"comment text exactly", kTagComment, 1, {}, {1, 4, 6}},
    {"count text", kTagCount, 2, {}, {2, 3, 7}},
    {"type: Elves and Elf, not ELF", kTagType, 1, {}, {1, 2}},
    {"type: Wolves and Wolf", kTagType, 5, {}, {4, 5}},
    {"type: Summon and Summons", kTagType, 6, {}, {6, 7}},
    {"cost weight: 1G, G1 and 3 weigh 4", kTagCost, 1, {}, {1, 4, 7}},
    {"cost weight: G and 2 weigh 3", kTagCost, 2, {}, {2, 3}},
    {"cost weight: 11 is eleven", kTagCost, 6, {}, {6}},
    {"printing: the first letter anywhere in the rarity", kTagPrinting, 1, {}, {1, 2, 7}},
    {"printing: the letter may stand anywhere in the other rarity", kTagPrinting, 3, {}, {3, 4, 7}},
    {"printing: an empty rarity tags nothing", kTagPrinting, 6, {2}, {2}},
    {"printing and rarity: same first capital", kTagPrintingRarity, 1, {}, {1}},
    {"printing and rarity: no capital in both is the same", kTagPrintingRarity, 7, {}, {7}},
    {"printing and rarity: C with l", kTagPrintingRarity, 4, {}, {4}},
    {"toggle inverts every row", kTagToggle, 3, {1, 2}, {3, 4, 5, 6, 7}},
};

std::set<int> Tagged(const CardTable& t) {
  std::set<int> out;
  // Starts at 1 because row 0 is the new-card row and no card of the deck.
  for (int s = 1; s <= t.DeckCount; ++s)
    if (t.Rows[s].Tagged) out.insert(s);
  return out;
}

TEST(TagByMethod, EachMethodTagsItsRows) {
  for (const TagCase& tc : kCases) {
    SCOPED_TRACE(tc.what);
    GridFixture g;
    SmallDeck(g);
    g.s.XValue = 1;
    for (int s : tc.before) g.t.Rows[s].Tagged = true;
    // True is expected even where no tag changes, as with the empty rarity, so the result does not
    // tell whether something was tagged.
    EXPECT_TRUE(TagByMethod(g.t, g.s, tc.method, tc.selected));
    EXPECT_EQ(Tagged(g.t), tc.after);
  }
}

TEST(TagByMethod, NothingWithTheNewCardRowSelected) {
  for (int method = 1; method <= kTagMethods; ++method) {
    GridFixture g;
    SmallDeck(g);
    // A tag set beforehand also reveals a method that clears, such as the toggle.
    g.t.Rows[4].Tagged = true;
    EXPECT_FALSE(TagByMethod(g.t, g.s, method, 0));
    EXPECT_EQ(Tagged(g.t), std::set<int>{4});
  }
}

TEST(TagByMethod, TypeRemovesOnlyLowerCaseSFVE) {
  // "Elf" loses its "f" and becomes "El" too, which is how the two match, while "ELF" keeps its
  // capitals and stays apart.
  EXPECT_EQ(TypeForTagging("Elves"), "El");
  EXPECT_EQ(TypeForTagging("SFVE sfve"), "SFVE ");
}

}  // namespace
}  // namespace cv
