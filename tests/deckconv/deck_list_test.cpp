// The list readers, the name matching and the written forms of deckconv.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "tools/deckconv/card_resolver.h"
#include "tools/deckconv/convert.h"
#include "tools/deckconv/deck_list.h"
#include "tools/deckconv/deck_output.h"

namespace cv {
namespace {

// The lines of some bytes, read with the text file rules (CR LF or LF).
std::vector<std::string> Lines(const std::string& bytes) {
  TextReader reader;
  reader.OpenBytes(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

struct Card {
  int count;
  std::string name;
  bool sideboard;
  bool operator==(const Card&) const = default;
};

std::vector<Card> Cards(const DeckList& list) {
  std::vector<Card> out;
  for (const ListLine& l : list.cards) out.push_back({l.count, l.name, l.sideboard});
  return out;
}

std::string Show(const std::vector<Card>& cards) {
  std::string s;
  for (const Card& c : cards) s += std::to_string(c.count) + " [" + c.name + "]" + (c.sideboard ? " SB" : "") + "; ";
  return s;
}

TEST(DeckList, PlainAndClientListLines) {
  struct Case {
    std::string list;
    std::vector<Card> cards;
  };
  const std::vector<Case> cases = {
      {"4 Lightning Bolt", {{4, "Lightning Bolt", false}}},
      {"4x Lightning Bolt", {{4, "Lightning Bolt", false}}},
      {"4X Lightning Bolt", {{4, "Lightning Bolt", false}}},
      {"x4 Lightning Bolt", {{4, "Lightning Bolt", false}}},
      {"Lightning Bolt x4", {{4, "Lightning Bolt", false}}},
      {"Llanowar Elves 4x", {{4, "Llanowar Elves", false}}},
      {"X2 Llanowar Elves", {{2, "Llanowar Elves", false}}},
      {"\t4\tLightning Bolt  \t ", {{4, "Lightning Bolt", false}}},  // blanks and trailing spaces
      {"Lightning Bolt", {{1, "Lightning Bolt", false}}},             // no count: one copy
      {"0 Lightning Bolt", {{0, "Lightning Bolt", false}}},
      {"4 Lightning Bolt (LEA) 161", {{4, "Lightning Bolt", false}}},
      {"4 Lightning Bolt (LEA) 161 *F*", {{4, "Lightning Bolt", false}}},
      {"4 Lightning Bolt [LEA]", {{4, "Lightning Bolt", false}}},
      {"4 [LEA] Lightning Bolt", {{4, "Lightning Bolt", false}}},
      {"SB: 2 Red Elemental Blast", {{2, "Red Elemental Blast", true}}},
      {"sb:2 Red Elemental Blast", {{2, "Red Elemental Blast", true}}},
      {"250 Mountain", {{99, "Mountain", false}}},  // two digits in the deck file
      {"2 Fire // Ice", {{2, "Fire // Ice", false}}},
      {"1 Ifh-B\xC3\xAD" "ff Efreet", {{1, "Ifh-B\xA1" "ff Efreet", false}}},  // UTF-8 accent to CP437
      {"1 Ifh-B\xA1" "ff Efreet", {{1, "Ifh-B\xA1" "ff Efreet", false}}},      // CP437 stays
      {"3 Gaea\xE2\x80\x99s Liege", {{3, "Gaea's Liege", false}}},             // the web's apostrophe
      {"\xEF\xBB\xBF" "4 Fog", {{4, "Fog", false}}},                              // byte-order mark
      {"# a comment\n// another\n\n4 Fog", {{4, "Fog", false}}},
      {"Creatures (2)\n2 Fog\nLands (1)\n1 Forest", {{2, "Fog", false}, {1, "Forest", false}}},
      // Two blocks: the second is the sideboard, with CR LF or LF.
      {"4 Fog\r\n2 Forest\r\n\r\n\r\n3 Kudzu\r\n", {{4, "Fog", false}, {2, "Forest", false}, {3, "Kudzu", true}}},
      {"4 Fog\n\n3 Kudzu\n", {{4, "Fog", false}, {3, "Kudzu", true}}},
      // Three blocks are a grouped list, all main deck.
      {"4 Fog\n\n3 Kudzu\n\n1 Forest", {{4, "Fog", false}, {3, "Kudzu", false}, {1, "Forest", false}}},
      // With an "SB:" line or a header the blank lines only space the list.
      {"4 Fog\n\n3 Kudzu\nSB: 1 Forest", {{4, "Fog", false}, {3, "Kudzu", false}, {1, "Forest", true}}},
      {"Deck\n4 Fog\n\nSideboard\n3 Kudzu", {{4, "Fog", false}, {3, "Kudzu", true}}},
      {"Sideboard (3):\n3 Kudzu\nDeck:\n4 Fog", {{3, "Kudzu", true}, {4, "Fog", false}}},
      {"Commander\n1 Stangg\n\nDeck\n4 Fog", {{1, "Stangg", false}, {4, "Fog", false}}},
      {"Companion\n1 Kudzu\n\nDeck\n4 Fog", {{1, "Kudzu", true}, {4, "Fog", false}}},
      {"About\nName Green Deck\n\nDeck\n4 Fog", {{4, "Fog", false}}},
      {"Deck\n4 Fog\nMaybeboard\n2 Kudzu", {{4, "Fog", false}}},
      // Forms seen in the wild.
      {"4 x Lightning Bolt", {{4, "Lightning Bolt", false}}},
      {"MainBoard: 3 cards\n3 Fog\nSideBoard: 2 cards\n2 Kudzu", {{3, "Fog", false}, {2, "Kudzu", true}}},
      {"3 Fog\nSideboard (2 cards)\n2 Kudzu", {{3, "Fog", false}, {2, "Kudzu", true}}},
      {"Sideboard: 15\n2 Kudzu", {{2, "Kudzu", true}}},
      {"Creatures (1 card)\n1 Fog", {{1, "Fog", false}}},
      {"Creatures: 20\n4 Fog\nLands: 17\n4 Forest\nInstants: 1 card\n1 Circle of Protection: 2",
       {{4, "Fog", false}, {4, "Forest", false}, {1, "Circle of Protection: 2", false}}},
      {"[metadata]\nName=Green\n[Main]\n4 Fog|LEA|1\n[Sideboard]\n2 Kudzu|LEG", {{4, "Fog", false}, {2, "Kudzu", true}}},
  };
  for (const Case& c : cases) {
    DeckList list = ReadPlainList(Lines(c.list));
    EXPECT_TRUE(list.ok);
    EXPECT_EQ(Show(Cards(list)), Show(c.cards)) << c.list;
  }
}

TEST(DeckList, LinesKeepTheirNumbersTextAndNotes) {
  DeckList list = ReadPlainList(Lines("// mine\n4 Fog  \n\nMaybeboard\n2 Kudzu (LEG)\n\n250 Forest\nSideboard\n1 Fire"));
  ASSERT_EQ(list.cards.size(), 2u);
  EXPECT_EQ(list.cards[0].lineNumber, 2);
  EXPECT_EQ(list.cards[0].text, "4 Fog");
  EXPECT_TRUE(list.cards[0].counted);
  EXPECT_FALSE(ReadPlainList(Lines("Fog")).cards[0].counted);
  // The maybeboard runs to the next header and is kept as notes, not as cards.
  EXPECT_EQ(list.notes, (std::vector<std::string>{"maybeboard: 2 Kudzu (LEG)", "maybeboard: 250 Forest"}));
  EXPECT_EQ(list.cards[1].lineNumber, 9);
  EXPECT_TRUE(list.cards[1].sideboard);
}

TEST(DeckList, CountsAboveTheDeckFileLimitWarn) {
  DeckList list = ReadPlainList(Lines("4 Fog\n250 Forest"));
  ASSERT_EQ(list.cards.size(), 2u);
  EXPECT_EQ(list.cards[1].count, 99);
  EXPECT_EQ(list.warnings, std::vector<std::string>{"line 2: count 250 kept as 99"});
  EXPECT_FALSE(ReadPlainList(Lines(std::string("4 Fog\n\0\0\x01", 9))).ok);  // binary, not a list
}

TEST(DeckList, CsvRows) {
  DeckList list = ReadCsvList(Lines(
      "Printing,Name,Count\n"
      "LEA,\"Circle of Protection: Red\",2\n"
      "LEG,\"Name, with \"\"quotes\"\"\",1\n"
      ",Fog,many\n"
      ",Kudzu,120\n"));
  EXPECT_EQ(Show(Cards(list)), Show({{2, "Circle of Protection: Red", false},
                                     {1, "Name, with \"quotes\"", false},
                                     {0, "", false},  // no count: found as nothing, kept as not found
                                     {99, "Kudzu", false}}));
  EXPECT_EQ(list.cards[2].text, ",Fog,many");
  // The semicolons of a spreadsheet in many countries.
  EXPECT_EQ(Show(Cards(ReadCsvList(Lines("Quantity;Name;Set\n4;Fog;LEA\n2;\"Kudzu; Vine, Green\";LEG\n")))),
            Show({{4, "Fog", false}, {2, "Kudzu; Vine, Green", false}}));
  // A column of boards, as deckconv writes it and deck sites export it.
  const DeckList boards = ReadCsvList(Lines("Board,Qty,Name\nmain,4,Fog\nside,2,Kudzu\nSideboard,1,Fog\nmaybe,1,Forest\n"));
  EXPECT_EQ(Show(Cards(boards)), Show({{4, "Fog", false}, {2, "Kudzu", true}, {1, "Fog", true}}));
  EXPECT_EQ(boards.notes, std::vector<std::string>{"maybeboard: maybe,1,Forest"});
  // Without a header row the columns are count, name, printing.
  EXPECT_EQ(Show(Cards(ReadCsvList(Lines("4,Fog,LEA\r\n3x,Kudzu,\r\n")))), Show({{4, "Fog", false}, {3, "Kudzu", false}}));
}

TEST(DeckList, DekXml) {
  DeckList list = ReadDekList(Lines(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- a <Cards> in a comment is none -->\n"
      "<Deck xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
      "  <NetDeckID>0</NetDeckID>\n"
      "  <Cards CatID=\"1\" Quantity=\"4\" Sideboard=\"false\" Name=\"Gaea&apos;s Liege\" Annotation=\"0\" />\n"
      "  <Cards Name='Ifh-B&#237;ff Efreet &amp; co' Sideboard='true' Quantity='2'/>\n"
      "  <Cards\n    Quantity=\"300\" Name=\"Fog\"/>\n"
      "</Deck>\n"));
  ASSERT_TRUE(list.ok) << list.error;
  EXPECT_EQ(Show(Cards(list)), Show({{4, "Gaea's Liege", false}, {2, "Ifh-B\xA1" "ff Efreet & co", true}, {99, "Fog", false}}));
  EXPECT_EQ(list.cards[1].lineNumber, 6);
  EXPECT_EQ(list.cards[1].text, "SB: 2 Ifh-B\xA1" "ff Efreet & co");
  EXPECT_EQ(list.cards[2].lineNumber, 7);

  for (const char* bad : {"4 Fog\n", "<Deck><Cards Quantity=\"4\" Name=\"Fog\"", "<Deck><Cards Quantity=\"x\" Name=\"Fog\"/>",
                          "<Deck><Cards Quantity=\"4\"/>", "<Deck><Cards Quantity=4 Name=\"Fog\"/>",
                          "<Deck><Cards Quantity=\"4\" Sideboard=true Name=\"Fog\"/>",
                          "<Cards Quantity=\"4\" Name=\"Fog\"/><Deck/>", "<Deck><!-- open"})
    EXPECT_FALSE(ReadDekList(Lines(bad)).ok) << bad;
  // Numeric references with a 0 among their digits.
  DeckList refs = ReadDekList(Lines("<Deck><Cards Quantity=\"1\" Name=\"Lightning&#x20;Bolt\"/>"
                                    "<Cards Quantity=\"2\" Name=\"Gaea&#039;s Liege\"/></Deck>"));
  EXPECT_EQ(Show(Cards(refs)), Show({{1, "Lightning Bolt", false}, {2, "Gaea's Liege", false}}));
}

TEST(DeckList, TekRows) {
  DeckList list = ReadTekList(Lines("//notes first\r\n cardvault deck\r\nFog| 4| \r\nmast z|2|SB side\r\n"
                                    "Kudzu, 3, sb\r\n//only a note\r\n"));
  ASSERT_TRUE(list.ok);
  EXPECT_EQ(Show(Cards(list)), Show({{4, "Fog", false}, {2, "mast z", true}, {3, "Kudzu", false}}));
  EXPECT_FALSE(ReadTekList(Lines("//CARDVAULT only in a note\r\nFog| 4\r\n")).ok);
  EXPECT_FALSE(ReadTekList(Lines("")).ok);
}

// Card names in database order: shorter names first, as dbbuild writes them.
CardResolver SampleResolver() {
  CardResolver r;
  BuildCardResolver(r, {"Fog", "Fire", "Kudzu", "Fireball", "Grizzly Bears", "Zombie Master", "Will-o'-the-Wisp",
                        "Ifh-B\xA1" "ff Efreet", "Firestorm Phoenix", "Mons's Goblin Raiders",
                        "TheTabernacleatPendrellVale", "Circle of Protection: Red",
                        "Yawgmoth'sWilloftheLongestNa",  // a name of 36 characters as dbbuild stores it
                        "Wear / Tear",                   // a split card as cardimport writes it
                        "DelverofSecrets/InsectileAbe"});  // two faces, stored shortened
  return r;
}

TEST(CardResolver, ExactThenKeyThenWordMatch) {
  const CardResolver r = SampleResolver();
  struct Case {
    std::string name;
    bool wordMatch;
    int card;
  };
  const std::vector<Case> cases = {
      {"Fireball", true, 4},
      {"FIREBALL", false, 4},
      {"  fireball ", false, 4},
      {"Grizzly Bear", false, 5},  // the normalised key
      {"will o the wisp", false, 7},
      {"circle-of-protection:red", false, 12},
      {"The Tabernacle at Pendrell Vale", false, 11},  // stored without spaces
      {"Yawgmoth's Will of the Longest Names", false, 13},  // and cut to 28 characters
      {"Ifh-B\xA1" "ff Efreet", false, 8},
      {"ifh bi", false, 0},
      {"mast z", false, 0},  // the word match only where the caller allows it
      {"mast z", true, 6},
      {"fire", true, 2},     // the exact name before the word match
      {"fir", true, 2},      // the first card in database order
      {"fire storm", true, 9},
      {"Fire // Ice", true, 2},  // the front face
      {"Fire/Ice", false, 2},
      {"Kudzu // Other", true, 3},
      {"Wear // Tear", true, 14},  // the faces as the card list joins them
      {"wear/tear", false, 14},
      {"Zombie // Master", true, 0},  // a split name is written in full: no word match
      {"Lightnig Bolt", true, 0},
      {"", true, 0},
      {" // Ice", true, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveCard(r, c.name, c.wordMatch), c.card) << c.name;
  CardResolver empty;
  BuildCardResolver(empty, {});
  EXPECT_EQ(ResolveCard(empty, "Fog", true), 0);
}

TEST(MatchDeck, LinesAddUpPerCardAndBoard) {
  const CardResolver r = SampleResolver();
  DeckList list = ReadPlainList(Lines(
      "Companion\n1 Kudzu\n\nDeck\n4 Fireball\n2 fireball\n60 Fog\n50 FOG\n1 Lightnig Bolt\nstorm\n\n"
      "Sideboard\n1 Kudzu\n2 Fireball\nMaybeboard\n1 Fire"));
  MatchedDeck deck = MatchDeck(list, r);
  ASSERT_EQ(deck.main.size(), 2u);
  EXPECT_EQ(deck.main[0].card, 4);
  EXPECT_EQ(deck.main[0].count, 6);
  EXPECT_EQ(deck.main[1].count, 99);  // 110 in all
  ASSERT_EQ(deck.side.size(), 2u);
  EXPECT_EQ(deck.side[0].card, 3);
  EXPECT_EQ(deck.side[0].count, 1);  // the companion is the sideboard's card, once
  EXPECT_EQ(deck.side[1].count, 2);
  // A line without a count is no abbreviation: "storm" is not Firestorm Phoenix.
  ASSERT_EQ(deck.missing.size(), 2u);
  EXPECT_EQ(deck.missing[0].lineNumber, 9);
  EXPECT_EQ(deck.missing[1].text, "storm");
  EXPECT_EQ(deck.notes, (std::vector<std::string>{"not found: 1 Lightnig Bolt", "not found: storm", "maybeboard: 1 Fire"}));
  EXPECT_EQ(deck.warnings, std::vector<std::string>{"Fog: 110 copies in all, kept as 99"});

  // The front face alone names a card of two faces, with a count or without.
  MatchedDeck faces = MatchDeck(ReadPlainList(Lines("Delver of Secrets\n3 delver of secrets\nWear\nSecrets")), r);
  ASSERT_EQ(faces.main.size(), 2u);
  EXPECT_EQ(faces.main[0].card, 15);
  EXPECT_EQ(faces.main[0].count, 4);
  EXPECT_EQ(faces.main[1].card, 14);
  EXPECT_EQ(faces.notes, std::vector<std::string>{"not found: Secrets"});

  // A companion the sideboard does not list is its card all the same.
  MatchedDeck alone = MatchDeck(ReadPlainList(Lines("Companion\n1 Kudzu\nDeck\n4 Fog")), r);
  ASSERT_EQ(alone.side.size(), 1u);
  EXPECT_EQ(alone.side[0].count, 1);
}

// A list from outside names its cards in full: a line that only the word
// match would take is not found, and its words' card is the suggestion. A
// deck file's line may be an abbreviation.
TEST(MatchDeck, AListLineFindsItsCardByItsWholeName) {
  CardResolver r;
  BuildCardResolver(r, {"Fire", "Cold Snap", "Ornithopter", "Dragon Fangs", "Winter's Chill", "\x92ther Adept",
                        "Jun\xa3n Efreet", "Hallowed Ground"});
  const std::string lines = "1 Opt\n1 Hallow\n1 Snap\n1 Fang Dragon\n4 Aether Adept\n1 junun efreet\n"
                            "2 Fire // Ice\n1 Ice // Fire\nSB: 4 Chill\n";
  MatchedDeck deck = MatchDeck(ReadPlainList(Lines(lines)), r);
  ASSERT_EQ(deck.main.size(), 3u);
  EXPECT_EQ(deck.main[0].card, 6);  // accents and ligatures folded
  EXPECT_EQ(deck.main[1].card, 7);
  EXPECT_EQ(deck.main[2].card, 1);  // the front face
  EXPECT_TRUE(deck.side.empty());
  std::vector<std::pair<std::string, int>> missing;
  for (const MissingLine& m : deck.missing) missing.emplace_back(m.text, m.suggestion);
  EXPECT_EQ(missing, (std::vector<std::pair<std::string, int>>{{"1 Opt", 3},
                                                                {"1 Hallow", 8},
                                                                {"1 Snap", 2},
                                                                {"1 Fang Dragon", 4},
                                                                {"1 Ice // Fire", 0},  // faces take no word match
                                                                {"SB: 4 Chill", 5}}));
  EXPECT_EQ(deck.notes[0], "not found: 1 Opt");

  // The same names in a deck file are the deck manager's abbreviations.
  MatchedDeck tek = MatchDeck(ReadTekList(Lines("CARDVAULT\nOpt| 1\nfang dragon| 1\nChill| 4| SB\nAether Adept| 4\n")), r);
  EXPECT_TRUE(tek.missing.empty());
  ASSERT_EQ(tek.main.size(), 3u);
  EXPECT_EQ(tek.main[0].card, 3);
  EXPECT_EQ(tek.main[1].card, 4);
  EXPECT_EQ(tek.main[2].card, 6);
  ASSERT_EQ(tek.side.size(), 1u);
  EXPECT_EQ(tek.side[0].card, 5);
}

TEST(DeckList, AFormatIsKnownByItsContent) {
  const std::vector<std::pair<std::string, std::optional<DeckFormat>>> cases = {
      {"<?xml version=\"1.0\"?>\n<Deck>", DeckFormat::Dek},
      {"\xEF\xBB\xBF<Deck>", DeckFormat::Dek},
      {"//notes\n\nmy CardVault deck\nFog| 4", DeckFormat::Tek},
      {"Count,Name,Printing\n4,Fog,", DeckFormat::Csv},
      {"Quantity;Name\n4;Fog", DeckFormat::Csv},
      {"\n4 Fog\nSideboard\n1 Kudzu", DeckFormat::Plain},
      {"[metadata]\nName=Green", DeckFormat::Plain},
      {"\n  \n", std::nullopt},
  };
  for (const auto& [text, format] : cases) EXPECT_EQ(FormatOfContent(Lines(text)), format) << text;
  EXPECT_EQ(FormatOfPath("deck.dec"), DeckFormat::Plain);
  EXPECT_EQ(FormatOfPath("deck.MTGA"), DeckFormat::Arena);
  EXPECT_EQ(FormatOfPath("deck.lst"), std::nullopt);
}

TEST(DeckFileText, EveryFormat) {
  const CardResolver r = SampleResolver();
  MatchedDeck deck;
  deck.main = {{7, 4}, {8, 1}, {1, 0}};
  deck.side = {{12, 2}, {7, 1}};
  deck.notes = {"not found: 4 Lightnig Bolt"};
  EXPECT_EQ(DeckFileText(DeckFormat::Tek, deck, r, false),
            "//not found: 4 Lightnig Bolt\r\nCARDVAULT\r\n"
            "Will-o'-the-Wisp| 4| \r\nIfh-B\xA1" "ff Efreet| 1| \r\nFog| 0| \r\n"
            "Circle of Protection: Red| 2| SB\r\nWill-o'-the-Wisp| 1| SB\r\n");
  EXPECT_EQ(DeckFileText(DeckFormat::Plain, deck, r, false),
            "4 Will-o'-the-Wisp\r\n1 Ifh-B\xC3\xAD" "ff Efreet\r\n\r\n2 Circle of Protection: Red\r\n1 Will-o'-the-Wisp\r\n");
  EXPECT_EQ(DeckFileText(DeckFormat::Arena, deck, r, true),
            "Deck\r\n4 Will-o'-the-Wisp\r\n1 Ifh-B\xC3\xAD" "ff Efreet\r\n0 Fog\r\n\r\n"
            "Sideboard\r\n2 Circle of Protection: Red\r\n1 Will-o'-the-Wisp\r\n");
  EXPECT_EQ(DeckFileText(DeckFormat::Csv, deck, r, false),
            "Count,Name,Printing,Board\r\n4,Will-o'-the-Wisp,,main\r\n1,Ifh-B\xC3\xAD" "ff Efreet,,main\r\n"
            "2,Circle of Protection: Red,,sideboard\r\n1,Will-o'-the-Wisp,,sideboard\r\n");
  const std::string dek = DeckFileText(DeckFormat::Dek, deck, r, false);
  EXPECT_NE(dek.find("<Cards Quantity=\"4\" Sideboard=\"false\" Name=\"Will-o&apos;-the-Wisp\" />"), std::string::npos) << dek;
  EXPECT_EQ(dek.find("Fog"), std::string::npos);
  // What the writer escapes, the reader takes back.
  DeckList back = ReadDekList(Lines(dek));
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(Show(Cards(back)), Show({{4, "Will-o'-the-Wisp", false}, {1, "Ifh-B\xA1" "ff Efreet", false},
                                     {2, "Circle of Protection: Red", true}, {1, "Will-o'-the-Wisp", true}}));
  // Only the sideboard: the plain list names it, so the block is not read as the main deck.
  MatchedDeck sideOnly;
  sideOnly.side = {{1, 3}};
  EXPECT_EQ(DeckFileText(DeckFormat::Plain, sideOnly, r, false), "\r\nSideboard\r\n3 Fog\r\n");
  EXPECT_EQ(Show(Cards(ReadPlainList(Lines(DeckFileText(DeckFormat::Plain, sideOnly, r, false))))), Show({{3, "Fog", true}}));
}

TEST(DeckFileText, PostedListsNameSplitCardsWithTheirFacesApart) {
  const CardResolver r = SampleResolver();
  MatchedDeck deck;
  deck.main = {{14, 2}};
  // The deck file keeps the card list's name; a list to post writes it as the web does.
  EXPECT_EQ(DeckFileText(DeckFormat::Tek, deck, r, false), "CARDVAULT\r\nWear / Tear| 2| \r\n");
  EXPECT_EQ(DeckFileText(DeckFormat::Plain, deck, r, false), "2 Wear // Tear\r\n");
  EXPECT_EQ(DeckFileText(DeckFormat::Csv, deck, r, false), "Count,Name,Printing\r\n2,Wear // Tear,\r\n");
  EXPECT_NE(DeckFileText(DeckFormat::Dek, deck, r, false).find("Name=\"Wear // Tear\""), std::string::npos);
  EXPECT_EQ(ResolveCard(r, "Wear // Tear", true), 14);  // and reads it back
}

TEST(DeckFileText, DekNamesAreEscaped) {
  CardResolver r;
  BuildCardResolver(r, {"A&B <\"x\">", std::string("Ctl\x01\xFF")});
  MatchedDeck deck;
  deck.main = {{1, 1}, {2, 1}};
  const std::string dek = DeckFileText(DeckFormat::Dek, deck, r, false);
  EXPECT_NE(dek.find("Name=\"A&amp;B &lt;&quot;x&quot;&gt;\""), std::string::npos) << dek;
  EXPECT_EQ(dek.find('\x01'), std::string::npos);  // control codes are no XML characters
  DeckList back = ReadDekList(Lines(dek));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.cards[0].name, "A&B <\"x\">");
}

}  // namespace
}  // namespace cv
