// The deck manager with databases around and beyond the classic 4000 cards:
// a card's second row (a sideboard row) needs no name entry, so it loads,
// is entered and is saved whatever the size of the database.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/command_loop.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"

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

}  // namespace
}  // namespace cv
