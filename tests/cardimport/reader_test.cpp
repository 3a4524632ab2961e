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
  size_t size = bytes.size();
  bytes.append(64, '\0');  // the padding the parser may read
  CardFileKind kind;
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
  std::vector<ListEntry> one = MapCards(state.cards, {}, 1);
  std::vector<ListEntry> four = MapCards(state.cards, {}, 4);
  EXPECT_EQ(CardListText(four), CardListText(one));
  EXPECT_EQ(PriceListText(four), PriceListText(one));

  // Every card whole, and no field carried over from the card before.
  ASSERT_EQ(one.size(), static_cast<size_t>(kCards));
  for (int i = 0; i < kCards; ++i) {
    const ListEntry& e = one[static_cast<size_t>(i)];
    std::string n = std::to_string(i);
    bool split = i % 4 == 1;
    SCOPED_TRACE("card " + n);
    ASSERT_EQ(e.name, split ? "Up " + n + " / Down " + n : "Card " + n);
    EXPECT_EQ(e.cost, split ? "1R/U" : std::to_string(i % 5) + "G");
    EXPECT_EQ(e.lines.size(), (split ? 4u : 1u) + (i % 10 == 0 ? 1u : 0u));
    EXPECT_EQ(e.lines.front(), split ? "Up " + n + " <1R>, Instant:" : "Text of card " + n + ".");
    EXPECT_EQ(e.lines.back() == "{Flavour of card " + n + ".}", i % 10 == 0);
    EXPECT_EQ(e.price >= 0, i % 7 == 0);
    if (!split) {
      EXPECT_EQ(e.colour, i % 3 == 0 ? kGreenColour : kArtifactColour);
    }
  }
}

}  // namespace
}  // namespace cv
