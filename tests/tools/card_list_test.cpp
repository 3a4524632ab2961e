// The card list reader and the database order, without processes.
#include "common/text.h"
#include "tools/dbbuild/card_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {
namespace {

// The colour is read from the three characters after the "@": "@1 a" gives "1 a", which is no
// number, so 0, while "@1000" gives 100. A negative number wraps in a byte: 256 - 5 = 251. Without
// an "@" the first three characters of the line are read, so "123 Fog" gets 123.
TEST(CardList, HeaderLine) {
  struct Case {
    const char* line;
    const char* name;
    int colour;
  };
  const std::vector<Case> cases = {
      {"Card:  Zombie Master  @12", "Zombie Master", 12},
      {"Card: Fog @ 7", "Fog", 7},
      {"Card: Fog @1 a", "Fog", 0},  // a number followed by other text within three characters
      {"Card: Fog @12a", "Fog", 0},
      {"Card: Fog @1000", "Fog", 100},  // three characters are read
      {"Card: Fog @-5", "Fog", 251},    // the low eight bits
      {"Card: Fog @", "Fog", 0},
      {"Zombie Master@8", "Zombie Master", 8},  // no ":": from the line start
      {"Card: Fog", "Fog", 0},                   // no "@": to the line end, colour from "Car"
      {"123 Fog", "123 Fog", 123},
      {"Card: Circle of Protection: Red @15", "Circle of Protection: Red", 15},
      {"x@12:name", "", 0},  // "@" before ":" leaves no name; "12:" is no number
      {"Card::@9", "", 9},    // a lone ":" is empty
  };
  for (const Case& c : cases) {
    CardHeader h = ParseCardHeader(c.line);
    EXPECT_EQ(h.name, c.name) << c.line;
    EXPECT_EQ(h.colour, c.colour) << c.line;
  }
}

TEST(CardList, FieldValuesAndStoredNames) {
  EXPECT_EQ(FieldValue("Type:  Summon "), "Summon");
  EXPECT_EQ(FieldValue("Summon"), "Summon");
  // A value that is nothing but a second colon reads as empty, though "a:b:c" keeps its inner one.
  EXPECT_EQ(FieldValue("Cost::"), "");
  EXPECT_EQ(FieldValue("Cost: : "), "");
  EXPECT_EQ(FieldValue("a:b:c"), "b:c");
  EXPECT_EQ(StripComment("text // note // more"), "text ");
  // Exactly 28 characters, so the name keeps its spaces; the next two are longer, lose their
  // spaces, and are then cut at 28 if still too long.
  EXPECT_EQ(StoredCardName("Merfolk of the Pearl Trident"), "Merfolk of the Pearl Trident");
  EXPECT_EQ(StoredCardName("The Tabernacle at Pendrell Vale"), "TheTabernacleatPendrellVale");
  EXPECT_EQ(StoredCardName("A very long card name of many many words"), "Averylongcardnameofmanymanyw");
}

// One record serves for all entries, so reading an entry has to replace what the last one left in
// it.
std::vector<CardRecord> ReadAll(const std::string& text) {
  TextReader list;
  list.OpenBytes(text);
  std::vector<CardRecord> cards;
  CardRecord r;
  while (!list.AtEnd() && ReadCardEntry(list, r)) cards.push_back(r);
  return cards;
}

TEST(CardList, EntryWithCommentsBlankLinesAndKeptSpaces) {
  auto cards = ReadAll(
      "// the list starts with a comment\r\n"
      "\r\n"
      "Card: Zombie Master @8 // lord\r\n"
      "Type: Summon\r\n"
      "   // a comment line is skipped\r\n"
      "Cost: 1BB\r\n"
      "\r\n"
      "Rarity: gR\r\n"
      "Comment: WB G\r\n"
      "  Zombies gain swampwalk.  \r\n"
      "// skipped inside the text too\r\n"
      "   \r\n"
      "--- \r\n"
      "{Flavour}// cut\r\n"
      "---// the end of the entry\r\n");
  ASSERT_EQ(cards.size(), 1u);
  const CardRecord& c = cards[0];
  EXPECT_EQ(c.Name.view(), "Zombie Master");
  EXPECT_EQ(c.NameColour, 8);
  EXPECT_EQ(c.CardType.view(), "Summon");
  EXPECT_EQ(c.Cost.view(), "1BB");
  EXPECT_EQ(c.Rarity.view(), "gR");
  EXPECT_EQ(c.Comment.view(), "WB G");
  // The list has no line for the value, so this is what the reader fills in.
  EXPECT_EQ(c.Value.view(), "$0.00");
  EXPECT_EQ(c.TextLines[0].view(), "  Zombies gain swampwalk.  ");
  EXPECT_EQ(c.TextLines[1].view(), "   ");   // rules text is not trimmed
  // The trailing space makes it text. The entry's last line does end it, because its comment is
  // cut off first and leaves exactly "---".
  EXPECT_EQ(c.TextLines[2].view(), "--- ");  // the end line is exact
  EXPECT_EQ(c.TextLines[3].view(), "{Flavour}");
  EXPECT_TRUE(c.TextLines[4].empty());
}

TEST(CardList, SeventeenthLineSkipsToTheEndAndFieldsAreCut) {
  std::string text =
      "Card: Very Long Text @10\r\nType: Enchantment\r\nCost: 12345678\r\nRarity: gRlUcUqC1234\r\n"
      "Comment: 12345678901\r\n";
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += "   ---   \r\n";  // trimmed, this ends the skipped part
  text += "Card: Fog @10\r\nType: Instant\r\nCost: G\r\nRarity: gC\r\nComment:\r\n" +
          std::string(300, 'x') + "\r\n---\r\n";
  auto cards = ReadAll(text);
  // Two cards show that the skipping stopped at the end line and did not swallow the next entry.
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].CardType.view(), "Enchantm");
  EXPECT_EQ(cards[0].Cost.view(), "1234567");
  EXPECT_EQ(cards[0].Rarity.view(), "gRlUcUqC12");
  EXPECT_EQ(cards[0].Comment.view(), "1234567890");
  EXPECT_EQ(cards[0].TextLines[15].view(), "line 16");
  EXPECT_EQ(cards[1].Name.view(), "Fog");
  EXPECT_EQ(cards[1].Comment.view(), "");
  EXPECT_EQ(cards[1].TextLines[0].view(), std::string(76, 'x'));
}

