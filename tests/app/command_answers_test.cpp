// The commands' questions answered every way, and the options and keys whose
// effect on the deck a small change in the code could hide: each case checks
// the rows, counts, order, DeckModified and the hint shown afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "app/command_loop.h"
#include "app/startup.h"
#include "deck/sorting.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::HeadlessRun;
using testing::PlainConfig;

class AnswersTest : public ::testing::Test {
 protected:
  // Starts the program with the plain configuration changed by edit.
  void Start(const std::function<void(std::array<std::string, 57>&)>& edit = {},
             const std::function<void(Workspace&)>& beforeLoop = {}) {
    std::array<std::string, 57> config = PlainConfig();
    if (edit) edit(config);
    folder_.WriteAll(config);
    ASSERT_TRUE(StartUp(W(), {}));
    if (beforeLoop) beforeLoop(W());
    StartCommandLoop(W());
  }
  Workspace& W() { return *run_.w; }
  CardTable& T() { return run_.w->cards; }
  ViewState& V() { return run_.w->view; }
  HeadlessDevice& Dev() { return run_.dev; }
  void Run(KeyCode key) { RunCommand(W(), key); }
  void Fill() {
    Run(kKeyF5);
    ASSERT_EQ(T().DeckCount, 8);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int s = 1; s <= T().DeckCount; ++s) out.push_back(T().NameOfSlot(s).str());
    return out;
  }
  std::vector<std::string> Counts() {
    std::vector<std::string> out;
    for (int s = 1; s <= T().DeckCount; ++s) out.push_back(T().Rows[s].Count.str());
    return out;
  }
  bool HintShown() { return CellText(run_.console.video, 10, 50, 15) == "(Enter) to edit"; }
  // Tags the rows in these slots (the selection ends on the last of them).
  void Tag(std::initializer_list<int> slots) {
    for (int s : slots) {
      V().CurrentSlot = s;
      Run(kKeySpace);
      V().CurrentSlot = s;
    }
  }

  AppFolder folder_;
  HeadlessRun run_;
};

TEST_F(AnswersTest, EscAtTheTaggedDeleteQuestionDeletesNothing) {
  Start();
  Fill();
  Tag({2, 5});
  V().DeckModified = false;
  std::vector<std::string> before = Names();
  Dev().Key(kKeyEsc);
  Run(kKeyDel);
  EXPECT_EQ(Names(), before);
  EXPECT_FALSE(V().DeckModified);
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(Dev().ScriptEmpty());
}

TEST_F(AnswersTest, TaggedDeleteKeepsTheOtherRowsInOrder) {
  Start();
  Fill();
  std::vector<std::string> names = Names();
  Tag({1, 4, 5, 8});
  Dev().Key('y');
  Run(kKeyDel);
  EXPECT_EQ(Names(), (std::vector<std::string>{names[1], names[2], names[5], names[6]}));
  EXPECT_TRUE(V().DeckModified);
  EXPECT_TRUE(HintShown());
}

TEST_F(AnswersTest, EscAtTheQuitQuestionDoesNotQuit) {
  Start();
  Fill();
  Dev().Key(kKeyEsc);
  Run(AltKey('q'));
  EXPECT_FALSE(W().quit);
  EXPECT_EQ(T().DeckCount, 8);
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(Dev().ScriptEmpty());
}

TEST_F(AnswersTest, QuittingAnEmptyButModifiedDeckAsksNothing) {
  Start();
  Fill();
  Run(AltKey('o'));  // every row tagged
  Run(kKeyDown);
  Dev().Key('y');
  Run(kKeyDel);
  ASSERT_EQ(T().DeckCount, 0);
  ASSERT_TRUE(V().DeckModified);
  Run(AltKey('q'));  // the script is empty: a question would find no answer
  EXPECT_TRUE(W().quit);
}

TEST_F(AnswersTest, EscAtTheF5QuestionChangesNothingAndTheHintReturns) {
  Start();
  Run('3');  // the count new cards get
  Fill();
  V().DeckModified = false;
  Dev().Key(kKeyEsc);
  Run(kKeyF5);
  EXPECT_EQ(T().DeckCount, 8);
  EXPECT_EQ(Counts(), std::vector<std::string>(8, "3"));
  EXPECT_FALSE(V().DeckModified);
  EXPECT_TRUE(HintShown()) << RowText(run_.console.video, 50);
}

