// The commands of the loop's key map, each run as one pass on the headless console.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/command_loop.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "platform/program.h"
#include "tests/app/app_fixture.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::HeadlessRun;
using testing::RunKeys;

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteAll();
    ASSERT_TRUE(StartUp(W(), {}));
    StartCommandLoop(W());
  }
  Workspace& W() { return *run_.w; }
  CardTable& T() { return run_.w->cards; }
  ViewState& V() { return run_.w->view; }
  void Run(KeyCode key) { RunCommand(W(), key); }
  // Fills the empty deck with every database card (F5 without a question).
  void FillDeck() {
    Run(kKeyF5);
    ASSERT_EQ(T().DeckCount, 8);
  }
  std::string Status() { return RowText(run_.console.video, 50); }
  std::string CountOf(int slot) { return T().Rows[slot].Count.str(); }

  AppFolder folder_;
  HeadlessRun run_;
};

TEST_F(CommandTest, F5FillsTheDeckWithTheNewCardCount) {
  Run('4');  // on the NEW CARD... row: the count new cards get
  EXPECT_EQ(T().NewCardRow().Count.str(), "4");
  EXPECT_FALSE(V().DeckModified);
  FillDeck();
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(CountOf(s), "4");
  EXPECT_TRUE(V().DeckModified);
  EXPECT_EQ(CellText(run_.console.video, 3, 50, 4), "  32");  // the counter: 8 cards of 4
}

TEST_F(CommandTest, F5AppendAddsCountsAndReplaceStartsAfresh) {
  Run('1');
  FillDeck();
  run_.dev.Key('y');  // append: every card is there, the counts add up
  Run(kKeyF5);
  EXPECT_EQ(T().DeckCount, 8);
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(CountOf(s), "2");
  run_.dev.Key('n');  // replace
  Run(kKeyF5);
  EXPECT_EQ(T().DeckCount, 8);
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(CountOf(s), "1");
  run_.dev.Key(kKeyEsc);  // Esc ends the command
  Run(kKeyF5);
  EXPECT_EQ(T().DeckCount, 8);
}

TEST_F(CommandTest, CountsStayWithinZeroAndNinetyNine) {
  FillDeck();
  Run(kKeyDown);
  ASSERT_EQ(V().CurrentSlot, 1);
  Run('9');
  for (int i = 0; i < 95; ++i) Run('+');
  EXPECT_EQ(CountOf(1), "99");
  Run('=');
  EXPECT_EQ(CountOf(1), "99");
  Run('0');
  EXPECT_EQ(CountOf(1), "0");
  Run('-');
  EXPECT_EQ(CountOf(1), "0");
}

TEST_F(CommandTest, LinkedCountsChangeEveryTaggedRow) {
  FillDeck();
  Run(kKeyDown);
  Run(kKeySpace);  // tags slot 1, moves to 2
  Run(kKeySpace);  // tags slot 2, moves to 3
  Run(kKeyUp);
  Run('7');
  EXPECT_EQ(CountOf(1), "7");
  EXPECT_EQ(CountOf(2), "7");
  EXPECT_EQ(CountOf(3), "0");
}

TEST_F(CommandTest, DecliningTheDeleteQuestionKeepsTheDeck) {
  FillDeck();
  V().DeckModified = false;
  Run(kKeyDown);
  std::string name = T().NameOfSlot(1).str();
  run_.dev.Key('n');
  Run(kKeyDel);
  EXPECT_EQ(T().DeckCount, 8);
  EXPECT_FALSE(V().DeckModified);
  run_.dev.Key(kKeyEnter);
  Run(kKeyDel);
  EXPECT_EQ(T().DeckCount, 7);
  EXPECT_EQ(FindInDeck(T(), T().DeckCount, name, 0), 0);
  EXPECT_TRUE(V().DeckModified);
}