// Fields go by their position after the header, not by their labels: with the Comment line
// missing, the first text line becomes the comment and no text is left.
TEST(CardList, MissingFieldLineShiftsTheFields) {
  auto cards = ReadAll("Card: Fog @10\r\nType: Instant\r\nCost: G\r\nRarity: gC\r\nNo damage.\r\n---\r\n");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].Comment.view(), "No damage.");
  EXPECT_TRUE(cards[0].TextLines[0].empty());
}

TEST(CardList, EndOfListInsideAnEntry) {
  // A named entry cut short is a card; what follows the last entry is none.
  EXPECT_EQ(ReadAll("Card: Fog @10\r\nType: Instant\r\n").size(), 1u);
  EXPECT_EQ(ReadAll("Card: Fog @10\r\nType: Instant\r\nCost: G\r\nRarity: gC\r\nComment:\r\ntext").size(), 1u);
  EXPECT_EQ(ReadAll("Card: Fog @10\r\nT\r\nC\r\nR\r\nC\r\n---\r\n\r\n// end\r\n").size(), 1u);
  EXPECT_EQ(ReadAll("Card: Fog @10\r\nT\r\nC\r\nR\r\nC\r\n---\r\n   \r\n").size(), 1u);
  EXPECT_EQ(ReadAll("").size(), 0u);
  // Seventeen lines and no end line at all.
  std::string text = "Card: Fog @10\r\nT\r\nC\r\nR\r\nC\r\n";
  // The seventeenth line starts the skipping, which runs to the end of the list; the card read so
  // far still counts.
  for (int i = 0; i < 17; ++i) text += "x\r\n";
  EXPECT_EQ(ReadAll(text).size(), 1u);
}

std::vector<std::string> SortedNames(const std::vector<std::string>& names) {
  // Slot 0 is a placeholder: sorting and reading back both run from 1.
  std::vector<NameSlot> slots(1);
  for (size_t i = 0; i < names.size(); ++i)
    slots.push_back(NameSlot{ShortString<28>(names[i]), static_cast<int>(i) + 1});
  // An empty list would hand over the range 1 to 0.
  if (!names.empty()) SortNameSlots(slots, 1, static_cast<int>(names.size()));
  std::vector<std::string> out;
  for (size_t i = 1; i < slots.size(); ++i) out.push_back(slots[i].name.str());
  return out;
}

// Shorter names come first. Among equal lengths the order is whatever the sort leaves: a stable
// sort would give Web, Fog, Lure, Fear, and an alphabetical tie-break Fog, Web, Fear, Lure.
TEST(CardList, QuicksortOrderOfEqualLengths) {
  // Worked through by hand: neither alphabetical nor the list order.
  EXPECT_EQ(SortedNames({"Lure", "Web", "Fear", "Fog"}),
            (std::vector<std::string>{"Fog", "Web", "Lure", "Fear"}));
  EXPECT_EQ(SortedNames({}), std::vector<std::string>{});
  EXPECT_EQ(SortedNames({"Fog"}), std::vector<std::string>{"Fog"});
}

TEST(CardList, QuicksortOnManyCardsSortsByLength) {
  std::vector<std::string> names;
  // 7919 leaves 2 on division by 29, so the lengths cycle through all of 0 to 28, about 690 names
  // of each; none is over the 28 a slot holds.
  for (int i = 0; i < 20000; ++i) names.push_back(std::string(static_cast<size_t>(i * 7919 % 29), 'a'));
  auto sorted = SortedNames(names);
  ASSERT_EQ(sorted.size(), names.size());
  for (size_t i = 1; i < sorted.size(); ++i) ASSERT_LE(sorted[i - 1].size(), sorted[i].size());
}

}  // namespace
}  // namespace cv
