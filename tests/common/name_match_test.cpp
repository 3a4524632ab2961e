// The word match: a table of typed texts and whether they match a name.
#include "common/name_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {
namespace {

TEST(NameMatch, EveryWordSomewhereInTheName) {
  struct Case {
    std::string name, typed;
    bool match;
  };
  const std::vector<Case> cases = {
      {"Zombie Master", "mast z", true},
      {"Zombie Master", "z mast", true},   // any order
      {"Zombie Master", "ster zom", true},
      {"Zombie Master", "MASTER ZOMBIE", true},
      {"Zombie Master", "mast zom b", true},  // one part serves two words
      {"Zombie Master", "mast q", false},
      {"Zombie Master", "zombiemaster", false},
      {"Firestorm Phoenix", "fire storm", true},
      {"Drop of Honey", "drop honey", true},
      {"Zombie Master", "mast z ", true},    // a trailing space: an empty word
      {"Zombie Master", "mast  z", true},    // two spaces: an empty word
      {"Zombie Master", "   ", true},        // only empty words
      {"Zombie Master", "", true},
      {"Ifh-B\xa1" "ff Efreet", "b\xa1" "ff", true},  // accented letters stay as they are
      {"Ifh-B\xa1" "ff Efreet", "b\xa0" "ff", false},
      {"Sol'kanar the Swamp King", "sol'k swam", true},
  };
  for (const Case& c : cases) EXPECT_EQ(WordMatch(c.name, c.typed), c.match) << c.name << " / " << c.typed;
}

TEST(NameMatch, WordsAreSplitAtEverySpaceAndCut) {
  EXPECT_EQ(NameWords("mast z", 28), (std::vector<std::string>{"MAST", "Z"}));
  EXPECT_EQ(NameWords(" a  b ", 28), (std::vector<std::string>{"", "A", "", "B", ""}));
  EXPECT_EQ(NameWords("", 28), (std::vector<std::string>{""}));
  EXPECT_EQ(NameWords("abcdefghij", 4), (std::vector<std::string>{"ABCD"}));
  // More than 15 words: every one of them counts.
  std::string many = "a b c d e f g h i j k l m n o p";
  EXPECT_EQ(NameWords(many, 28).size(), 16u);
  EXPECT_TRUE(WordMatch("abcdefghijklmnop", many));
  EXPECT_FALSE(WordMatch("abcdefghijklmnoX", many));  // the 16th word still has to match
}

TEST(NameMatch, SketchNeverRejectsAMatch) {
  const std::vector<std::string> names = {"ZOMBIE MASTER", "FIRESTORM PHOENIX", "SOL RING", "", "A"};
  const std::vector<std::string> typed = {"mast z", "fire storm", "ring", "", "  ", "zz", "xq", "ol r"};
  for (const std::string& n : names) {
    for (const std::string& t : typed) {
      auto words = NameWords(t, 28);
      if (MatchesAllWords(n, words)) {
        EXPECT_TRUE(MayMatch(SketchOf(n), SketchOfWords(words))) << n << "/" << t;
      }
    }
  }
  EXPECT_FALSE(MayMatch(SketchOf("SOL RING"), SketchOfWords(NameWords("xq", 28))));
}

}  // namespace
}  // namespace cv
