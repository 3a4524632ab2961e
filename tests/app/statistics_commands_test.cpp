// The statistics panels, MANA and DRAW as the user meets them: keys through
// the command loop on the headless console, the lower panel read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/startup.h"
#include "common/text.h"
#include "deck/messages.h"
#include "deck/sorting.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::Card;
using testing::HeadlessRun;

// The lower panel, rows 36-45: characters, then attributes in hex.
std::string PanelSnapshot(const VideoState& video) {
  std::ostringstream out;
  out << "characters\n";
  for (int row = 36; row <= 45; ++row) out << RowText(video, row) << "\n";
  out << "attributes\n";
  static const char* kHex = "0123456789abcdef";
  for (int row = 36; row <= 45; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const uint8_t a = AttrAt(video, col, row);
      out << kHex[a >> 4] << kHex[a & 15];
    }
    out << "\n";
  }
  return out.str();
}

class StatisticsTest : public ::testing::Test {
 protected:
  void Start(const std::vector<CardRecord>& cards = testing::SampleCards()) {
    folder_.WriteConfig(testing::PlainConfig());
    folder_.WriteColourLists();
    folder_.WriteDatabase(cards);
    ASSERT_TRUE(StartUp(W(), {}));
    StartCommandLoop(W());
  }
  Workspace& W() { return *run_.w; }
  CardTable& T() { return run_.w->cards; }
  void Run(KeyCode key) { RunCommand(W(), key); }
  // Every database card once.
  void FillDeck() {
    Run('1');
    Run(kKeyF5);
  }
  std::string At(int col, int row, int len) { return CellText(run_.console.video, col, row, len); }
  uint8_t Attr(int col, int row) { return AttrAt(run_.console.video, col, row); }
  std::string Status() { return TrimSpaces(At(10, 50, 69)); }

  AppFolder folder_;
  HeadlessRun run_;
};

TEST_F(StatisticsTest, PanelModesShowCountsCostsPercentagesAndValues) {
  Start();
  FillDeck();
  Run('#');
  EXPECT_EQ(At(3, 36, 4), "NUMB");          // the sample configuration counts cards
  EXPECT_EQ(At(72, 44, 7), "      8");      // eight cards
  EXPECT_EQ(At(45, 44, 7), "      3");      // three of them summons
  EXPECT_EQ(At(54, 44, 7), "      1");      // the forest, only in the TOTAL row
  EXPECT_EQ(At(54, 37, 7), "      0");
  EXPECT_GOLDEN(PanelSnapshot(run_.console.video), "app/type_table_numb.txt");
  Run(kKeyShiftTab);
  EXPECT_EQ(At(3, 36, 4), "COST");
  EXPECT_EQ(At(72, 44, 7), "     14");      // the forest's cost never counts
  EXPECT_EQ(At(45, 42, 7), "      4");      // summons: 3 of Serra Angel, 1 of Zombie Master
  Run('%');
  EXPECT_EQ(At(72, 44, 7), "100.00%");
  EXPECT_EQ(At(45, 42, 7), " 28.57%");      // 4 of 14
  Run('$');
  EXPECT_EQ(At(72, 44, 7), " $18.10");
  EXPECT_EQ(At(63, 42, 7), " $15.00");      // Sol Ring, artifact, colourless
  Run(kKeyShiftTab);                        // nothing to switch for the values
  EXPECT_TRUE(W().settings.StatsByCost);
}

TEST_F(StatisticsTest, TheTableFollowsCountsAndTags) {
  Start();
  FillDeck();
  Run('#');
  Run(kKeyDown);
  Run('5');  // the first card: five copies
  EXPECT_EQ(At(72, 44, 7), "     12");
  Run(kKeySpace);  // tags it: only it counts now
  EXPECT_EQ(At(72, 44, 7), "      5");
  Run(kKeyUp);
  Run('0');  // the tagged card without copies: every card counts again
  EXPECT_EQ(At(72, 44, 7), "      7");
}

