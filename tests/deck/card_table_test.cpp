// The card table and the deck rows over small fixture databases.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "platform/headless.h"
#include "platform/io_error.h"
#include "tests/support/temp_folder.h"

namespace cv {
namespace {

using testing::TempFolder;

// Writes small card databases to a temporary folder, loads them through the start-up steps and
// checks the resulting names, rows, totals and searches. Card supplies the records, MakeDatabase
// stores them and returns the path, and StartTables turns that path into a filled table inside
// Loaded. Names are numbered as in the database, while rows are numbered by deck slot; a row's
// CardIndex links the two. Entry 0 on both sides belongs to NEW CARD..., so real cards and deck
// slots start at 1.
CardRecord Card(const std::string& name, const std::string& type = "Summon") {
  CardRecord r;
  r.Name = name;
  r.NameColour = 12;
  r.Comment = "F";
  r.CardType = type;
  r.Cost = "1RR";
  r.Rarity = "gU";
  r.Value = "$1.50";
  r.TextLines[0] = "Flying";
  return r;
}

// A database of count cards named "Card 1" ... and, behind them, the first
// bytes of a record that was never completed.
std::string MakeDatabase(const TempFolder& dir, int count, size_t partialBytes = 0) {
  const std::string path = dir.Path("cardvlt.cvx");
  CardDatabase db;
  CreateCardDatabase(db, path, WriteMode::Create);
  for (int i = 1; i <= count; ++i) AppendCardRecord(db, Card("Card " + std::to_string(i)));
  // The file is closed before the raw append below, so the stray bytes land behind the last whole
  // record. With partialBytes at 0 the append adds nothing.
  CloseCardDatabase(db);
  std::ofstream(path, std::ios::binary | std::ios::app) << std::string(partialBytes, 'z');
  return path;
}

struct Loaded {
  HeadlessDevice dev;
  // Built from dev, so dev has to stay declared above it: members are constructed in the order of
  // declaration.
  Console c{dev};
  CardDatabase db;
  CardTable t;
  Settings s;
};

// Start-up's table steps: names, rows, cleared rows, the NEW CARD... row.
void StartTables(Loaded& l, const std::string& path) {
  ASSERT_TRUE(LoadCardNames(l.t, l.db, path, l.c));
  ASSERT_TRUE(AllocateDeckRows(l.t, l.c));
  ClearDeckRows(l.t);
  // Must be set before InitNewCardRow, which takes the row's name colour from the settings; the
  // first test expects this 11 back.
  l.s.NewCardColour = 11;
  InitNewCardRow(l.t, l.s);
}

// Puts card k into the next deck slot with the count.
void AddToDeck(CardTable& t, int k, const char* count, bool tagged = false) {
  // The count is raised first, so the first card goes to slot 1 and slot 0 stays with NEW CARD....
  // Nothing here checks for room: the caller needs a row for the new slot, from the loaded cards
  // or from AddTableEntry.
  DeckRow& r = t.Rows[++t.DeckCount];
  r.CardIndex = k;
  r.Count = count;
  r.Tagged = tagged;
}

TEST(CardTable, EmptyDatabaseGivesOnlyTheNewCardRow) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 0));
  EXPECT_EQ(l.t.CardCount, 0);
  EXPECT_EQ(l.t.DatabaseSize, 0);
  EXPECT_EQ(l.t.DeckCount, 0);
  EXPECT_EQ(l.t.Names[0].str(), "NEW CARD...");
  const DeckRow& n = l.t.NewCardRow();
  EXPECT_EQ(n.CardIndex, 0);
  EXPECT_EQ(n.Count.str(), "0");
  EXPECT_EQ(n.NameColour, 11);
  EXPECT_FALSE(n.Tagged);
  EXPECT_TRUE(n.Comment.empty() && n.CardType.empty() && n.Cost.empty() && n.Value.empty());
  // The result 0 means not found. Slot 0 does bear this name, but the search covers deck slots
  // from 1 up, so the name is not reported.
  EXPECT_EQ(FindInDeck(l.t, l.t.DeckCount, "NEW CARD...", 0), 0);
  EXPECT_EQ(DeckTotal(l.t, 0), 0u);
}

TEST(CardTable, NamesComeInFileOrderAndAPartialRecordIsIgnored) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 3, 700));
  EXPECT_EQ(l.t.CardCount, 3);
  EXPECT_EQ(l.t.DatabaseSize, 3);
  EXPECT_EQ(l.t.Names[1].str(), "Card 1");
  EXPECT_EQ(l.t.Names[3].str(), "Card 3");
  // The counter shows the last record read; the database stays open for the run.
  EXPECT_EQ(CellText(l.c.video, 3, 50, 4), "   3");
  CardRecord r;
  // Record numbers start at 0 while Names starts its cards at 1, so record 2 is the card at
  // Names[3].
  ReadCardRecord(l.db, 2, r);
  EXPECT_EQ(r.Name.str(), "Card 3");
}