TEST_F(AnswersTest, F5AppendCapsTheCountsAtNinetyNine) {
  Start();
  Run('9');
  Fill();
  for (int i = 0; i < 11; ++i) {  // 9 + 11 * 9 = 108 copies: 99 stay
    Dev().Key('y');
    Run(kKeyF5);
  }
  EXPECT_EQ(T().DeckCount, 8);
  EXPECT_EQ(Counts(), std::vector<std::string>(8, "99"));
}

TEST_F(AnswersTest, F5KeepsTheDatabaseCommentsUnlessOnlyTheUsersOwnAreKept) {
  for (const char* own : {"y", "n"}) {  // line 24 stored inverted: "n" keeps only the user's own
    SCOPED_TRACE(own);
    AppFolder folder;
    HeadlessRun run;
    std::array<std::string, 57> config = PlainConfig();
    config[23] = own;
    folder.WriteAll(config);
    ASSERT_TRUE(StartUp(*run.w, {}));
    StartCommandLoop(*run.w);
    RunCommand(*run.w, kKeyF5);
    std::string comments;
    for (int s = 1; s <= run.w->cards.DeckCount; ++s) comments += run.w->cards.Rows[s].Comment.str();
    if (std::string(own) == "n") EXPECT_EQ(comments, "");
    else EXPECT_EQ(comments.size(), 8u);  // M, D, M, FV, C, M, R in some order
  }
}

TEST_F(AnswersTest, ClearOnAnUnmodifiedDeckAsksNothingAndNamesItNoname) {
  Start();
  Fill();
  V().DeckModified = false;
  W().deck.name = "elves";
  Run(AltKey('c'));  // no question: the script is empty
  EXPECT_EQ(T().DeckCount, 0);
  EXPECT_EQ(W().deck.name, "noname");
  EXPECT_EQ(CellText(run_.console.video, 35, 3, 8), "noname  ");
  EXPECT_FALSE(V().DeckModified);
  EXPECT_TRUE(HintShown());

  Fill();  // modified: the question, and Yes also names it noname
  W().deck.name = "elves";
  Dev().Key('y');
  Run(AltKey('c'));
  EXPECT_EQ(T().DeckCount, 0);
  EXPECT_EQ(W().deck.name, "noname");
}

TEST_F(AnswersTest, EscUntagsAllAndMarksTheDeckModifiedOnlyWithCards) {
  Start();
  Run(kKeyEsc);  // an empty deck: nothing
  EXPECT_FALSE(V().DeckModified);
  Fill();
  Tag({3, 6});
  V().DeckModified = false;
  Run(kKeyEsc);
  for (int s = 1; s <= 8; ++s) EXPECT_FALSE(T().Rows[s].Tagged) << s;
  EXPECT_TRUE(V().DeckModified);
}

TEST_F(AnswersTest, SpaceOnTheNewCardRowChangesNothing) {
  Start();
  Fill();
  V().DeckModified = false;
  ASSERT_EQ(V().CurrentSlot, 0);
  Run(kKeySpace);
  EXPECT_EQ(V().CurrentSlot, 0);
  EXPECT_FALSE(T().NewCardRow().Tagged);
  EXPECT_FALSE(V().DeckModified);
  for (int s = 1; s <= 8; ++s) EXPECT_FALSE(T().Rows[s].Tagged) << s;
}

