// The mapping of public card data onto the fields of the card list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cardimport/card_mapping.h"
#include "tools/cardimport/card_selection.h"

namespace cv {
namespace {

// Checks the conversions from public card data to card list fields by calling them directly on
// literal input, without files or a process. Most tests run a table of cases through one function
// and name the input when a case fails. The functions that convert text also take a counter of
// characters written as "?", which a test shares between its calls and compares at the end. The
// helper Card builds a small CardObject for the type and comment tests, while the last test sends
// a whole ImportedCard through MapCard and looks at the lines and flags that come out.
TEST(CardImportMapping, CostsInTheDeckManagersLetters) {
  // Colourless symbols join the generic number, so {C}{C} and {1}{C} both give 2. Hybrid symbols
  // keep their slash, and the " // " between the halves of a split card shrinks to "/".
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"{2}{R}{R}", "2RR"},        {"{X}{R}", "XR"},      {"{U}{U}", "UU"},
      {"{C}{C}", "2"},             {"{1}{C}", "2"},       {"{10}{G}", "10G"},
      {"{1}{G/W}{G/W}", "1G/WG/W"}, {"{G/P}", "G/P"},     {"{2/W}", "2/W"},
      {"{1}{R} // {1}{U}", "1R/1U"}, {"", ""},             {"{0}", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(CostText(c.in), c.out) << c.in;
}

// Neighbouring symbols share one pair of brackets, so {2}{R}{R} becomes <2RR>, while the comma
// before {T} starts a new pair. A brace that is not closed stays as it is.
TEST(CardImportMapping, SymbolsOfTheTextInAngleBrackets) {
  EXPECT_EQ(MarkUpSymbols("{T}: Add {G}."), "<T>: Add <G>.");
  EXPECT_EQ(MarkUpSymbols("{2}{R}{R}, {T}: Draw."), "<2RR>, <T>: Draw.");
  EXPECT_EQ(MarkUpSymbols("An { alone"), "An { alone");
}

TEST(CardImportMapping, TextInCodePage437) {
  int replaced = 0;
  // The literals are split because a C++ hex escape takes in every hex digit that follows it:
  // without the break, "\xAD" and "ff" would read as one escape.
  EXPECT_EQ(TextToCp437("Ifh-B\xC3\xAD" "ff", replaced), "Ifh-B\xA1" "ff");
  EXPECT_EQ(TextToCp437("\xC3\x86ther", replaced), "\x92" "ther");
  EXPECT_EQ(TextToCp437("Dand\xC3\xA2n", replaced), "Dand\x83n");
  EXPECT_EQ(TextToCp437("Creature \xE2\x80\x94 Elf", replaced), "Creature - Elf");
  EXPECT_EQ(TextToCp437("\xE2\x80\x9CHi\xE2\x80\x9D it\xE2\x80\x99s\xE2\x80\xA6", replaced), "\"Hi\" it's...");
  EXPECT_EQ(TextToCp437("\xC5\x81\xC3\xB3" "d\xC5\xBA", replaced), "L\xA2" "dz");  // letters CP437 lacks lose the accent
  // Older MTGJSON files write some characters as HTML references.
  EXPECT_EQ(TextToCp437("Choose one -\n&#x2022; Counter", replaced), "Choose one - * Counter");
  // Decimal and hexadecimal references are both resolved, with a small or a capital x: &#237; is
  // the accented i (A1 in the code page), and &#X2014; is the long dash, written as a hyphen.
  EXPECT_EQ(TextToCp437("Ifh-B&#237;ff &#X2014;", replaced), "Ifh-B\xA1" "ff -");
  // What is not a valid reference stays letter for letter and is not counted: no digits, digits
  // that are not hexadecimal, no semicolon, a number above 10FFFF, or zero.
  EXPECT_EQ(TextToCp437("AT&T &#; &#xZZ; &#12 &#x110000; &#0;", replaced), "AT&T &#; &#xZZ; &#12 &#x110000; &#0;");
  EXPECT_EQ(replaced, 0);
  // The snowman becomes "?" and raises the counter to 1. The byte 1A vanishes without being
  // counted.
  EXPECT_EQ(TextToCp437("a\xE2\x98\x83" "b\x1A" "c", replaced), "a?bc");  // a snowman; never a Ctrl+Z
  EXPECT_EQ(replaced, 1);
}

// An empty original type stands for a card whose printed type is not given, so that the type has
// to come from typeLine.
CardObject Card(std::string type, std::string text, std::string original = {}) {
  CardObject c;
  c.typeLine = std::move(type);
  c.text = std::move(text);
  c.originalType = std::move(original);
  return c;
}

TEST(CardImportMapping, TypeWordsAndCreatureSubtypes) {
  // The two results belong to the two values of TypeText's flag and differ here just for
  // creatures. A printed type goes before the modern one ("Summon - Wolves" gives Wolves); without
  // it the first subtype is taken, so "Island Elf" gives Island. "Interrupt" keeps its nine
  // letters here, unlike the words cut to eight.
  struct Case {
    const char* type;
    const char* original;
    const char* out;
    const char* summon;
  } cases[] = {
      {"Instant", "Interrupt", "Interrupt", "Interrupt"},
      {"Instant", "Mana Source", "Interrupt", "Interrupt"},
      {"Instant", "", "Instant", "Instant"},
      {"Sorcery", "", "Sorcery", "Sorcery"},
      {"Enchantment \xE2\x80\x94 Aura", "Enchant Creature", "Enchant", "Enchant"},
      {"Artifact Creature \xE2\x80\x94 Golem", "", "Artifact", "Artifact"},
      {"Land \xE2\x80\x94 Plains Island", "", "Land", "Land"},
      {"Creature \xE2\x80\x94 Elf Druid", "Summon \xE2\x80\x94 Elves", "Elves", "Summon"},
      {"Creature \xE2\x80\x94 Wolf", "Summon - Wolves", "Wolves", "Summon"},
      {"Creature \xE2\x80\x94 Elemental", "", "Elementa", "Summon"},
      {"Creature \xE2\x80\x94 Island Elf", "", "Island", "Summon"},
      {"Legendary Planeswalker \xE2\x80\x94 Jace", "", "Planeswa", "Planeswa"},
      // Cut to 8 after the conversion, never inside a letter.
      {"Creature \xE2\x80\x94 Human Minion", "Summon \xE2\x80\x94 El-Hajj\xC3\xA2j", "El-Hajj\x83", "Summon"},
      {"Creature \xE2\x80\x94 \xC3\x86therborn", "", "\x92therbor", "Summon"},
      {"Legendary Pl\xC3\xA1neswalker", "", "Pl\xA0neswa", "Pl\xA0neswa"},
  };
  int replaced = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(TypeText(Card(c.type, "", c.original), false, replaced), c.out) << c.type;
    EXPECT_EQ(TypeText(Card(c.type, "", c.original), true, replaced), c.summon) << c.type;
  }
  EXPECT_EQ(replaced, 0);
}

TEST(CardImportMapping, DefaultCommentsFromKeywordsAndText) {
  // The tokens come out in a fixed order, not in that of the text: "Trample; rampage 3" gives "R3
  // T". In the last case "F B R2 T S" already fills ten characters, so the token for swampwalk is
  // dropped. Abilities gained later give no token, nor does the mana of a basic land.
  struct Case {
    const char* type;
    const char* text;
    const char* out;
  } cases[] = {
      {"Creature", "Flying", "F"},
      {"Creature", "Flying, banding", "F B"},
      {"Creature", "Trample; rampage 3", "R3 T"},
      {"Creature", "First strike, protection from black", "S PB"},
      {"Creature", "Protection from red and from blue", "PRU"},
      {"Creature", "Swampwalk\n{B}: Regenerate Zombie Master.", "WB G"},
      {"Creature", "Other Merfolk creatures have islandwalk.", "WU"},
      {"Instant", "Destroy target creature. It can't be regenerated.", ""},
      {"Instant", "Hurricane deals X damage to each creature with flying and each player.", "!X"},
      {"Creature", "{T}: Add {G}.", "Mg"},
      {"Creature", "Flying\n{T}: Add one mana of any color.", "F Mx"},
      {"Artifact", "{T}, Sacrifice Black Lotus: Add three mana of any one color.", "Mxxx"},
      {"Artifact", "{T}: Add {C}{C}.", "M2"},
      {"Land", "({T}: Add {B} or {G}.)", "Mbg"},
      {"Basic Land \xE2\x80\x94 Forest", "({T}: Add {G}.)", ""},
      {"Enchantment", "Cumulative upkeep {1}", "C"},
      {"Creature", "Whenever it attacks, it gains flying.", ""},
      // A token that does not fit the 10 characters is left out whole.
      {"Creature", "Flying, banding, trample, first strike\nProtection from white", "F B T S PW"},
      {"Creature", "Flying, banding, trample, first strike, rampage 2\nSwampwalk", "F B R2 T S"},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultComment(Card(c.type, c.text)), c.out) << c.text;
}

TEST(CardImportMapping, PrintingsAndRarityInTheLegendsForm) {
  // Rank and letter both derive from the set code, so a case needs just a code and a rarity.
  auto p = [](const char* set, char rarity) { return Printing{SetRank(set), PrintingLetterOfSet(set), rarity, {}, kNoPrices, set, {}}; };
  // The pairs follow the release order of the sets, not the order of the arguments.
  EXPECT_EQ(RarityText({p("ICE", 'C'), p("LEA", 'U')}), "gUiC");
  EXPECT_EQ(RarityText({p("LEA", 'R'), p("4ED", 'U')}), "gU");  // one pair a letter, its latest rarity
  // Six sets with six letters would make twelve characters; the sixth pair falls away whole.
  EXPECT_EQ(RarityText({p("LEA", 'C'), p("ARN", 'C'), p("ATQ", 'C'), p("LEG", 'C'), p("DRK", 'C'),
                        p("FEM", 'C')}),
            "gCnCqClCdC");  // cut to ten characters
  // A set without a letter of its own leaves the bare rarity.
  EXPECT_EQ(RarityText({p("SHM", 'U')}), "U");
  // The sets for printings.lst: release order, each once, only codes the list can carry.
  EXPECT_EQ(SetCodes({p("SHM", 'U'), p("ICE", 'C'), p("LEA", 'U'), p("ICE", 'U'), p("P,X", 'C'), p("", 'C')}),
            (std::vector<std::string>{"LEA", "ICE", "SHM"}));
}

TEST(CardImportMapping, WrapsAtWordsIntoLinesOf76) {
  std::string para;
  // The 30 words make 200 characters with their spaces, which need at least three lines of 76. The
  // space after the last word checks that no line ends in one.
  for (int i = 0; i < 30; ++i) para += "word" + std::to_string(i) + " ";
  std::vector<std::string> lines = WrapText({para, "short"}, 76);
  ASSERT_GE(lines.size(), 3u);
  for (const std::string& l : lines) {
    EXPECT_LE(l.size(), 76u);
    EXPECT_NE(l.front(), ' ');
    EXPECT_NE(l.back(), ' ');
  }
  // A new paragraph starts its own line, even where the line before has room.
  EXPECT_EQ(lines.back(), "short");
  EXPECT_EQ(lines[0].substr(0, 12), "word0 word1 ");
  // A word longer than the line is split at the width: 80 letters give 76 and 4.
  EXPECT_EQ(WrapText({std::string(80, 'a')}, 76), (std::vector<std::string>{std::string(76, 'a'), "aaaa"}));
}

// Decimals give way as the number grows: two up to 99.99, one for 140.54, none for 1234.56, which
// rounds up to 1235. Larger amounts stop at 99999, and a negative price gives an empty text.
TEST(CardImportMapping, PricesFitFiveCharacters) {
  EXPECT_EQ(PriceText(0.1), "0.10");
  EXPECT_EQ(PriceText(99.99), "99.99");
  EXPECT_EQ(PriceText(140.54), "140.5");
  EXPECT_EQ(PriceText(1234.56), "1235");
  EXPECT_EQ(PriceText(250000), "99999");
  EXPECT_EQ(PriceText(-1), "");
}

TEST(CardImportMapping, LongTextIsCutAndFlavourGivesWay) {
  ImportedCard card;
  card.card.name = "Wordy";
  card.card.typeLine = "Sorcery";
  card.card.flavor = "A flavour.";
  std::string text;
  // Fifteen lines of text and one of flavour fill the 16 lines of a card exactly.
  for (int i = 0; i < 15; ++i) text += "Line " + std::to_string(i) + ".\n";
  card.card.text = text;
  ListEntry e = MapCard(card, {});
  EXPECT_EQ(e.lines.size(), 16u);
  EXPECT_EQ(e.lines.back(), "{A flavour.}");
  card.card.text += "Line 15.\nLine 16.\n";
  e = MapCard(card, {});
  EXPECT_EQ(e.lines.size(), 16u);
  EXPECT_TRUE(e.textCut);
  EXPECT_TRUE(e.flavourLeftOut);
  EXPECT_EQ(e.lines.back(), "Line 15....");
  // A line "---" ends a card in the list, so a text line that looks the same must be spaced out.
  // The double slash is parted as well.
  card.card.text = "---\nSee http://example.invalid/x";
  e = MapCard(card, {});
  EXPECT_EQ(e.lines[0], "- - -");
  EXPECT_EQ(e.lines[1], "See http:/ /example.invalid/x");
}

}  // namespace
}  // namespace cv
