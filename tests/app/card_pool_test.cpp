// The deck manager with databases around and beyond the classic 4000 cards:
// a card's second row (a sideboard row) needs no name entry, so it loads,
// is entered and is saved whatever the size of the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_loop.h"
#include "app/startup.h"
#include "common/text.h"
#include "deck/deck_statistics.h"
#include "deck/sorting.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"
#include "tests/support/card_pool_list.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::HeadlessRun;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The sample cards and fillers behind them, cards in all.
void WriteDatabaseOf(const AppFolder& folder, int cards) {
  std::vector<CardRecord> records = testing::SampleCards();
  for (int k = static_cast<int>(records.size()) + 1; k <= cards; ++k)
    records.push_back(testing::Card("Filler " + std::to_string(k), 7, "Artifact", "1"));
  folder.WriteDatabase(records);
}

const int kSizes[] = {3999, 4000, 4001, 12000};

// The repro: a deck file of a card's main and sideboard rows, loaded from the
// command line and saved with Alt+S, keeps both rows.
TEST(CardPool, TheSideboardRowSurvivesALoadAndASave) {
  for (int cards : kSizes) {
    SCOPED_TRACE(cards);
    AppFolder folder;
    folder.WriteConfig(testing::PlainConfig());
    folder.WriteColourLists();
    WriteDatabaseOf(folder, cards);
    folder.Write("side.tek", "CARDVAULT\r\nLightning Bolt| 4|\r\nLightning Bolt| 2| SB\r\n");
    HeadlessRun run;
    ASSERT_TRUE(StartUp(*run.w, {"side.tek"}));
    EXPECT_EQ(run.w->cards.DatabaseSize, cards);
    run.dev.Keys({AltKey('s'), kKeyEnter, AltKey('q')});  // save over the file, quit
    CommandLoop(*run.w);
    EXPECT_TRUE(run.w->quit);
    const std::string saved = ReadAll(folder.Path("side.tek"));
    EXPECT_NE(saved.find("Lightning Bolt| 2| SB\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Lightning Bolt| 4| D\r\n"), std::string::npos) << saved;
  }
}

// The duplicate question at card entry gives the second row on Y.
TEST(CardPool, CardEntryGivesASecondRowOnABigDatabase) {
  for (int cards : kSizes) {
    SCOPED_TRACE(cards);
    AppFolder folder;
    folder.WriteConfig(testing::PlainConfig());
    folder.WriteColourLists();
    WriteDatabaseOf(folder, cards);
    HeadlessRun run;
    ASSERT_TRUE(StartUp(*run.w, {}));
    StartCommandLoop(*run.w);
    for (bool again : {false, true}) {
      run.dev.Type("lightning bolt\r");
      run.dev.Key(kKeyEnter);  // accept
      if (again) run.dev.Key('y');  // duplicate? yes
      RunCommand(*run.w, kKeyIns);
      RunCommand(*run.w, kKeyHome);
    }
    ASSERT_EQ(run.w->cards.DeckCount, 2);
    EXPECT_EQ(run.w->cards.NameOfSlot(1).view(), "Lightning Bolt");
    EXPECT_EQ(run.w->cards.NameOfSlot(2).view(), "Lightning Bolt");
    EXPECT_EQ(RowText(run.console.video, 50).find("Card table full"), std::string::npos);
  }
}

// The whole pool in one run: dbbuild and valmerge as processes on a
// generated list of 35,000 cards, then the deck manager on their database,
// with a deck of cards from all over it (most past the 4000th).
TEST(CardPool, ThirtyFiveThousandCardsBuildPriceAndLoad) {
  constexpr int kCards = 35000;
  AppFolder folder;
  // The tools run in a folder of their own (their input and output go beside it).
  std::filesystem::create_directory(folder.Path("tools"));
  folder.Write("tools/card.lst", testing::PoolCardList(kCards));
  folder.Write("tools/price.lst", testing::PoolPriceList(kCards, 2 * kCards));
  for (const char* tool : {"dbbuild", "valmerge"}) {
    const testing::Outcome o =
        testing::RunProgram(testing::ProgramRun{tool, {"x", "x"}, folder.Path("tools"), "", "/nonexistent", {}});
    EXPECT_EQ(o.status, 0) << tool;
    EXPECT_NE(o.out.find("All done!"), std::string::npos) << tool;
  }
  std::filesystem::rename(folder.Path("tools/cardvlt.cvx"), folder.Path("cardvlt.cvx"));
  std::array<std::string, 57> config = testing::PlainConfig();
  config[25] = "y";  // FAST LOAD: the deck names cards exactly
  folder.WriteConfig(config);
  folder.WriteColourLists();
  std::string deck = "CARDVAULT\r\n";
  std::vector<std::string> names;
  for (int i = 7; i < kCards; i += 577) {
    names.push_back(testing::StoredPoolName(testing::PoolCardOf(i).name));
    deck += names.back() + "| 2|\r\n";
  }
  folder.Write("pool.tek", deck);
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {"pool.tek"}));
  const CardTable& t = run.w->cards;
  EXPECT_EQ(t.DatabaseSize, kCards);
  ASSERT_EQ(t.DeckCount, static_cast<int>(names.size()));
  for (const std::string& name : names) {
    const int slot = FindInDeck(t, t.DeckCount, name, 0);
    ASSERT_GT(slot, 0) << name;
    EXPECT_NE(t.Rows[slot].Value.view(), "$0.00") << name << ": priced by valmerge";
  }
}