TEST_F(CommandTest, DeleteTaggedAnsweredNoDeletesOnlyTheCurrentRow) {
  FillDeck();
  Run(kKeyDown);
  Run(kKeySpace);
  Run(kKeySpace);
  Run(kKeyUp);  // slot 2, tagged
  ASSERT_EQ(V().CurrentSlot, 2);
  std::string first = T().NameOfSlot(2).str();
  run_.dev.Keys({'n', kKeyEnter});  // not all tagged; yes to this card
  Run(kKeyDel);
  EXPECT_EQ(T().DeckCount, 7);
  EXPECT_EQ(FindInDeck(T(), 7, first, 0), 0);
  Run(kKeyUp);  // slot 1, the other tagged row
  run_.dev.Key('y');  // all tagged rows go
  Run(kKeyDel);
  EXPECT_EQ(T().DeckCount, 6);
  for (int s = 1; s <= 6; ++s) EXPECT_FALSE(T().Rows[s].Tagged);
}

TEST_F(CommandTest, DeletingTheSelectedLastCardSelectsTheNewLast) {
  FillDeck();
  Run(kKeyEnd);
  ASSERT_EQ(V().CurrentSlot, 8);
  run_.dev.Key(kKeyEnter);
  Run(kKeyDel);
  EXPECT_EQ(T().DeckCount, 7);
  EXPECT_EQ(V().CurrentSlot, 7);
}

TEST_F(CommandTest, TextKeysActOnlyInCardTextMode) {
  Run('x');
  EXPECT_EQ(V().TextBoxLine, 1);
  Run('T');
  EXPECT_EQ(V().PanelMode, 'T');
  Run('x');
  EXPECT_EQ(V().TextBoxLine, 9);
  Run('a');
  EXPECT_EQ(V().TextBoxLine, 8);
  Run('s');
  EXPECT_EQ(V().TextBoxLine, 1);
}

TEST_F(CommandTest, TabCyclesThePanelModes) {
  std::string seen;
  for (int i = 0; i < 6; ++i) {
    Run(kKeyTab);
    seen += V().PanelMode;
  }
  EXPECT_EQ(seen, "#%$T?#");
}

TEST_F(CommandTest, ClearAsksOnlyForAModifiedDeck) {
  FillDeck();
  run_.dev.Key('n');
  Run(AltKey('c'));
  EXPECT_EQ(T().DeckCount, 8);
  run_.dev.Key('y');
  Run(AltKey('c'));
  EXPECT_EQ(T().DeckCount, 0);
  EXPECT_FALSE(V().DeckModified);
  EXPECT_EQ(W().deck.name, "noname");
}

TEST_F(CommandTest, EmptyDeckCommandsSayNoCards) {
  Run(AltKey('c'));
  EXPECT_EQ(run_.dev.NowMs() >= 2000, true);  // the notice waits 2000 ms
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
}

TEST_F(CommandTest, CommentEntryOnADeckRow) {
  FillDeck();
  Run(kKeyDown);
  Run(kKeyRight);
  run_.dev.Type("Nice");
  run_.dev.Key(kKeyEnter);
  V().DeckModified = false;
  Run(kKeyEnter);
  EXPECT_EQ(T().Rows[1].Comment.view().substr(0, 4), "Nice");
  EXPECT_TRUE(V().DeckModified);
}

TEST_F(CommandTest, HiddenGagChangesNothing) {
  FillDeck();
  V().DeckModified = false;
  const CardTable& t = T();
  std::vector<std::string> before;
  for (int s = 1; s <= t.DeckCount; ++s) before.push_back(t.NameOfSlot(s).str() + t.Rows[s].Count.str());
  run_.dev.Key(kKeyEnter);  // the password prompt takes Enter at once
  for (int i = 0; i < 4; ++i) run_.dev.Key('k');  // one key ends each line's colour bars
  Run(227);
  EXPECT_FALSE(V().DeckModified);
  EXPECT_TRUE(run_.dev.ScriptEmpty());
  std::vector<std::string> after;
  for (int s = 1; s <= t.DeckCount; ++s) after.push_back(t.NameOfSlot(s).str() + t.Rows[s].Count.str());
  EXPECT_EQ(before, after);
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
  EXPECT_EQ(CharAt(run_.console.video, 3, 5), 'N');  // the main screen is back
}