TEST(CardTable, AnUnreadableDatabaseEndsWithTheFileErrorReport) {
  TempFolder dir;
  Loaded l;
  // If the load returns normally, FAIL ends the test; an exception of another type is not caught
  // here and fails it as well.
  try {
    LoadCardNames(l.t, l.db, dir.Path("gone.cvx"), l.c);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code, kIoFileNotFound);
  }
}

// Around the classic table size of 4000 cards and well beyond it: every
// card is read, no notice stands, and a second row can still be paid for
// (with a row only: the name table keeps the database names).
TEST(CardTable, EveryCardOfABigDatabaseIsReadAndSecondRowsStillFit) {
  for (int cards : {kClassicCards - 1, kClassicCards, kClassicCards + 1, 3 * kClassicCards}) {
    TempFolder dir;
    Loaded l;
    StartTables(l, MakeDatabase(dir, cards));
    EXPECT_EQ(l.t.DatabaseSize, cards);
    EXPECT_EQ(l.t.CardCount, cards);
    EXPECT_EQ(l.t.Names[cards].str(), "Card " + std::to_string(cards));
    EXPECT_EQ(RowText(l.c.video, 50).find("Too many cards"), std::string::npos) << cards;
    for (int i = 1; i <= 2; ++i) {
      ASSERT_TRUE(AddTableEntry(l.t)) << cards;
      const int k = l.t.CardCount;
      // The added rows come behind the loaded cards: with 4000 cards they are rows 4001 and 4002.
      EXPECT_EQ(k, cards + i);
      EXPECT_EQ(l.t.Rows[k].CardIndex, 0);
      EXPECT_TRUE(l.t.Rows[k].Count.empty());
      EXPECT_EQ(l.t.NameOfSlot(k).str(), "NEW CARD...");  // a spare row names no card
    }
    // The extra entry is Names[0]. Two added rows raise CardCount by 2 but leave this size and
    // DatabaseSize alone, so CardCount may exceed the highest valid name number.
    EXPECT_EQ(l.t.Names.Entries.size(), static_cast<size_t>(cards) + 1);
    EXPECT_EQ(l.t.DatabaseSize, cards);
  }
}

TEST(CardTable, TotalsCountOnlyPositiveNumbers) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 6));
  AddToDeck(l.t, 1, "4");
  AddToDeck(l.t, 2, "0", true);
  AddToDeck(l.t, 3, "x", true);  // not a number
  AddToDeck(l.t, 4, "99", true);
  AddToDeck(l.t, 5, "-3");
  AddToDeck(l.t, 6, "", true);
  // Only slots 1 and 4 contribute: 4 + 99 = 103. The zero, the text, the negative number and the
  // empty count add nothing.
  EXPECT_EQ(DeckTotal(l.t, l.t.DeckCount), 103u);
  EXPECT_EQ(TaggedTotal(l.t, l.t.DeckCount), 99u);
  EXPECT_EQ(DeckTotal(l.t, 1), 4u);
  // Slots 2 and 3 are tagged but hold "0" and "x"; the tagged 99 lies in slot 4, beyond the limit
  // of 3.
  EXPECT_EQ(TaggedTotal(l.t, 3), 0u);
  // The NEW CARD... row is never counted.
  l.t.NewCardRow().Count = "7";
  EXPECT_EQ(DeckTotal(l.t, 0), 0u);
}

TEST(CardTable, TotalsDoNotWrapOnABigCollection) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 1000));
  for (int k = 1; k <= 1000; ++k) AddToDeck(l.t, k, "99", true);
  // 1000 slots of 99 make 99000, more than the 65535 a 16-bit sum could hold; such a sum would
  // wrap to 33464.
  EXPECT_EQ(DeckTotal(l.t, l.t.DeckCount), 99000u);
  EXPECT_EQ(TaggedTotal(l.t, l.t.DeckCount), 99000u);
}

TEST(CardTable, FindInDeckTakesTheFirstExactMatch) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 3));
  ASSERT_TRUE(AddTableEntry(l.t));  // pays for the duplicate below
  AddToDeck(l.t, 2, "1");
  AddToDeck(l.t, 1, "1");
  AddToDeck(l.t, 2, "1");  // the same card twice
  const int n = l.t.DeckCount;
  struct Case {
    const char* name;
    int n;
    int skip;
    int slot;
  };
  // The slots hold cards 2, 1, 2. Card 2 is found in slot 1, and in slot 3 once slot 1 is given as
  // skip. Case must agree, and a limit of 0 or -1 leaves nothing to search.
  const Case cases[] = {
      {"Card 2", n, 0, 1}, {"Card 2", n, 1, 3}, {"Card 1", n, 0, 2}, {"Card 1", n, 2, 0},
      {"card 2", n, 0, 0}, {"CARD 1", n, 0, 0}, {"Card 3", n, 0, 0}, {"", n, 0, 0},
      {"Card 2", 0, 0, 0}, {"Card 2", -1, 0, 0}, {"NEW CARD...", n, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindInDeck(l.t, c.n, c.name, c.skip), c.slot) << c.name << " n " << c.n << " skip " << c.skip;
}