CardRecord PoolRecord(int k) {
  const testing::PoolCard card = testing::PoolCardOf(k);
  CardRecord r = testing::Card(testing::StoredPoolName(card.name), static_cast<uint8_t>(card.colour), card.type,
                               card.cost, card.comment, card.rarity, "$0." + std::to_string(10 + k % 90));
  for (size_t i = 0; i < card.text.size(); ++i) r.TextLines[i] = card.text[i];
  return r;
}

// The screens with 35,000 rows: the counter, the sort, the scroll bar, the
// type table, find with its counts and the draw's refusal.
TEST(CardPool, ScreensStayRightWithThirtyFiveThousandRows) {
  constexpr int kCards = 35000;
  AppFolder folder;
  folder.WriteConfig(testing::PlainConfig());
  folder.WriteColourLists();
  std::vector<CardRecord> records;
  int lands = 0;
  for (int k = 0; k < kCards; ++k) {
    records.push_back(PoolRecord(k));
    lands += records.back().CardType.view() == "Land";
  }
  folder.WriteDatabase(records);
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {}));
  StartCommandLoop(*run.w);
  Workspace& w = *run.w;
  const VideoState& screen = run.console.video;
  std::vector<std::string> statuses;
  std::string typeCount;  // the count of the find's type field when it asks to keep the result
  run.dev.onPresent = [&](const VideoState& v) {
    statuses.push_back(RowText(v, 50));
    if (statuses.back().find("Find: add/tag cards found?") != std::string::npos) typeCount = CellText(v, 53, 40, 6);
  };

  RunCommand(w, '1');  // one copy of each card
  RunCommand(w, kKeyF5);
  ASSERT_EQ(w.cards.DeckCount, kCards);
  EXPECT_EQ(CellText(screen, 3, 50, 4), " 35k");
  for (int s = 1; s < kCards; ++s)
    ASSERT_FALSE(RowBefore(w.cards, w.settings, w.cards.Rows[s + 1], w.cards.Rows[s], w.settings.SortKeys[0],
                           w.settings.SortKeys[1], w.settings.SortKeys[2]))
        << "slot " << s;
  auto thumbRow = [&] {
    for (int row = 8; row <= 33; ++row)
      if (CharAt(screen, 80, row) == 254) return row;
    return 0;
  };
  EXPECT_EQ(thumbRow(), 8);
  RunCommand(w, kKeyEnd);
  EXPECT_EQ(w.view.CurrentSlot, kCards);
  EXPECT_EQ(thumbRow(), 33);
  EXPECT_EQ(CellText(screen, 3, 34, 28), PadRight(w.cards.NameOfSlot(kCards).view(), 28));
  for (int i = 0; i < 700; ++i) RunCommand(w, kKeyPgUp);  // 700 pages of 27 rows: slot 35000 - 18900
  EXPECT_EQ(w.view.CurrentSlot, kCards - 700 * 27);
  EXPECT_EQ(thumbRow(), 8 + 12);  // 16100 / 35000 x 25 = 11.5, rounded up

  RunCommand(w, '#');  // the type table: cards (NUMB), every row counted
  const TypeTable table = ComputeTypeTable(w.settings, w.cards, '#');
  EXPECT_GE(table[7][6], kCards);  // the grand total, shown whole
  EXPECT_EQ(CellText(screen, 72, 44, 7), PadLeft(std::to_string(static_cast<int>(table[7][6])), 7));
  EXPECT_EQ(CellText(screen, 54, 44, 7), PadLeft(std::to_string(lands), 7));  // the LAND column

  // Find in the deck: the type field alone, every land tagged, its count on the panel.
  run.dev.Keys({kKeyEnter, kKeyEnter});  // the first text field, empty, and the comment field
  run.dev.Type("\rland\r\r\r");       // name empty, type "land", cost and rarity empty
  run.dev.Keys({'y', 'n', 'y'});       // only this deck, any field, keep the tags
  RunCommand(w, AltKey('i'));
  EXPECT_EQ(TaggedTotal(w.cards, w.cards.DeckCount), static_cast<uint32_t>(lands));
  EXPECT_EQ(typeCount, PadRight(std::to_string(lands), 6));
  EXPECT_EQ(CellText(screen, 3, 50, 4), PadLeft(CompactNumber(static_cast<uint64_t>(lands), 4), 4));

  statuses.clear();
  RunCommand(w, AltKey('o'));  // every row tagged but the lands: far more than 4000 copies
  RunCommand(w, AltKey('d'));
  bool refused = false;
  for (const std::string& s : statuses) refused |= s.find("Too many cards, adjust the # values") != std::string::npos;
  EXPECT_TRUE(refused);

  run.dev.Key('y');  // F5 again, appending: every card is there, each row's count grows
  RunCommand(w, kKeyF5);
  EXPECT_EQ(w.cards.DeckCount, kCards);
  EXPECT_EQ(DeckTotal(w.cards, w.cards.DeckCount), 2u * kCards);
}

}  // namespace
}  // namespace cv