TEST_F(CommandTest, HiddenGagEchoesRightBehindThePrompt) {
  std::string echo;
  run_.dev.onPresent = [&echo](const VideoState& v) {
    if (CellText(v, 10, 50, 15) == "Enter password:") echo = CellText(v, 24, 50, 4);
  };
  run_.dev.Keys({'a', 'b', kKeyEnter});
  for (int i = 0; i < 4; ++i) run_.dev.Key('k');
  Run(227);
  EXPECT_EQ(echo, ":\xFE\xFE ");  // two keys, each a "■" in the next cell
}

TEST_F(CommandTest, F6CyclesTheBarColour) {
  uint8_t start = V().BarColour;
  for (int i = 0; i < 8; ++i) Run(kKeyF6);
  EXPECT_EQ(V().BarColour, start);
  Run(kKeyF6);
  EXPECT_EQ(V().BarColour, (start + 1) % 8);
}

TEST_F(CommandTest, AltTSwitchesThePrintTarget) {
  EXPECT_EQ(CellText(run_.console.video, 66, 3, 3), "txt");
  Run(AltKey('t'));
  EXPECT_EQ(CellText(run_.console.video, 66, 3, 3), "lpt");
}

TEST_F(CommandTest, KeysWithoutACommandDoNothing) {
  FillDeck();
  V().DeckModified = false;
  for (KeyCode k : {KeyCode{'m'}, KeyCode{'A'}, KeyCode{'S'}, KeyCode{'X'}, AltKey('w')}) Run(k);
  EXPECT_FALSE(V().DeckModified);
  EXPECT_EQ(T().DeckCount, 8);
}

}  // namespace
}  // namespace cv

namespace cv {
namespace {

// Cards "Card 01" to "Card 40": more than the grid shows at once.
std::vector<CardRecord> FortyCards() {
  std::vector<CardRecord> cards;
  for (int i = 1; i <= 40; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Card %02d", i);
    cards.push_back(testing::Card(name, 10, "Summon", "G"));
  }
  return cards;
}

// Ins in a deck scrolled to its end brings the grid back to its top and
// edits the NEW CARD... row there, on the first grid line.
TEST(CommandLoopKeys, InsEditsTheNewCardRowOnScreen) {
  AppFolder folder;
  folder.WriteConfig(testing::PlainConfig());
  folder.WriteColourLists();
  folder.WriteDatabase(FortyCards());
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {}));
  RunKeys(run, {kKeyF5, kKeyEnd, kKeyIns, 'Z', 'q', 'x'});
  ASSERT_EQ(run.w->view.CurrentSlot, 0);
  EXPECT_EQ(CellText(run.console.video, 3, 7, 3), "Zqx");
  EXPECT_EQ(CellText(run.console.video, 3, 8, 7), "Card 01");
  EXPECT_EQ(RowText(run.console.video, 34).find("Zqx"), std::string::npos);
}

// F5 fills the deck and leaves the selection bar's colour alone, whatever
// the answer to its question.
TEST(CommandLoopKeys, F5KeepsTheBarColour) {
  const std::vector<std::vector<KeyCode>> cases = {
      {kKeyF5}, {kKeyF5, kKeyF5, 'y'}, {kKeyF5, kKeyF5, 'n'}, {kKeyF5, kKeyF5, kKeyEsc}};
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys.size());
    AppFolder folder;
    folder.WriteAll();
    HeadlessRun run;
    ASSERT_TRUE(StartUp(*run.w, {}));
    RunKeys(run, {});
    const uint8_t bar = run.w->view.BarColour;
    const uint8_t shown = AttrAt(run.console.video, 10, 7);
    RunKeys(run, keys);
    EXPECT_EQ(run.w->cards.DeckCount, 8);
    EXPECT_EQ(run.w->view.BarColour, bar);
    EXPECT_EQ(AttrAt(run.console.video, 10, 7), shown);
  }
}