TEST_F(AnswersTest, WithoutTheCountLinkOnlyTheSelectedRowCounts) {
  Start([](auto& config) { config[27] = "n"; });  // line 28: the tagged count link
  Fill();
  Tag({1, 2});
  V().CurrentSlot = 1;
  Run('7');
  EXPECT_EQ(Counts(), (std::vector<std::string>{"7", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(AnswersTest, WithoutTheDeletePromptDelAsksNothing) {
  Start([](auto& config) { config[20] = "n"; });  // line 21: prompt on delete
  Fill();
  std::string second = T().NameOfSlot(2).str();
  V().CurrentSlot = 1;
  Run(kKeyDel);  // the script is empty: a question would find no answer
  EXPECT_EQ(T().DeckCount, 7);
  EXPECT_EQ(T().NameOfSlot(1).str(), second);
}

TEST_F(AnswersTest, ShiftTabSwitchesTheStatisticsBasisOnlyInTheStatisticsModes) {
  Start();
  for (char mode : {'?', '#', '%', '$', 'T'}) {
    SCOPED_TRACE(mode);
    Run(static_cast<KeyCode>(mode == 'T' ? 't' : mode));
    ASSERT_EQ(V().PanelMode, mode);
    bool before = W().settings.StatsByCost;
    Run(kKeyShiftTab);
    EXPECT_EQ(W().settings.StatsByCost, mode == '#' || mode == '%' ? !before : before);
  }
}

// A count or comment change re-sorts when it is a sort key; the selection
// follows its card to where it went.
TEST_F(AnswersTest, CountAndCommentChangesResortWhenTheyAreSortKeys) {
  struct Case {
    const char* what;
    uint8_t key;
    std::vector<KeyCode> change;  // the keys on the first row
  } cases[] = {
      {"count", kSortCount, {'9'}},
      {"comment", kSortComment, {kKeyRight, 'Z', kKeyEnter}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AppFolder folder;
    HeadlessRun run;
    folder.WriteAll();
    ASSERT_TRUE(StartUp(*run.w, {}));
    run.w->settings.SortKeys = {k.key, 0, 0};
    StartCommandLoop(*run.w);
    RunCommand(*run.w, kKeyF5);
    RunCommand(*run.w, kKeyDown);
    std::string first = run.w->cards.NameOfSlot(1).str();
    for (size_t i = 0; i + 1 < k.change.size(); ++i) run.dev.Key(k.change[i + 1]);
    RunCommand(*run.w, k.change[0]);
    if (k.key == kSortComment) RunCommand(*run.w, kKeyEnter);  // the edit takes the rest
    EXPECT_EQ(run.w->cards.NameOfSlot(8).str(), first) << "no re-sort";
    EXPECT_EQ(run.w->view.CurrentSlot, 8) << "the selection stayed behind";
  }
}

// After F1 and the hidden gag the panel button shows the mode the panel is in.
TEST_F(AnswersTest, TheRebuiltMainScreenLightsThePanelMode) {
  Start();
  Run(kKeyTab);
  ASSERT_EQ(V().PanelMode, '#');
  auto lit = [&](int col) { return AttrAt(run_.console.video, col, 47) == 0x79; };
  Dev().Key(kKeyEsc);
  Run(kKeyF1);
  EXPECT_TRUE(lit(5)) << "the # label";
  EXPECT_FALSE(lit(3)) << "the ? label";
  Dev().Key(kKeyEnter);
  for (int i = 0; i < 4; ++i) Dev().Key('k');
  Run(227);
  EXPECT_TRUE(lit(5));
  EXPECT_FALSE(lit(3));
}

// The colour lists at start-up: the character entries of "typecolr.lst"
// colour rarities; "cmntcolr.lst" is read only when comments are coloured.
TEST(ColourListsAtStartUp, TypeCharactersColourRaritiesAndTheCommentListFollowsItsOption) {
  for (const char* colourComments : {"y", "n"}) {
    SCOPED_TRACE(colourComments);
    AppFolder folder;
    std::array<std::string, 57> config = PlainConfig();
    config[24] = colourComments;  // line 25
    folder.WriteAll(config);
    folder.Write("typecolr.lst", "q@13\r\nins@11\r\nsum@14\r\n");
    folder.Write("cmntcolr.lst", "M@10\r\ncombo@12\r\n");
    HeadlessRun run;
    ASSERT_TRUE(StartUp(*run.w, {}));
    const Settings& s = run.w->settings;
    EXPECT_EQ(s.RarityMap['q'], 13);
    EXPECT_EQ(s.TextMap['q'], s.TextColour);
    EXPECT_EQ(s.Types.Count, 2);
    bool on = std::string(colourComments) == "y";
    EXPECT_EQ(s.CommentMap['M'], on ? 10 : s.CommentColour);
    bool keyword = false;
    for (int i = 0; i < s.Keywords.Count; ++i) keyword |= s.Keywords.Entries[static_cast<size_t>(i)].Text.view() == "combo";
    EXPECT_EQ(keyword, on);
  }
}

}  // namespace
}  // namespace cv
