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

// --- tagging -----------------------------------------------------------------

std::string TagLabel(const VideoState& v) { return CellText(v, 39, 47, 4); }

TEST_F(LoopTest, TagMenuByKeys) {
  Start(testing::SampleCards());
  EXPECT_EQ(TagLabel(Screen()), "colr");
  std::string shownHint;
  Dev().onPresent = [&](const VideoState& v) {
    if (shownHint.empty() && CellText(v, 30, 37, 5) == "Color") shownHint = RowText(v, 50);
  };
  Dev().Keys({kKeyDown, kKeyDown, kKeyEnter});
  Run(AltKey('b'));
  EXPECT_NE(shownHint.find("(Esc) to cancel, (Enter) to select, (Arrows) move..."), std::string::npos);
  EXPECT_EQ(W().tagMethod, 3);
  EXPECT_EQ(TagLabel(Screen()), "numb");
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
  EXPECT_EQ(CellText(Screen(), 3, 37, 4), std::string(4, ' ')) << "the help panel is back";

  Dev().Keys({kKeyEnd, kKeyUp, kKeyEsc});  // Esc keeps the method
  Run(AltKey('b'));
  EXPECT_EQ(W().tagMethod, 3);
  Dev().Keys({kKeyEnd, kKeyDown, kKeyUp, kKeyEnter});
  Run(AltKey('b'));
  EXPECT_EQ(W().tagMethod, 7);
  EXPECT_EQ(TagLabel(Screen()), "prra");
  Dev().Keys({kKeyLeft, kKeyUp, kKeyEnter});
  Run(AltKey('b'));
  EXPECT_EQ(W().tagMethod, 1);
  Dev().Keys({kKeyRight, kKeyEnter});
  Run(AltKey('b'));
  EXPECT_EQ(TagLabel(Screen()), "togl");
}

TEST_F(LoopTest, TagMenuHighlightsAndTakesClicks) {
  Start(testing::SampleCards());
  uint8_t colourOfChosen = 0, colourOfOther = 0;
  Dev().onPresent = [&](const VideoState& v) {
    if (CellText(v, 30, 42, 8) == "Printing") {
      colourOfChosen = AttrAt(v, 30, 42);
      colourOfOther = AttrAt(v, 30, 37);
    }
  };
  Dev().Click(60, 42);  // outside the entries: nothing
  Dev().Click(35, 42);  // "Printing" highlighted
  Dev().Click(49, 42);  // a click on the highlighted entry chooses it
  Run(AltKey('b'));
  EXPECT_EQ(W().tagMethod, 6);
  EXPECT_EQ(TagLabel(Screen()), "prnt");
  EXPECT_EQ(colourOfChosen, 0x0B);
  EXPECT_EQ(colourOfOther, 0x09);
  EXPECT_TRUE(Dev().ScriptEmpty());
}

TEST_F(LoopTest, TagByMethodNeedsACardRow) {
  Start(testing::SampleCards());
  Run('1');  // every card one copy
  FillDeck();
  V().DeckModified = false;
  Run(AltKey('g'));  // on the NEW CARD... row
  EXPECT_FALSE(V().DeckModified);
  for (int s = 1; s <= T().DeckCount; ++s) EXPECT_FALSE(T().Rows[s].Tagged);

  Select("Zombie Master");  // colour 8, as Dark Ritual
  Run(AltKey('g'));
  EXPECT_TRUE(V().DeckModified);
  int tagged = 0;
  for (int s = 1; s <= T().DeckCount; ++s) tagged += T().Rows[s].Tagged ? 1 : 0;
  EXPECT_EQ(tagged, 2);
  EXPECT_TRUE(T().Rows[FindInDeck(T(), T().DeckCount, "Dark Ritual", 0)].Tagged);
  EXPECT_EQ(CellText(Screen(), 3, 50, 4), "   2");  // the counter shows the tagged copies
}

TEST_F(LoopTest, DeletingTaggedRowsKeepsTheOthersInOrder) {
  Start(testing::SampleCards());
  FillDeck();
  std::vector<std::string> before;
  for (int s = 1; s <= T().DeckCount; ++s) before.push_back(T().NameOfSlot(s).str());
  Run(kKeyDown);
  Run(kKeyDown);
  Run(kKeySpace);  // tags slot 2
  Run(kKeySpace);  // tags slot 3
  Run(kKeyUp);
  Dev().Key(kKeyEsc);  // Esc at the question deletes nothing
  Run(kKeyDel);
  EXPECT_EQ(T().DeckCount, 8);
  Dev().Key('y');
  Run(kKeyDel);
  std::vector<std::string> after;
  for (int s = 1; s <= T().DeckCount; ++s) after.push_back(T().NameOfSlot(s).str());
  std::vector<std::string> expected = before;
  expected.erase(expected.begin() + 1, expected.begin() + 3);
  EXPECT_EQ(after, expected);
  EXPECT_LE(V().CurrentSlot, T().DeckCount);
}

}  // namespace
}  // namespace cv