TEST(CardTable, FillRowFromRecordCopiesTheRecordButNotTheCount) {
  Settings s;
  s.TypeColourSummon = 14;
  // Gives types matching "inst" colour 11, so Instant gets 11 rather than the summon colour 14.
  ApplyColourListLine("inst@11", s.RarityMap, s.Types);
  DeckRow row;
  // Count and Tagged are set beforehand to show the difference: filling the row keeps the count of
  // 3 but drops the tag.
  row.Count = "3";
  row.Tagged = true;
  CardRecord rec = Card("Lightning Bolt", "Instant");
  FillRowFromRecord(row, rec, 17, s);
  EXPECT_EQ(row.CardIndex, 17);
  EXPECT_EQ(row.NameColour, 12);
  EXPECT_EQ(row.Comment.str(), "F");
  EXPECT_EQ(row.Count.str(), "3");
  EXPECT_EQ(row.CardType.str(), "Instant");
  EXPECT_EQ(row.TypeColour, 11);
  EXPECT_EQ(row.Cost.str(), "1RR");
  EXPECT_EQ(row.Rarity.str(), "gU");
  EXPECT_EQ(row.Value.str(), "$1.50");
  EXPECT_FALSE(row.Tagged);
  FillRowFromRecord(row, Card("Grizzly Bears", "Summon"), 2, s);
  EXPECT_EQ(row.TypeColour, 14);  // no type-list entry: the summon colour
}

TEST(CardTable, ClearDeckRowsLeavesTheNewCardRowAlone) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 2));
  l.t.NewCardRow().Comment = "keep";
  CardRecord rec = Card("Card 1");
  // Fills row 1 with real values first; on a row that was still blank the checks below would pass
  // even if ClearDeckRows did nothing.
  FillRowFromRecord(l.t.Rows[1], rec, 1, l.s);
  l.t.Rows[1].Count = "4";
  l.t.Rows[1].Tagged = true;
  ClearDeckRows(l.t);
  const DeckRow& r = l.t.Rows[1];
  EXPECT_EQ(r.CardIndex, 0);
  EXPECT_FALSE(r.Tagged);
  EXPECT_TRUE(r.Comment.empty() && r.Count.empty() && r.CardType.empty() && r.Cost.empty() &&
              r.Rarity.empty() && r.Value.empty());
  EXPECT_EQ(r.NameColour, 0);
  EXPECT_EQ(r.TypeColour, 0);
  EXPECT_EQ(l.t.NewCardRow().Comment.str(), "keep");
}

TEST(CardTable, SwappingSlotsPermutesReferencesNotRows) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 2));
  AddToDeck(l.t, 1, "1");
  AddToDeck(l.t, 2, "2");
  // The addresses are taken before the swap. Afterwards each row object is reached through the
  // other slot, so a pointer or reference to a row follows its card and not its slot number.
  const DeckRow* first = &l.t.Rows[1];
  const DeckRow* second = &l.t.Rows[2];
  l.t.Rows.Swap(1, 2);
  EXPECT_EQ(&l.t.Rows[1], second);
  EXPECT_EQ(&l.t.Rows[2], first);
  EXPECT_EQ(l.t.NameOfSlot(1).str(), "Card 2");
}

TEST(CardTable, EveryUsedEntryHasItsOwnBlockAndFreeingReleasesThem) {
  TempFolder dir;
  Loaded l;
  StartTables(l, MakeDatabase(dir, 5));
  ASSERT_TRUE(AddTableEntry(l.t));
  std::set<const void*> blocks;
  for (int k = 0; k <= l.t.DatabaseSize; ++k) {
    ASSERT_NE(l.t.Names.Entries[static_cast<size_t>(k)], nullptr) << k;
    blocks.insert(&l.t.Names[k]);
  }
  for (int k = 0; k <= l.t.CardCount; ++k) {
    ASSERT_NE(l.t.Rows.Slots[static_cast<size_t>(k)], nullptr) << k;
    blocks.insert(&l.t.Rows[k]);
  }
  // The set drops repeated addresses, so a shared block would make it too small. Here names 0 to 5
  // give 6 blocks and rows 0 to 6 give 7, 13 in all.
  EXPECT_EQ(blocks.size(), static_cast<size_t>(l.t.DatabaseSize + 1 + l.t.CardCount + 1));
  FreeCardNames(l.t);
  FreeDeckRows(l.t);
  for (const auto& e : l.t.Names.Entries) EXPECT_EQ(e, nullptr);
  for (const auto& r : l.t.Rows.Slots) EXPECT_EQ(r, nullptr);
  CloseCardDatabase(l.db);
}

TEST(CardTable, CountNumberReadsWholeNumbersOnly) {
  struct Case {
    const char* text;
    int value;
  };
  // A text that is not a number throughout gives 0, so "4x" and " 4" do not read as 4. A negative
  // number keeps its sign; leaving it out is a matter for the totals.
  for (const Case& c : {Case{"0", 0}, Case{"7", 7}, Case{"99", 99}, Case{"", 0}, Case{"x", 0},
                        Case{"4x", 0}, Case{"-3", -3}, Case{" 4", 0}})
    EXPECT_EQ(CountNumber(ShortString<2>(c.text)), c.value) << c.text;
}

}  // namespace
}  // namespace cv
