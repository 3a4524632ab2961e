// The readers and the mapping together, in-process, on card data given as
// the bytes of a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cardimport/generated_cards.h"
#include "tools/cardimport/card_mapping.h"
#include "tools/cardimport/json_readers.h"
#include "tools/cardimport/list_writer.h"

namespace cv {
namespace {

// Reads bytes as the file they would be; false with the reader's message.
bool ReadBytes(std::string bytes, const Selection& selection, ImportState& state, std::string& error) {
  // The length is taken before the padding goes on, so the reader gets both the true end of the
  // data and the larger size of the buffer.
  size_t size = bytes.size();
  bytes.append(64, '\0');  // the padding the parser may read
  CardFileKind kind;
  // The pointer is taken only after the append, which may move the buffer. The buffer dies on
  // return while callers go on using the state, so what the state keeps must not point into it.
  return ReadCardFile({bytes.data(), size, bytes.size(), "input.json"}, selection, state, kind, error);
}

TEST(CardImportReader, ThousandsOfCardsMapTheSameOnSeveralThreads) {
  constexpr int kCards = 5000;
  ImportState state;
  std::string error;
  Selection all;
  all.allSets = true;
  ASSERT_TRUE(ReadBytes(testing::GeneratedScryfallFile(kCards), all, state, error)) << error;
  ASSERT_EQ(state.cards.size(), static_cast<size_t>(kCards));
  // The single-threaded result is the reference: it is compared with the four-thread one as
  // written text, so a change in order fails too, and then checked card by card below.
  std::vector<ListEntry> one = MapCards(state.cards, {}, 1);
  std::vector<ListEntry> four = MapCards(state.cards, {}, 4);
  EXPECT_EQ(CardListText(four), CardListText(one));
  EXPECT_EQ(PriceListText(four), PriceListText(one));

  // Every card whole, and no field carried over from the card before.
  ASSERT_EQ(one.size(), static_cast<size_t>(kCards));
  // The index doubles as the card number, so this also requires the entries to keep the order of
  // the generated file.
  for (int i = 0; i < kCards; ++i) {
    const ListEntry& e = one[static_cast<size_t>(i)];
    std::string n = std::to_string(i);
    bool split = i % 4 == 1;
    SCOPED_TRACE("card " + n);
    // A wrong name ends the test here, since the checks below would then compare against a
    // different card.
    ASSERT_EQ(e.name, split ? "Up " + n + " / Down " + n : "Card " + n);
    EXPECT_EQ(e.cost, split ? "1R/U" : std::to_string(i % 5) + "G");
    // A card is never both split and flavoured, as i % 4 == 1 is odd and i % 10 == 0 is even, so
    // the counts that occur are 1, 2 and 4.
    EXPECT_EQ(e.lines.size(), (split ? 4u : 1u) + (i % 10 == 0 ? 1u : 0u));
    EXPECT_EQ(e.lines.front(), split ? "Up " + n + " <1R>, Instant:" : "Text of card " + n + ".");
    // Comparing two truth values checks absence as well as presence: card 10 must end in its
    // flavour line and card 11 must not.
    EXPECT_EQ(e.lines.back() == "{Flavour of card " + n + ".}", i % 10 == 0);
    // A negative price means that none is known, so card 7 needs a price and card 8 must not
    // inherit it.
    EXPECT_EQ(e.price >= 0, i % 7 == 0);
    if (!split) {
      // The colour does not follow from the cost: card 7 costs 2G yet is expected in the artifact
      // colour.
      EXPECT_EQ(e.colour, i % 3 == 0 ? kGreenColour : kArtifactColour);
    }
  }
}

// The entries of what the bytes give, every set taken.
std::vector<ListEntry> EntriesOf(const std::vector<std::string>& files) {
  ImportState state;
  Selection all;
  all.allSets = true;
  for (const std::string& bytes : files) {
    std::string error;
    // This can't be an ASSERT, which needs a function returning void; a failed read is recorded
    // and the next file is still read.
    EXPECT_TRUE(ReadBytes(bytes, all, state, error)) << error;
  }
  // Runs once after the loop, when the shared state holds what every file gave, and before the
  // mapping reads the cards.
  ApplyPriceFiles(state);
  return MapCards(state.cards, {}, 1);
}

TEST(CardImportReader, AReversibleCardIsTheOneCardItShows) {
  // Scryfall: the reversible printing has its text only on its two faces.
  const std::string scryfall = R"([
{"object": "card", "name": "Okaun, Eye of Chaos", "lang": "en", "layout": "normal", "mana_cost": "{4}{R}",
 "type_line": "Legendary Creature \u2014 Cyclops Berserker", "oracle_text": "Partner with Zndrsplt, Eye of Wisdom",
 "colors": ["R"], "set": "bbd", "collector_number": "6", "games": ["paper"], "prices": {"usd": "0.90"}},
{"object": "card", "name": "Okaun, Eye of Chaos // Okaun, Eye of Chaos", "lang": "en", "layout": "reversible_card",
 "card_faces": [
  {"object": "card_face", "name": "Okaun, Eye of Chaos", "mana_cost": "{4}{R}",
   "type_line": "Legendary Creature \u2014 Cyclops Berserker", "oracle_text": "Partner with Zndrsplt, Eye of Wisdom",
   "colors": ["R"]},
  {"object": "card_face", "name": "Okaun, Eye of Chaos", "mana_cost": "{4}{R}",
   "type_line": "Legendary Creature \u2014 Cyclops Berserker", "oracle_text": "Partner with Zndrsplt, Eye of Wisdom",
   "colors": ["R"]}],
 "set": "sld", "collector_number": "379", "games": ["paper"], "prices": {"usd": "0.50"}}
])";
  std::vector<ListEntry> e = EntriesOf({scryfall});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].name, "Okaun, Eye of Chaos");
  // One for each card object; counting the two faces separately would give 3.
  EXPECT_EQ(e[0].printings, 2);
  // The lower of 0.90 and 0.50, which comes from the reversible printing. The exact comparison
  // works because 0.50 has an exact binary form.
  EXPECT_EQ(e[0].price, 0.50);
  // The cost appears once, where a split card joins both halves with a slash, as in 1R/U.
  EXPECT_EQ(e[0].cost, "4R");
  // Of the subtypes "Cyclops Berserker" only the first is kept.
  EXPECT_EQ(e[0].type, "Cyclops");
  EXPECT_EQ(e[0].colour, kRedColour);
  EXPECT_EQ(e[0].lines, (std::vector<std::string>{"Partner with Zndrsplt, Eye of Wisdom"}));

  // MTGJSON gives each side as a card of its own, under the doubled name.
  const std::string mtgjson = R"({"meta": {"date": "2024-01-01", "version": "5.2.2"}, "data": {
 "TMP": {"code": "TMP", "type": "expansion", "cards": [
  {"name": "Propaganda", "manaCost": "{2}{U}", "type": "Enchantment", "colors": ["U"], "layout": "normal",
   "text": "Creatures can't attack you unless their controller pays {2} for each creature they control that's attacking you.",
   "number": "80", "setCode": "TMP", "uuid": "tmp-80", "rarity": "uncommon", "availability": ["paper"]}]},
 "SLD": {"code": "SLD", "type": "box", "cards": [
  {"name": "Propaganda // Propaganda", "faceName": "Propaganda", "side": "a", "manaCost": "{2}{U}",
   "type": "Enchantment", "colors": ["U"], "layout": "reversible_card",
   "text": "Creatures can't attack you unless their controller pays {2} for each creature they control that's attacking you.",
   "number": "1501", "setCode": "SLD", "uuid": "sld-1501-a", "rarity": "rare", "availability": ["paper"]},
  {"name": "Propaganda // Propaganda", "faceName": "Propaganda", "side": "b", "manaCost": "{2}{U}",
   "type": "Enchantment", "colors": ["U"], "layout": "reversible_card",
   "text": "Creatures can't attack you unless their controller pays {2} for each creature they control that's attacking you.",
   "number": "1501", "setCode": "SLD", "uuid": "sld-1501-b", "rarity": "rare", "availability": ["paper"]}]}}})";
  // EntriesOf starts from an empty state, so nothing of the first half of the test counts here.
  e = EntriesOf({mtgjson});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].name, "Propaganda");
  // Three records give two printings, because sides a and b of number 1501 count as one.
  EXPECT_EQ(e[0].printings, 2);
  // The sets stand in the order of the data, not the alphabet, and SLD is listed once despite its
  // two records.
  EXPECT_EQ(e[0].sets, (std::vector<std::string>{"TMP", "SLD"}));
  EXPECT_EQ(e[0].cost, "2U");
  EXPECT_EQ(e[0].lines.size(), 2u);  // no face headings
}

}  // namespace
}  // namespace cv