// The whole loop driven by the mouse: clicks select rows, press buttons and
// change counts, as the keyboard would.
TEST(CommandLoopMouse, ClicksDoWhatTheKeysDo) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {}));
  Workspace& w = *run.w;
  HeadlessDevice& dev = run.dev;
  dev.Key(kKeyF5);
  dev.Click(10, 10);        // grid row 10 shows slot 3: selects it
  dev.Click(43, 10);        // "#" cell of the selected row: one copy more
  dev.Click(43, 10, false); // right button there: one less
  dev.Click(43, 10);
  dev.Click(20, 40, false); // right button outside the grid does nothing
  dev.Click(5, 47);         // the panel-mode button: Tab
  dev.Click(5, 3);          // QUIT: the deck is modified, so it asks
  dev.Key('n');
  dev.Key(AltKey('q'));
  dev.Key('y');
  CommandLoop(w);
  EXPECT_TRUE(w.quit);
  EXPECT_EQ(w.view.CurrentSlot, 3);
  EXPECT_EQ(w.cards.Rows[3].Count.str(), "1");
  EXPECT_EQ(w.view.PanelMode, '#');
  EXPECT_TRUE(dev.ScriptEmpty());
}

// Esc at the terminal's size message, even inside an edit, ends the run
// between two commands, with the screen left and no closing quotation, when
// that loses nothing: the deck is unmodified, or empty.
TEST(CommandLoopErrors, QuitAtTheTerminalEndsTheRunWhenNothingIsLost) {
  struct Case {
    const char* name;
    std::vector<KeyCode> before;
  } cases[] = {
      {"empty deck", {kKeyEnter}},  // the comment edit of the NEW CARD row waits
      {"cleared deck", {kKeyF5, AltKey('c'), 'y', kKeyEnter}},
      {"modified but empty deck", {kKeyF5, AltKey('o'), kKeyDown, kKeyDel, 'y', kKeyEnter}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AppFolder folder;
    folder.WriteAll();
    HeadlessDevice dev;
    for (KeyCode key : k.before) dev.Key(key);
    dev.QuitAtTerminal();
    int code = RunProgramOn(dev, [](Console& c) { return CardVaultMain(c, {}); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(dev.inProgramMode);
    EXPECT_EQ(dev.quitsRefused, 0);
    const std::string lastStartLine = "Read LST color settings...\n";
    ASSERT_GE(dev.consoleText.size(), lastStartLine.size());
    EXPECT_EQ(dev.consoleText.substr(dev.consoleText.size() - lastStartLine.size()), lastStartLine)
        << "nothing after the start-up lines";
    EXPECT_TRUE(dev.ScriptEmpty());
  }
}

// With unsaved changes Esc there ends nothing: the program goes on once the
// window is larger, and ends only through its own quit question.
TEST(CommandLoopErrors, QuitAtTheTerminalKeepsAModifiedDeck) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessDevice dev;
  dev.Key(kKeyF5);
  dev.Key(kKeyEnter);  // inside the comment edit of the NEW CARD row
  dev.QuitAtTerminal();
  dev.Key(kKeyEsc);
  dev.Keys({AltKey('q'), 'y'});
  int code = RunProgramOn(dev, [](Console& c) { return CardVaultMain(c, {}); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dev.quitsRefused, 1);
  EXPECT_TRUE(dev.ScriptEmpty());
  EXPECT_GT(dev.consoleText.size(), dev.consoleText.rfind("Read LST color settings...\n") + 27)
      << "the closing quotation follows a confirmed quit";
}

// A database that shrinks under the running program is the run-time I/O
// error report: the program ends with its number, the screen left.
TEST(CommandLoopErrors, VanishedDatabaseEndsWithTheErrorReport) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessDevice dev;
  dev.Key(kKeyF5);
  bool truncated = false;
  dev.onPresent = [&](const VideoState& v) {
    // Once the main screen is up, the database loses its records.
    if (!truncated && v.programMode && CharAt(v, 3, 5) == 'N') {
      std::filesystem::resize_file(folder.Path("cardvlt.cvx"), 0);
      truncated = true;
    }
  };
  int code = RunProgramOn(dev, [](Console& c) { return CardVaultMain(c, {}); });
  EXPECT_TRUE(truncated);
  EXPECT_EQ(code, 100);
  EXPECT_FALSE(dev.inProgramMode);
}

}  // namespace
}  // namespace cv
