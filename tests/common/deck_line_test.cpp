// The deck file line: the split at "//", the card line grammar and the
// written layout, as tables of lines and the fields they give.
#include "common/deck_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {
namespace {

TEST(DeckLine, SplitsAtTheFirstDoubleSlash) {
  struct Case {
    std::string line, data;
    bool hasNote;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"Serra Angel| 2| F", "Serra Angel| 2| F", false, ""},
      {"//notes here", "", true, "notes here"},
      {"//", "", true, ""},
      {"Fireball| 2|//big // spell", "Fireball| 2|", true, "big // spell"},
      {"  //x", "  ", true, "x"},  // the data part is not trimmed
      {"a/b| 1", "a/b| 1", false, ""},
  };
  for (const Case& c : cases) {
    DeckFileLine split = SplitDeckLine(c.line);
    EXPECT_EQ(split.data, c.data) << c.line;
    EXPECT_EQ(split.note.has_value(), c.hasNote) << c.line;
    if (c.hasNote) {
      EXPECT_EQ(*split.note, c.note) << c.line;
    }
  }
}

TEST(DeckLine, HeaderHoldsTheWordInAnyCase) {
  EXPECT_TRUE(IsDeckHeader("CARDVAULT"));
  EXPECT_TRUE(IsDeckHeader("my cardVault deck"));
  EXPECT_FALSE(IsDeckHeader("CARD VAULT"));
  EXPECT_FALSE(IsDeckHeader(""));
}

TEST(DeckLine, CardLineGrammar) {
  struct Case {
    std::string line, name, count, comment;
    bool tagged;
  };
  const std::vector<Case> cases = {
      // The entries of the default notes.
      {"mast zom b| 5|  neato|*", "mast zom b", "5", " neato", true},  // one space dropped
      {"drop honey|1|death crd", "drop honey", "1", "death crd", false},
      {"fungas", "fungas", "0", "", false},
      {"ifh bif|||", "ifh bif", "0", "", true},
      {"fire storm|||*", "fire storm", "0", "", true},
      // Commas when the line has no "|".
      {"mast zom b, 5, neato", "mast zom b", "5", "neato", false},
      {"Swords to Plowshares, 4, removal,*", "Swords to Plowshares", "4", "removal", true},
      {"Circle, of| 2| x", "Circle, of", "2", "x", false},  // "|" anywhere wins
      // Counts: digits only, the first two, no leading zero.
      {"Card| 100| x", "Card", "10", "x", false},
      {"Card| a1b2c3|", "Card", "12", "", false},
      {"Card| 05|", "Card", "5", "", false},
      {"Card| many", "Card", "0", "", false},
      {"Card 4", "Card 4", "0", "", false},  // no separator, no count
      // Comments: 10 characters, from the 11 behind the second separator.
      {"Card| 1| abcdefghijklm", "Card", "1", "abcdefghij", false},
      {"Card| 1|abcdefghijklm", "Card", "1", "abcdefghij", false},
      {"Card| 1|abcdefghijk|*", "Card", "1", "abcdefghij", true},
      {"Card| 1| ", "Card", "1", "", false},     // as written without comment
      {"Card| 1| |*", "Card", "1", " ", true},   // as written tagged without comment
      {"Card| 1|  |", "Card", "1", " ", true},
      {"Card| 1| a|b|c", "Card", "1", "a", true},  // anything behind the tag mark is ignored
      // The name stands as written.
      {"  Serra  | 2", "  Serra  ", "2", "", false},
      {"   ", "   ", "0", "", false},
      {"|", "", "0", "", false},
  };
  for (const Case& c : cases) {
    CardLine got = ParseCardLine(c.line);
    EXPECT_EQ(got.name, c.name) << c.line;
    EXPECT_EQ(got.count, c.count) << c.line;
    EXPECT_EQ(got.comment, c.comment) << c.line;
    EXPECT_EQ(got.tagged, c.tagged) << c.line;
  }
}

TEST(DeckLine, WrittenLayoutReadsBack) {
  EXPECT_EQ(FormatCardLine("Serra Angel", "4", "F", false), "Serra Angel| 4| F");
  EXPECT_EQ(FormatCardLine("Serra Angel", "4", "", true), "Serra Angel| 4| |*");
  EXPECT_EQ(FormatCardLine("Fog", "0", "a|b", false), "Fog| 0| ab");  // "|" would tag on reload

  struct Case {
    std::string count, comment;
    bool tagged;
    std::string readComment;  // what a load gives back
  };
  const std::vector<Case> cases = {
      {"4", "first", false, "first"}, {"99", "first", true, "first"},
      {"0", "", false, ""},           {"12", "", true, " "},  // the one documented change
      {"3", " lead", false, " lead"}, {"3", "0123456789", true, "0123456789"},
      {"7", "a,b", false, "a,b"},
  };
  for (const Case& c : cases) {
    CardLine back = ParseCardLine(FormatCardLine("Zombie Master", c.count, c.comment, c.tagged));
    EXPECT_EQ(back.name, "Zombie Master");
    EXPECT_EQ(back.count, c.count);
    EXPECT_EQ(back.comment, c.readComment) << c.comment;
    EXPECT_EQ(back.tagged, c.tagged);
  }
}

}  // namespace
}  // namespace cv
