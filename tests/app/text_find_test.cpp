// The card text box in panel mode "T", tagging by method and its menu, and
// find, each driven through the command loop on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::HeadlessRun;

CardRecord WithLines(CardRecord r, int lines) {
  for (int i = 0; i < kCardTextLines; ++i)
    r.TextLines[static_cast<size_t>(i)] =
        i < lines ? r.Name.str() + " line " + std::to_string(i + 1) : std::string();
  return r;
}

class LoopTest : public ::testing::Test {
 protected:
  void Start(const std::vector<CardRecord>& cards) {
    folder_.WriteConfig(testing::PlainConfig());
    folder_.WriteColourLists();
    folder_.WriteDatabase(cards);
    ASSERT_TRUE(StartUp(W(), {}));
    StartCommandLoop(W());
  }
  Workspace& W() { return *run_.w; }
  CardTable& T() { return run_.w->cards; }
  ViewState& V() { return run_.w->view; }
  HeadlessDevice& Dev() { return run_.dev; }
  const VideoState& Screen() { return run_.console.video; }
  void Run(KeyCode key) { RunCommand(W(), key); }
  void FillDeck() {
    Run(kKeyF5);
    ASSERT_EQ(T().DeckCount, T().DatabaseSize);
  }
  // Selects the first row of the card by moving the bar there with the keys.
  void Select(const std::string& name) {
    const int slot = FindInDeck(T(), T().DeckCount, name, 0);
    ASSERT_GE(slot, 1) << name;
    Run(kKeyHome);
    for (int i = 0; i < slot; ++i) Run(kKeyDown);
    ASSERT_EQ(V().CurrentSlot, slot);
  }
  std::string BoxLine(int row) { return CellText(Screen(), 3, row, 76); }
  std::string Status() { return RowText(Screen(), 50); }

  AppFolder folder_;
  HeadlessRun run_;
};

// --- the card text box -------------------------------------------------------

TEST_F(LoopTest, TextPanelFollowsTheRowAndKeepsItsLine) {
  using testing::Card;
  Start({WithLines(Card("Long", 15, "Summon", "W"), 16), WithLines(Card("Short", 15, "Summon", "W"), 3),
         WithLines(Card("Medium", 15, "Summon", "W"), 12)});
  FillDeck();
  Select("Long");
  Run('T');
  EXPECT_EQ(BoxLine(37).substr(0, 11), "Long line 1");
  Run('x');
  EXPECT_EQ(V().TextBoxLine, 9);
  EXPECT_EQ(BoxLine(37).substr(0, 11), "Long line 9");
  EXPECT_EQ(BoxLine(44).substr(0, 12), "Long line 16");
  Run('z');  // at the end already
  EXPECT_EQ(V().TextBoxLine, 9);
  Run('a');
  EXPECT_EQ(BoxLine(37).substr(0, 11), "Long line 8");
  Run('y');
  EXPECT_EQ(V().TextBoxLine, 9);

  // The deck is sorted by name here: Long, Medium, Short.
  Run(kKeyDown);  // the window is corrected for the shorter card
  ASSERT_EQ(T().NameOfSlot(V().CurrentSlot).str(), "Medium");
  EXPECT_EQ(V().TextBoxLine, 5);
  EXPECT_EQ(BoxLine(37).substr(0, 13), "Medium line 5");
  Run(kKeyUp);  // and kept, not reset, on the next row
  EXPECT_EQ(V().TextBoxLine, 5);
  EXPECT_EQ(BoxLine(37).substr(0, 11), "Long line 5");

  Select("Short");
  EXPECT_EQ(V().TextBoxLine, 1);
  EXPECT_EQ(BoxLine(39).substr(0, 12), "Short line 3");
  EXPECT_EQ(BoxLine(40), std::string(76, ' '));

  Run(kKeyHome);  // the NEW CARD... row blanks the box
  for (int row = 37; row <= 44; ++row) EXPECT_EQ(BoxLine(row), std::string(76, ' '));

  Run('?');  // outside mode "T" the scroll keys do nothing
  Select("Long");
  Run('x');
  EXPECT_EQ(V().TextBoxLine, 1);
}

}  // namespace
}  // namespace cv