std::vector<CardRecord> ManaCards() {
  return {Card("Birds of Paradise", 10, "Summon", "G", "F Mx"),
          Card("Taiga", 6, "Land", "", "Mrg"),
          Card("Lightning Bolt", 12, "Instant", "R", "D"),
          Card("Dark Ritual", 8, "Interrupt", "B", "Mb")};
}

TEST_F(StatisticsTest, ManaInfoComparesProductionWithCosts) {
  Start(ManaCards());
  Run('2');  // two copies of every card: the shares stay, the counter differs
  Run(kKeyF5);
  Run(AltKey('m'));
  EXPECT_EQ(W().view.PanelMode, 'M');
  EXPECT_EQ(At(74, 38, 4), "1.00");    // 8 mana from 8 cards
  EXPECT_EQ(At(74, 39, 4), "0.75");    // 6 cost symbols
  EXPECT_EQ(At(72, 42, 6), "75.00%");  // 6 of 8 cards make mana
  // MANA PRODUCTN: "Mx" once into every colour, so the column adds up beyond 100.
  EXPECT_EQ(At(25, 39, 7), " 25.00%");
  EXPECT_EQ(Attr(25, 39), 0x7F);
  EXPECT_EQ(At(25, 42, 7), " 50.00%");  // red: Birds and Taiga
  EXPECT_EQ(At(34, 41, 7), " 33.33%");  // CASTING COSTS, black
  EXPECT_EQ(At(43, 42, 7), " 25.00%");  // % OF # OF COLOR, red
  EXPECT_EQ(At(43, 39, 7), "  0.00%");
  EXPECT_EQ(Status(), HintLine);
  EXPECT_EQ(At(3, 50, 4), "   8");      // the counter shows the deck again
  EXPECT_GOLDEN(PanelSnapshot(run_.console.video), "app/mana_info.txt");

  // Tagged-only: the bolt alone makes no mana.
  const int bolt = FindInDeck(T(), T().DeckCount, "Lightning Bolt", 0);
  for (int s = 0; s < bolt; ++s) Run(kKeyDown);
  Run(kKeySpace);
  Run(AltKey('m'));
  EXPECT_EQ(At(74, 38, 4), "0.00");
  EXPECT_EQ(At(74, 39, 4), "1.00");
  EXPECT_EQ(At(72, 42, 5), "0.00%");
  EXPECT_EQ(At(34, 42, 7), "100.00%");
}

TEST_F(StatisticsTest, ManaAndDrawWantCards) {
  Start();
  Run('#');
  const std::string panel = PanelSnapshot(run_.console.video);
  for (KeyCode key : {AltKey('m'), AltKey('d')}) {
    const uint64_t before = run_.dev.NowMs();
    Run(key);
    EXPECT_GE(run_.dev.NowMs() - before, 2000u);
    EXPECT_EQ(Status(), HintLine);
    EXPECT_EQ(W().view.PanelMode, '#');
    EXPECT_EQ(PanelSnapshot(run_.console.video), panel);
  }
  Run('0');
  Run(kKeyF5);  // every card, each of 0 copies: still no cards to count
  ASSERT_EQ(T().DeckCount, 8);
  for (KeyCode key : {AltKey('m'), AltKey('d')}) {
    Run(key);
    EXPECT_EQ(W().view.PanelMode, '#');
  }
}

// More than 4000 copies: the draw is refused, yet DRAW sets its panel mode
// as always; the panel keeps what it showed until a new panel is chosen.
TEST_F(StatisticsTest, ARefusedDrawStillSetsTheDrawMode) {
  std::vector<CardRecord> cards;
  for (int i = 1; i <= 41; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Card %03d", i);
    cards.push_back(Card(name, 12, "Instant", "R", ""));
  }
  Start(cards);
  for (int i = 0; i < 99; ++i) Run('+');  // new cards come with 99 copies
  Run(kKeyF5);
  ASSERT_EQ(DeckTotal(T(), T().DeckCount), 41u * 99u);
  Run('#');
  const std::string panel = PanelSnapshot(run_.console.video);
  const uint64_t before = run_.dev.NowMs();
  Run(AltKey('d'));
  EXPECT_GE(run_.dev.NowMs() - before, 2000u);
  EXPECT_EQ(Status(), HintLine);
  EXPECT_EQ(W().view.PanelMode, 'D');
  EXPECT_EQ(PanelSnapshot(run_.console.video), panel);
  EXPECT_EQ(DeckTotal(T(), T().DeckCount), 41u * 99u);
}

