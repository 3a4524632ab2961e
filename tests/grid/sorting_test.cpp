// The row comparison, the quicksort over the row table and the sort menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "deck/sort_menu.h"
#include "deck/sorting.h"
#include "tests/grid/grid_fixture.h"

namespace cv {
namespace {

using testing::Card;
using testing::GridFixture;

// Checks how deck rows are ordered, in layers that build on each other. First comes the number a
// casting cost is compared by, then the comparison of two rows under up to three keys, then the
// sort that uses those keys on a whole deck, and last the menu in which the user picks a key. The
// tests share tables of cases, and each case gets a fixture of its own, so no rows, settings or
// queued input carry over. Rows and slots are counted from 1, and the sort reads its keys from the
// settings, which must be filled in before the call.
TEST(CostWeight, WeighsTheCastingCost) {
  struct Case {
    const char* cost;
    int xValue;
    int weight;
  };
  // The weights fit one plus the parts of the cost, with 0 kept for an empty cost so that it
  // differs from "0". A coloured letter adds 2, so "1W" is 1 + 1 + 2 = 4 and ties with "3". A
  // number from 10 to 19 counts whole ("12" gives 13), but other digits are added one by one:
  // "123" gives 1 + 1 + 2 + 3 = 7 and "99" gives 19. X adds the setting's value, so "XR" with 3
  // gives 1 + 3 + 2 = 6. "XX" with 255 shows the result staying within a byte.
  const Case kCases[] = {
      {"", 0, 0},     {"0", 0, 1},    {"3", 0, 4},   {"1W", 0, 4},   {"WW", 0, 5},
      {"12", 0, 13},  {"19", 0, 20},  {"1G", 0, 4},  {"123", 0, 7},  {"X", 0, 1},
      {"XR", 3, 6},   {"XX", 255, 255}, {"9999999", 0, 64}, {"1X", 5, 7}, {"99", 0, 19},
  };
  for (const Case& k : kCases) {
    Settings s;
    s.XValue = k.xValue;
    EXPECT_EQ(CostWeight(s, k.cost), k.weight) << '"' << k.cost << '"';
  }
}

// Rows a and b differ as the case says; key 1 decides unless it is 0.
struct OrderCase {
  const char* what;
  uint8_t key1, key2, key3;
  Card a, b;
  // The expected answers for a against b and for b against a. Both false means the rows tie; both
  // true would be no order at all and must not appear in a case.
  bool aBefore, bBefore;
};

Card Named(const char* name) { return Card{.name = name}; }
// The edit is a plain function pointer, so the lambdas in the table can't capture anything. Fields
// the edit leaves alone keep the defaults of Card, which makes two rows tie on them.
Card With(const char* name, void (*edit)(Card&)) {
  Card c = Named(name);
  edit(c);
  return c;
}

// Where the key should decide, the row expected first is mostly named Z and the other A, so
// falling back to the name would give the opposite answer and fail. Keep that when adding a case.
// For "9 after 2RRR" the weights are 1 + 9 = 10 and 1 + 2 + 6 = 9.
const OrderCase kOrders[] = {
    {"no keys: by name", 0, 0, 0, Named("Bear"), Named("Angel"), false, true},
    {"same name on every key: neither first", 3, 4, 8, Named("Mox"), Named("Mox"), false, false},
    {"name is case-sensitive ordinal", 6, 0, 0, Named("bear"), Named("Zebra"), false, true},
    {"colour rank: 7 before 6", 1, 0, 0, With("Z", [](Card& c) { c.colour = 7; }),
     With("A", [](Card& c) { c.colour = 6; }), true, false},
    {"colour rank: 14 before 3", 1, 1, 1, With("Z", [](Card& c) { c.colour = 14; }),
     With("A", [](Card& c) { c.colour = 3; }), true, false},
    {"colour 0 ranks with 7, then name", 1, 1, 1, With("B", [](Card& c) { c.colour = 0; }),
     With("A", [](Card& c) { c.colour = 7; }), false, true},
    {"count 5 before 12", 2, 0, 0, With("Z", [](Card& c) { c.count = "5"; }),
     With("A", [](Card& c) { c.count = "12"; }), true, false},
    {"count 0 before 5", 2, 0, 0, With("Z", [](Card& c) { c.count = "0"; }),
     With("A", [](Card& c) { c.count = "5"; }), true, false},
    {"empty count before 0", 2, 0, 0, With("Z", [](Card& c) { c.count = ""; }),
     With("A", [](Card& c) { c.count = "0"; }), true, false},
    {"type text", 3, 0, 0, With("Z", [](Card& c) { c.type = "Instant"; c.typeColour = 3; }),
     With("A", [](Card& c) { c.type = "Land"; c.typeColour = 2; }), true, false},
    {"default type colour sorts as Su", 3, 0, 0,
     With("A", [](Card& c) { c.type = "Wall"; c.typeColour = 6; }),
     With("Z", [](Card& c) { c.type = "Sorcery"; c.typeColour = 4; }), false, true},
    {"a summon-coloured row sorts as Su whatever its type text", 3, 0, 0,
     With("A", [](Card& c) { c.type = "Artifact"; c.typeColour = 6; }),
     With("Z", [](Card& c) { c.type = "Land"; c.typeColour = 2; }), false, true},
    {"Su is two letters: before Sub", 3, 0, 0,
     With("Z", [](Card& c) { c.type = "Summon"; c.typeColour = 6; }),
     With("A", [](Card& c) { c.type = "Sub"; c.typeColour = 3; }), true, false},
    {"names beyond 127 sort after ASCII, as unsigned bytes", 0, 0, 0, Named("\x82tude"),
     Named("zebra"), false, true},
    {"key texts beyond 127 sort after ASCII", 7, 0, 0, With("A", [](Card& c) { c.comment = "\xe9"; }),
     With("Z", [](Card& c) { c.comment = "z"; }), false, true},
    {"empty cost before cost 0", 4, 0, 0, With("Z", [](Card& c) { c.cost = ""; }),
     With("A", [](Card& c) { c.cost = "0"; }), true, false},
    {"1W weighs as 3", 4, 0, 0, With("B", [](Card& c) { c.cost = "1W"; }),
     With("A", [](Card& c) { c.cost = "3"; }), false, true},
    {"a 9 weighs nine: 9 after 2RRR", 4, 0, 0, With("A", [](Card& c) { c.cost = "9"; }),
     With("Z", [](Card& c) { c.cost = "2RRR"; }), false, true},
    {"value $9.00 before $12.50", 5, 0, 0, With("Z", [](Card& c) { c.value = "$9.00"; }),
     With("A", [](Card& c) { c.value = "$12.50"; }), true, false},
    {"value $150.0 before $99.00", 5, 0, 0, With("Z", [](Card& c) { c.value = "$150."; }),
     With("A", [](Card& c) { c.value = "$99.00"; }), true, false},
    {"value $150. gets its a", 5, 0, 0, With("A", [](Card& c) { c.value = "$150."; }),
     With("Z", [](Card& c) { c.value = "$150.0"; }), false, true},
    {"comment as stored", 7, 0, 0, With("Z", [](Card& c) { c.comment = "Combo"; }),
     With("A", [](Card& c) { c.comment = "combo"; }), true, false},
    {"rarity R before U", 8, 0, 0, With("Z", [](Card& c) { c.rarity = "R"; }),
     With("A", [](Card& c) { c.rarity = "U"; }), true, false},
    {"rarity U before C", 8, 0, 0, With("Z", [](Card& c) { c.rarity = "U"; }),
     With("A", [](Card& c) { c.rarity = "C"; }), true, false},
    {"rarity C before X", 8, 0, 0, With("Z", [](Card& c) { c.rarity = "C"; }),
     With("A", [](Card& c) { c.rarity = "X"; }), true, false},
    {"second key decides a tie on the first", 2, 4, 0,
     With("Z", [](Card& c) { c.cost = "1"; }), With("A", [](Card& c) { c.cost = "2"; }), true, false},
    {"third key decides", 2, 2, 8, With("Z", [](Card& c) { c.rarity = "R"; }),
     With("A", [](Card& c) { c.rarity = "C"; }), true, false},
    {"unknown key code counts as none", 9, 0, 0, Named("B"), Named("A"), false, true},
};

TEST(RowBefore, ComparesByTheKeysThenTheName) {
  for (const OrderCase& k : kOrders) {
    SCOPED_TRACE(k.what);
    GridFixture g;
    g.Add(k.a);
    g.Add(k.b);
    EXPECT_EQ(RowBefore(g.t, g.s, g.t.Rows[1], g.t.Rows[2], k.key1, k.key2, k.key3), k.aBefore);
    // The same pair asked the other way round. This catches a comparison that answers true both
    // ways for equal rows, which a quicksort's scans can't cope with.
    EXPECT_EQ(RowBefore(g.t, g.s, g.t.Rows[2], g.t.Rows[1], k.key1, k.key2, k.key3), k.bBefore);
  }
}

// Reads the names through the slots in deck order, so it shows the order after a sort that moves
// only row references.
std::vector<std::string> DeckNames(const GridFixture& g) {
  std::vector<std::string> names;
  for (int s = 1; s <= g.t.DeckCount; ++s) names.push_back(g.t.NameOfSlot(s).str());
  return names;
}

TEST(SortRows, SortsByTheThreeKeys) {
  struct SortCase {
    const char* what;
    std::array<uint8_t, 3> keys;
    std::vector<std::string> order;
  };
  // The five cards are the same for each case; only the keys change. For cost the weights are Wall
  // 0, Mox 1, Bear 4, Zombie 5 and Angel 8, which is the order listed. For rarity then value, Wall
  // at $0.10 and Angel at $9.00 share U and are split by the second key, as are Bear and Mox under
  // C.
  const SortCase kSorts[] = {
      {"keys 0,0,0: by name", {0, 0, 0}, {"Angel", "Bear", "Mox", "Wall", "Zombie"}},
      {"keys 1,1,1: by colour, then name", {1, 1, 1}, {"Angel", "Wall", "Mox", "Bear", "Zombie"}},
      {"count, then name", {2, 0, 0}, {"Mox", "Wall", "Angel", "Bear", "Zombie"}},
      {"rarity, then value", {8, 5, 0}, {"Zombie", "Wall", "Angel", "Bear", "Mox"}},
      {"cost: empty before 0", {4, 0, 0}, {"Wall", "Mox", "Bear", "Zombie", "Angel"}},
  };
  for (const SortCase& k : kSorts) {
    SCOPED_TRACE(k.what);
    GridFixture g;
    g.Add({.name = "Zombie", .colour = 8, .count = "12", .cost = "2B", .rarity = "R", .value = "$1.00"});
    g.Add({.name = "Angel", .colour = 7, .count = "5", .cost = "3WW", .rarity = "U", .value = "$9.00"});
    g.Add({.name = "Mox", .colour = 6, .count = "0", .cost = "0", .rarity = "C", .value = "$12.50"});
    g.Add({.name = "Bear", .colour = 14, .count = "5", .cost = "1G", .rarity = "C", .value = "$0.10"});
    g.Add({.name = "Wall", .colour = 7, .count = "1", .cost = "", .rarity = "U", .value = "$0.10"});
    g.s.SortKeys = k.keys;
    SortDeck(g.t, g.s);
    EXPECT_EQ(DeckNames(g), k.order);
  }
}

TEST(SortRows, NeverTouchesADeckOfOneRowOrTheSpareRows) {
  GridFixture g;
  g.AddNumbered(3);
  // The address of the row object is kept, not its contents, so a swap of references is noticed.
  const DeckRow* spare2 = g.t.Rows.Slots[2].get();
  // Rows 2 and 3 stay in the table but now lie beyond the deck's end, where the sort must not
  // reach.
  g.t.DeckCount = 1;
  g.s.SortKeys = {kSortName, 0, 0};
  g.t.Rows[1].CardIndex = 3;  // "Card 03" before the spare "Card 02"
  SortDeck(g.t, g.s);
  EXPECT_EQ(g.t.Rows.Slots[2].get(), spare2);
  // With no rows the upper bound lies below the first slot. Slots 1 and 2 are still out of order
  // here, so a sort that strayed into them would show.
  g.t.DeckCount = 0;
  SortDeck(g.t, g.s);
  EXPECT_EQ(g.t.Rows.Slots[2].get(), spare2);
}

// 4000 rows in orders that are hard for a quicksort: the result is sorted,
// and the rows are the same objects, only their references moved.
TEST(SortRows, FourThousandRowsInAnyOrder) {
  struct Order {
    const char* what;
    // Gives the number that row i is built from, with i starting at 1; it becomes the row's value,
    // not its count field.
    int (*countOf)(int i);
  };
  const Order kOrdersOfRows[] = {
      {"ascending", [](int i) { return i; }},
      {"descending", [](int i) { return 4000 - i; }},
      {"all equal", [](int) { return 7; }},
      {"organ pipe", [](int i) { return i < 2000 ? i : 4000 - i; }},
      {"saw tooth", [](int i) { return i % 17; }},
  };
  for (const Order& o : kOrdersOfRows) {
    SCOPED_TRACE(o.what);
    GridFixture g;
    for (int i = 1; i <= kClassicCards; ++i) {
      const int v = o.countOf(i);  // 0..4000 gives "$0.00".."$40.00"
      // Adding 100 and dropping the first digit keeps the leading zero: v = 1205 gives 105, then
      // "05", and the value "$12.05".
      const std::string cents = std::to_string(100 + v % 100).substr(1);
      const std::string value = "$" + std::to_string(v / 100) + "." + cents;
      // Only 97 different names are used, so many rows tie on name as well as value when the
      // values are equal.
      g.Add({.name = "N" + std::to_string(i % 97), .value = value});
    }
    std::set<const DeckRow*> before;
    for (int s = 1; s <= g.t.DeckCount; ++s) before.insert(g.t.Rows.Slots[static_cast<size_t>(s)].get());
    g.s.SortKeys = {kSortValue, kSortNone, kSortNone};
    SortDeck(g.t, g.s);
    std::set<const DeckRow*> after;
    for (int s = 1; s <= g.t.DeckCount; ++s) after.insert(g.t.Rows.Slots[static_cast<size_t>(s)].get());
    // Equal sets mean that no row was lost, copied over another or replaced by a new object; a
    // reference held twice would make the second set smaller.
    EXPECT_EQ(before, after);
    // Checks neighbours only, and asks that the later row does not come before the earlier one, so
    // ties pass. The loop stops one short of the end because it reads slot s + 1.
    for (int s = 1; s < g.t.DeckCount; ++s)
      ASSERT_FALSE(RowBefore(g.t, g.s, g.t.Rows[s + 1], g.t.Rows[s], kSortValue, 0, 0)) << "slot " << s;
  }
}

// --- the menu ----------------------------------------------------------------

struct MenuFixture : GridFixture {
  MenuFixture() { MouseReset(c); }
  // The key goes in as the current choice and comes out as the new one. The result is true when an
  // entry was chosen and false after Esc, which leaves the key alone.
  bool Run(uint8_t& key) { return SortMethodMenu(c, status, key); }
  // Entries stand one to a row starting at row 37, so position 5 is read at row 41. The first
  // letter's colour stands for the whole entry.
  uint8_t EntryAttr(int position) const { return Attr(51, 36 + position); }
};

TEST(SortMethodMenu, KeysMoveAndChoose) {
  struct MenuCase {
    const char* what;
    uint8_t keyBefore;
    std::vector<KeyCode> keys;
    bool chosen;
    uint8_t keyAfter;
  };
  // Moves follow the position on the panel, not the key code: from Casting Cost at 4, one Down
  // reaches Rarity at 5 (code 8) and two reach Value at 6 (code 5). No key is position 0, and both
  // Up and Down go from there to 1.
  const std::vector<MenuCase> kCases = {
      {"Enter at once keeps the key", kSortCost, {kKeyEnter}, true, kSortCost},
      {"Down twice from Casting Cost is Value", kSortCost, {kKeyDown, kKeyDown, kKeyEnter}, true, kSortValue},
      {"Down from Casting Cost is Rarity", kSortCost, {kKeyDown, kKeyEnter}, true, kSortRarity},
      {"Home", kSortComment, {kKeyHome, kKeyEnter}, true, kSortColour},
      {"Left", kSortComment, {kKeyLeft, kKeyEnter}, true, kSortColour},
      {"End", kSortColour, {kKeyEnd, kKeyEnter}, true, kSortComment},
      {"Right", kSortColour, {kKeyRight, kKeyEnter}, true, kSortComment},
      {"Up stops at the first entry", kSortCount, {kKeyUp, kKeyUp, kKeyEnter}, true, kSortColour},
      {"Down stops at the last entry", kSortName, {kKeyDown, kKeyDown, kKeyDown, kKeyEnter}, true, kSortComment},
      {"other keys are ignored", kSortType, {'x', kKeyTab, kKeyEnter}, true, kSortType},
      {"Esc keeps the key", kSortType, {kKeyDown, kKeyEsc}, false, kSortType},
      {"no key and Enter gives no key", kSortNone, {kKeyEnter}, true, kSortNone},
      {"no key and Down is the first entry", kSortNone, {kKeyDown, kKeyEnter}, true, kSortColour},
      {"no key and Up is the first entry", kSortNone, {kKeyUp, kKeyEnter}, true, kSortColour},
  };
  for (const MenuCase& k : kCases) {
    SCOPED_TRACE(k.what);
    MenuFixture m;
    // Input is queued before the menu runs, so each list has to finish with Enter or Esc, the keys
    // that end it.
    for (KeyCode key : k.keys) m.dev.Key(key);
    uint8_t key = k.keyBefore;
    EXPECT_EQ(m.Run(key), k.chosen);
    EXPECT_EQ(key, k.keyAfter);
    // This text must be on the screen once the menu has ended, whether by a choice or by Esc.
    EXPECT_EQ(CellText(m.c.video, 10, 50, 15), "(Enter) to edit");
  }
}

TEST(SortMethodMenu, DrawsThePanelAndTheHighlight) {
  MenuFixture m;
  m.dev.Key(kKeyDown);
  m.dev.Key(kKeyEsc);
  uint8_t key = kSortValue;  // position 6
  EXPECT_FALSE(m.Run(key));
  EXPECT_EQ(CellText(m.c.video, 51, 37, 5), "Color");
  EXPECT_EQ(CellText(m.c.video, 51, 43, 12), "Alphabetical");
  EXPECT_EQ(m.EntryAttr(6), 9);   // Value, left
  EXPECT_EQ(m.EntryAttr(7), 11);  // Alphabetical, highlighted by Down
  EXPECT_EQ(m.EntryAttr(1), 9);
}

TEST(SortMethodMenu, MouseHighlightsThenChooses) {
  MenuFixture m;
  // Row 41 is position 5. The menu starts on Count, so this first click only moves the highlight.
  m.dev.Click(55, 41);  // Rarity: highlighted
  // A click beside the entries neither chooses nor clears the highlight; otherwise the next click
  // would only highlight again.
  m.dev.Click(90, 41);  // outside the entries: nothing
  m.dev.Click(60, 41);  // Rarity again: chosen
  uint8_t key = kSortCount;
  EXPECT_TRUE(m.Run(key));
  EXPECT_EQ(key, kSortRarity);
  EXPECT_EQ(m.EntryAttr(5), 11);
  EXPECT_EQ(m.EntryAttr(2), 9);
  EXPECT_FALSE(m.c.mouse.left);  // the menu waited for the release
}

TEST(SortMethodMenu, ClickOutsideTheEntriesDoesNothing) {
  MenuFixture m;
  m.dev.Click(69, 40);  // right of the entry column
  // Row 36 would work out as position 0, which is no entry, so the click must be turned down and
  // not taken as "no key".
  m.dev.Click(55, 36);  // the title row
  m.dev.Key(kKeyEsc);
  uint8_t key = kSortCost;
  EXPECT_FALSE(m.Run(key));
  EXPECT_EQ(key, kSortCost);
  EXPECT_EQ(m.EntryAttr(4), 11);
}

TEST(SortMethodMenu, LabelsAndPositionsOfTheCodes) {
  // Indexed by key code, so the order differs from that on the panel: "rare" comes last here but
  // fifth there.
  const char* kLabels[] = {"", "colr", "numb", "type", "cost", "valu", "alph", "cmnt", "rare"};
  for (uint8_t code = 0; code <= 8; ++code) {
    EXPECT_EQ(SortLabel(code), kLabels[code]);
    // Going to a position and back must return the same code, including 0 for no key. A new code
    // needs an entry in both mappings.
    EXPECT_EQ(SortCodeOfPosition(SortPositionOfCode(code)), code);
  }
  EXPECT_EQ(SortPositionOfCode(kSortRarity), 5);
  EXPECT_EQ(SortPositionOfCode(kSortValue), 6);
}

}  // namespace
}  // namespace cv
