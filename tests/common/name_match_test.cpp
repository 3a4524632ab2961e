// The word match: a table of typed texts and whether they match a name, and
// the name index's exact name before the word match.
#include "common/name_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/name_fold.h"
#include "common/name_index.h"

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
      // Accents and ligatures do not count, on either side.
      {"Ifh-B\xa1" "ff Efreet", "ifh bif", true},
      {"Ifh-B\xa1" "ff Efreet", "b\xa1" "ff", true},
      {"Ifh-BIFF Efreet", "b\xa1" "ff", true},
      {"Ifh-B\xa1" "ff Efreet", "b\xa0" "ff", false},  // á is A, not I
      {"\x92ther Adept", "Aether Adept", true},          // Æ
      {"\x92ther Adept", "\x91th ad", true},             // æ typed
      {"Aether Adept", "\x92th", true},
      {"\x92ther Adept", "ather", false},
      {"Jun\xa3n Efreet", "Junun", true},                // ú
      {"El-Hajj\x83j", "hajjaj", true},                  // â
      {"Zombie Master", "\xe1", false},                   // no letter: kept as it is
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
  const std::vector<std::string> names = {"Zombie Master", "Firestorm Phoenix", "Sol Ring", "", "A",
                                          "\x92ther Adept", "Ifh-B\xa1" "ff Efreet", "Jun\xa3n Efreet"};
  const std::vector<std::string> typed = {"mast z", "fire storm", "ring", "", "  ", "zz", "xq", "ol r",
                                          "aether", "\x91th ad", "ifh bif", "b\xa1" "ff", "junun", "n\xa3n e"};
  int matches = 0;
  for (const std::string& n : names) {
    const std::string folded = FoldName(n);
    for (const std::string& t : typed) {
      auto words = NameWords(t, 28);
      if (MatchesAllWords(folded, words)) {
        ++matches;
        EXPECT_TRUE(MayMatch(SketchOf(folded), SketchOfWords(words))) << n << "/" << t;
      }
    }
  }
  EXPECT_GE(matches, 20);  // the table holds matches of every kind, accented ones among them
  EXPECT_FALSE(MayMatch(SketchOf("SOL RING"), SketchOfWords(NameWords("xq", 28))));
}

TEST(NameMatch, WordsAreCutAsTypedThenFolded) {
  // A word of 28 characters typed with a ligature folds to 29 and stays whole.
  const std::string word = "\x92" + std::string(27, 'x');
  EXPECT_EQ(NameWords(word, 28), (std::vector<std::string>{"AE" + std::string(27, 'X')}));
  EXPECT_EQ(NameWords(word + "yz", 28), (std::vector<std::string>{"AE" + std::string(27, 'X')}));
}

// Card names in database order, shorter names first.
NameIndex SampleIndex() {
  static const std::vector<std::string_view> names = {
      "Fire", "Belkar", "Kar Bel", "Fireball", "Kar Belkar", "\x92ther Adept", "Aether Adept", "Jun\xa3n Efreet",
      "Ifh-B\xa1" "ff Efreet"};
  NameIndex index;
  BuildNameIndex(index, names);
  return index;
}

TEST(NameIndex, TheExactNameBeforeTheWordMatch) {
  const NameIndex index = SampleIndex();
  struct Case {
    std::string name;
    int exact, nameOrWords;  // FindExactName, FindNameOrWords
  };
  const std::vector<Case> cases = {
      {"Kar Bel", 3, 3},        // not the earlier Belkar
      {"kar bel", 3, 3},
      {"  Kar Bel ", 0, 3},     // the exact step of a deck line leaves the spaces out
      {"bel kar", 0, 2},        // no such name: the first card with the words
      {"Kar  Bel", 0, 2},
      {"fire", 1, 1},
      {"fir", 0, 1},
      {"Aether Adept", 6, 6},   // folded alike: the first of them
      {"\x91THER ADEPT", 6, 6},
      {"junun efreet", 8, 8},
      {"Junun", 0, 8},
      {"ifh bif", 0, 9},
      {"IFH-BIFF EFREET", 9, 9},
      {"   ", 0, 1},            // spaces only: empty words, the first card
      {"", 0, 1},
      {"Lightning Bolt", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindExactName(index, c.name), c.exact) << c.name;
    EXPECT_EQ(FindNameOrWords(index, c.name), c.nameOrWords) << c.name;
  }
}

TEST(NameIndex, TheWordMatchGoesOnFromACard) {
  const NameIndex index = SampleIndex();
  const auto words = NameWords("kar bel", kEntryWordLength);
  std::vector<int> found;
  for (int k = FindMatchingName(index, words, 1); k > 0; k = FindMatchingName(index, words, k + 1)) found.push_back(k);
  EXPECT_EQ(found, (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(FindMatchingName(index, NameWords("aether", kEntryWordLength), 7), 7);
  EXPECT_EQ(FindMatchingName(index, words, 10), 0);
}

}  // namespace
}  // namespace cv