// The hand comes from the clock: two runs alike but for the moment of the
// draw draw different hands.
TEST(DrawHandRuns, TwoRunsDrawDifferentHands) {
  auto hand = [](uint64_t drawAtMs) {
    AppFolder folder;
    folder.WriteAll();
    HeadlessRun run;
    EXPECT_TRUE(StartUp(*run.w, {}));
    run.dev.Keys({'4', kKeyF5});  // every card, four copies each
    run.dev.At(drawAtMs);
    run.dev.Key(AltKey('d'));
    try {
      CommandLoop(*run.w);
    } catch (const ScriptExhausted&) {
    }
    std::string shown;
    for (int row = 37; row <= 44; ++row) shown += RowText(run.console.video, row) + "\n";
    return shown;
  };
  const std::string first = hand(60000);
  EXPECT_EQ(std::count(first.begin(), first.end(), '%'), 16) << first;  // a hand is shown
  EXPECT_NE(first, hand(61000));
}

TEST_F(StatisticsTest, DrawShowsTheHandAndTakesItOutWhenAsked) {
  Start();
  FillDeck();
  W().view.DeckModified = false;
  W().settings.RemoveOnDraw = false;
  Run(AltKey('d'));
  EXPECT_EQ(W().view.PanelMode, 'D');
  EXPECT_EQ(DeckTotal(T(), T().DeckCount), 8u);
  EXPECT_FALSE(W().view.DeckModified);
  // Eight cards: the whole hand, and the last of them is certain.
  for (int row = 37; row <= 44; ++row) EXPECT_NE(TrimSpaces(At(3, row, 36)), "") << row;
  EXPECT_NE(At(3, 44, 36).find("100.00%"), std::string::npos);
  EXPECT_NE(At(3, 37, 36).find("12.50%"), std::string::npos);  // 1 of 8
  EXPECT_EQ(TrimSpaces(At(42, 37, 37)), "");

  W().settings.RemoveOnDraw = true;
  Run(AltKey('d'));
  EXPECT_EQ(DeckTotal(T(), T().DeckCount), 0u);
  EXPECT_TRUE(W().view.DeckModified);
  EXPECT_EQ(At(3, 50, 4), "   0");     // the counter follows
  EXPECT_EQ(At(43, 8, 2), " 0");       // and the grid
  Run(kKeyTab);                        // a new panel: the hand is gone
  EXPECT_EQ(W().view.PanelMode, '?');
}

// MANA and DRAW from their keys through the device, in the real loop.
TEST_F(StatisticsTest, TheLoopRunsManaAndDrawFromTheirKeys) {
  Start(ManaCards());
  HeadlessDevice& dev = run_.dev;
  dev.Keys({'2', kKeyF5, AltKey('m')});
  dev.Keys({AltKey('d'), AltKey('q'), 'y'});
  bool manaShown = false;
  dev.onPresent = [&](const VideoState& v) {
    if (RowText(v, 36).find("MANA INFO") != std::string::npos)
      manaShown = true;
  };
  CommandLoop(W());
  EXPECT_TRUE(dev.ScriptEmpty());
  EXPECT_TRUE(manaShown);
  EXPECT_EQ(W().view.PanelMode, 'D');
  EXPECT_EQ(DeckTotal(T(), T().DeckCount), 0u);  // eight copies, all drawn and taken out
}

}  // namespace
}  // namespace cv
