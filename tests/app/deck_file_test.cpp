// Deck files on the headless console: loading in the three modes, saving
// with the notes, the LOAD, SAVE and FILE commands, the selector, the deck of
// the command line, and a save stopped part-way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_loop.h"
#include "app/startup.h"
#include "files/deck_commands.h"
#include "files/deck_file.h"
#include "files/deck_file_selector.h"
#include "platform/headless.h"
#include "platform/io_error.h"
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

class DeckFileTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> args = {}, std::array<std::string, 57> config = testing::PlainConfig(),
             const std::vector<CardRecord>& cards = testing::SampleCards()) {
    config_ = config;
    folder_.WriteAll(config);
    folder_.WriteDatabase(cards);
    ASSERT_TRUE(StartUp(W(), args));
    StartCommandLoop(W());
  }
  Workspace& W() { return *run_.w; }
  CardTable& T() { return run_.w->cards; }
  ViewState& V() { return run_.w->view; }
  void Run(KeyCode key) { RunCommand(W(), key); }
  bool Load(const std::string& text, LoadMode mode, const std::string& name = "deck.tek") {
    folder_.Write(name, text);
    return LoadDeck(run_.console, W().status, W().settings, T(), W().database, folder_.Path(name), mode);
  }
  int SlotOf(std::string_view name) { return FindInDeck(T(), T().DeckCount, name, 0); }
  std::string Row(int s) {
    const DeckRow& r = T().Rows[s];
    return T().NameOfSlot(s).str() + "|" + r.Count.str() + "|" + r.Comment.str() + (r.Tagged ? "|*" : "");
  }
  std::string Status() { return RowText(run_.console.video, 50); }

  std::array<std::string, 57> config_;
  AppFolder folder_;
  HeadlessRun run_;
};

TEST_F(DeckFileTest, ReplaceReadsEveryLineByTheGrammar) {
  Start();
  ASSERT_TRUE(Load("//notes first\r\n"
                   "my CardVault deck // the header may say more\r\n"
                   "   \r\n"  // spaces only: empty words, the first card
                   "mast zom b| 5|  neato|*\r\n"
                   "serra, 3, own\r\n"
                   "no such card| 4\r\n"
                   "//a note line only\r\n"
                   "bolt|100|\r\n"
                   "Lightning Bolt| 2| |*\r\n"
                   "sol ring\n",  // a lone LF ends a line too
                   LoadMode::Replace));
  ASSERT_EQ(T().DeckCount, 6);
  EXPECT_EQ(Row(1), "Llanowar Elves|0|M");
  EXPECT_EQ(Row(2), "Zombie Master|5| neato|*");
  EXPECT_EQ(Row(3), "Serra Angel|3|own");
  EXPECT_EQ(Row(4), "Lightning Bolt|10|D");  // no comment: the database's default
  EXPECT_EQ(Row(5), "Lightning Bolt|2| |*");  // the same card again: a second row
  EXPECT_EQ(Row(6), "Sol Ring|0|M");
  // A line of spaces before the header is the header: the file has none.
  EXPECT_FALSE(Load("   \r\nCARDVAULT\r\nSol Ring| 1\r\n", LoadMode::Replace, "spaces.tek"));
}

TEST_F(DeckFileTest, CommentOptionAndFastLoad) {
  auto config = testing::PlainConfig();
  config[22] = "n";  // just your comments on load
  config[25] = "y";  // FAST LOAD
  Start({}, config);
  ASSERT_TRUE(Load("CARDVAULT\r\nSERRA ANGEL| 1\r\nSerra Angel | 2\r\nmast z| 3\r\n   \r\nSol Ring| 4| x\r\n",
                   LoadMode::Replace));
  ASSERT_EQ(T().DeckCount, 2);
  EXPECT_EQ(Row(1), "Serra Angel|1|");  // letter case does not matter, an extra space does
  EXPECT_EQ(Row(2), "Sol Ring|4|x");
}

// A saved deck loads the cards it names, with FAST LOAD off as well: the
// exact name before the word match, accents and ligatures folded.
TEST_F(DeckFileTest, ALineLoadsTheCardOfItsExactName) {
  const std::string deck =
      "CARDVAULT\r\nKar Bel| 4|\r\nifh bif|||\r\nAether Adept| 1\r\nJunun| 2\r\nbel kar| 3\r\n";
  for (const char* fast : {"n", "y"}) {
    auto config = testing::PlainConfig();
    config[25] = fast;
    Start({}, config, testing::NameMatchCards());
    ASSERT_TRUE(Load(deck, LoadMode::Replace)) << fast;
    std::vector<std::string> rows;
    for (int s = 1; s <= T().DeckCount; ++s) rows.push_back(Row(s));
    if (*fast == 'n') {
      EXPECT_EQ(rows, (std::vector<std::string>{"Kar Bel|4|", "Ifh-B\xa1" "ff Efreet|0||*", "\x92ther Adept|1|",
                                                "Jun\xa3n Efreet|2|", "Belkar|3|"}));
    } else {  // whole names only
      EXPECT_EQ(rows, (std::vector<std::string>{"Kar Bel|4|", "\x92ther Adept|1|"}));
    }
  }
}

TEST_F(DeckFileTest, AppendAndSubtractWorkOnTheFirstRowOfACard) {
  Start();
  ASSERT_TRUE(Load("CARDVAULT\r\nSerra Angel| 4| a\r\nSol Ring| 1\r\nSol Ring| 1\r\n", LoadMode::Replace));
  ASSERT_EQ(T().DeckCount, 3);
  ASSERT_TRUE(Load("CARDVAULT\r\nserra| 97|x|*\r\nmast z| 2\r\nsol r| 1\r\n", LoadMode::Append, "more.tek"));
  ASSERT_EQ(T().DeckCount, 4);
  EXPECT_EQ(Row(1), "Serra Angel|99|a|*");  // 4 + 97 stops at 99; the line's mark tags the row
  EXPECT_EQ(Row(2), "Sol Ring|2|M");
  EXPECT_EQ(Row(3), "Sol Ring|1|M");
  EXPECT_EQ(Row(4), "Zombie Master|2|R");
  ASSERT_TRUE(Load("CARDVAULT\r\nSerra Angel| 9\r\nzombie| 5\r\nforest| 3\r\n", LoadMode::Subtract, "less.tek"));
  ASSERT_EQ(T().DeckCount, 4);  // Forest is not in the deck: nothing
  EXPECT_EQ(Row(1), "Serra Angel|90|a|*");  // an existing tag stays
  EXPECT_EQ(Row(4), "Zombie Master|0|R");  // never below 0; the row stays
}

TEST_F(DeckFileTest, AFileWithoutTheHeaderLoadsNothing) {
  Start();
  ASSERT_TRUE(Load("CARDVAULT\r\nSerra Angel| 4\r\n", LoadMode::Replace));
  ASSERT_EQ(T().DeckCount, 1);
  std::vector<std::string> shown;
  run_.dev.onPresent = [&](const VideoState& v) { shown.push_back(RowText(v, 50)); };
  EXPECT_FALSE(Load("//CARDVAULT\r\nSerra Angel| 4\r\n", LoadMode::Replace));  // only behind "//"
  EXPECT_EQ(T().DeckCount, 0);
  bool notice = false;
  for (const std::string& s : shown) notice |= s.find("File missing CARDVAULT header...") != std::string::npos;
  EXPECT_TRUE(notice);
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
}

// A deck of more rows than the classic tables held (second rows of one card,
// each paid for with a row) loads whole, without a notice.
TEST_F(DeckFileTest, ADeckBeyondTheClassicTableSizeLoadsWhole) {
  Start();
  std::vector<std::string> shown;
  run_.dev.onPresent = [&](const VideoState& v) { shown.push_back(RowText(v, 50)); };
  auto noticeShown = [&] {
    bool notice = false;
    for (const std::string& s : shown) notice |= s.find("Card table full") != std::string::npos;
    shown.clear();
    return notice;
  };
  std::string deck = "CARDVAULT\r\n";
  for (int i = 0; i < 10; ++i) deck += "Sol Ring| 1\r\n";
  ASSERT_TRUE(Load(deck, LoadMode::Replace));
  EXPECT_EQ(T().DeckCount, 10);
  EXPECT_FALSE(noticeShown()) << "everything fitted";
  for (int i = 0; i < 4100; ++i) deck += "Sol Ring| 1\r\n";
  ASSERT_TRUE(Load(deck, LoadMode::Replace));
  EXPECT_EQ(T().DeckCount, 4110);
  EXPECT_FALSE(noticeShown());
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
}

// A key typed while the load runs is seen at the next look, after the line
// being read: Esc stops there, any other key is read and dropped.
TEST_F(DeckFileTest, EscStopsTheLoadAfterTheCurrentLine) {
  const std::string deck = "CARDVAULT\r\nSerra Angel| 1\r\nSol Ring| 1\r\nForest| 1\r\nZombie Master| 1\r\n";
  const struct {
    KeyCode key;
    int rows;
  } cases[] = {{kKeyEsc, 1}, {'x', 4}};
  for (const auto& k : cases) {
    Start();
    run_.dev.AdvanceClock(HeadlessDevice::kPollPatienceMs);
    run_.dev.Key(k.key);
    ASSERT_TRUE(Load(deck, LoadMode::Replace));
    EXPECT_EQ(T().DeckCount, k.rows) << k.key;
    EXPECT_TRUE(run_.dev.ScriptEmpty()) << "the key was read: " << k.key;
  }
}

// A load stopped with Esc holds part of its file: the deck loses the file's
// name, so that the next save cannot write the part over the whole file.
TEST_F(DeckFileTest, ALoadStoppedWithEscLeavesItsFileWhole) {
  const std::string deck = "CARDVAULT\r\nSerra Angel| 1\r\nSol Ring| 1\r\nForest| 1\r\nZombie Master| 1\r\n";
  Start();
  folder_.Write("big.tek", deck);
  std::vector<std::string> shown;
  // Enter picks the file; the load then sees Esc after its first line.
  run_.dev.onPresent = [&](const VideoState& v) {
    shown.push_back(RowText(v, 50));
    if (shown.back().find("Loading") != std::string::npos) run_.dev.AdvanceClock(HeadlessDevice::kPollPatienceMs);
  };
  run_.dev.Keys({kKeyEnter, kKeyEsc});
  Run(AltKey('l'));
  ASSERT_TRUE(run_.dev.ScriptEmpty());
  EXPECT_EQ(T().DeckCount, 1);
  EXPECT_EQ(W().deck.name, "noname");
  EXPECT_TRUE(V().DeckModified);
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& r) { return r.find("Load stopped: the deck is now \"noname\"") != std::string::npos; }),
            shown.end());
  run_.dev.onPresent = nullptr;
  Run(AltKey('s'));
  EXPECT_EQ(ReadAll(folder_.Path("big.tek")), deck);
  EXPECT_NE(ReadAll(folder_.Path("noname.tek")).find("CARDVAULT\r\nSerra Angel| 1"), std::string::npos);
}

TEST_F(DeckFileTest, SaveAndLoadGiveTheSameRows) {
  Start();
  ASSERT_TRUE(Load("CARDVAULT\r\nSerra Angel| 4| first\r\nSol Ring| 99| |*\r\nSol Ring| 0| \r\n"
                   "Zombie Master| 12| 0123456789|*\r\nForest| 1|  lead\r\n",
                   LoadMode::Replace));
  ASSERT_EQ(T().DeckCount, 5);
  T().Rows[3].Comment = "";  // a row without any comment
  std::vector<std::string> before;
  for (int s = 1; s <= 5; ++s) before.push_back(Row(s));
  SaveDeck(W().settings, T(), folder_.Path("round.tek"));
  W().settings.DefaultCommentsOnLoad = false;  // else the empty comment comes back as the default
  ASSERT_TRUE(LoadDeck(run_.console, W().status, W().settings, T(), W().database, folder_.Path("round.tek"),
                       LoadMode::Replace));
  ASSERT_EQ(T().DeckCount, 5);
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(Row(s), before[static_cast<size_t>(s - 1)]);
  EXPECT_NE(ReadAll(folder_.Path("round.tek")).find("\r\nCARDVAULT\r\nSerra Angel| 4| first\r\nSol Ring| 99|  |*\r\n"),
            std::string::npos);
}

TEST_F(DeckFileTest, SaveKeepsEveryNoteLineOrWritesTheDefaultBlock) {
  Start();
  ASSERT_TRUE(Load("CARDVAULT\r\nSerra Angel| 4\r\n", LoadMode::Replace));
  // Every note line is kept as it stood, those past the editor's 45 and
  // those wider than its 80 characters alike.
  const std::string wide(100, 'w');
  std::string old;
  for (int i = 1; i <= 50; ++i)
    old += i == 3 ? "no note here\r\n" : i == 10 || i == 48 ? "//" + wide + "\r\n" : "//n" + std::to_string(i) + "\r\n";
  old += "CARDVAULT\r\nForest| 1 //late note\r\n";
  folder_.Write("notes.tek", old);
  SaveDeck(W().settings, T(), folder_.Path("notes.tek"));
  std::string want;
  for (int i = 1; i <= 50; ++i)
    if (i != 3) want += i == 10 || i == 48 ? "//" + wide + "\r\n" : "//n" + std::to_string(i) + "\r\n";
  want += "//late note\r\nCARDVAULT\r\nSerra Angel| 4| FV\r\n";
  EXPECT_EQ(ReadAll(folder_.Path("notes.tek")), want);

  // Only empty notes: one "//" stays.
  folder_.Write("empty.tek", "//\r\n//\r\nCARDVAULT\r\n");
  SaveDeck(W().settings, T(), folder_.Path("empty.tek"));
  EXPECT_EQ(ReadAll(folder_.Path("empty.tek")), "//\r\nCARDVAULT\r\nSerra Angel| 4| FV\r\n");

  // A new file: the default block when the option is on, nothing when it is off.
  SaveDeck(W().settings, T(), folder_.Path("new.tek"));
  std::string fresh = ReadAll(folder_.Path("new.tek"));
  EXPECT_EQ(fresh.substr(0, 80), std::string(78, '/') + "\r\n");
  EXPECT_NE(fresh.find("\r\n//              mast zom b| 5|  neato|*\r\n"), std::string::npos);
  EXPECT_NE(fresh.find("line\r\n" + std::string(78, '/') + "\r\nCARDVAULT\r\nSerra"), std::string::npos);
  W().settings.DefaultNotesOnSave = false;
  SaveDeck(W().settings, T(), folder_.Path("bare.tek"));
  EXPECT_EQ(ReadAll(folder_.Path("bare.tek")), "CARDVAULT\r\nSerra Angel| 4| FV\r\n");
}

TEST_F(DeckFileTest, SaveCommandQuestionsAndMessages) {
  Start();
  std::vector<std::string> shown;
  run_.dev.onPresent = [&](const VideoState& v) { shown.push_back(RowText(v, 50)); };
  auto sawText = [&](std::string_view text) {
    for (const std::string& s : shown)
      if (s.find(text) != std::string::npos) return true;
    return false;
  };
  Run(AltKey('s'));  // an empty deck is not saved
  EXPECT_TRUE(sawText("No cards, adjust the # values or add more..."));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("noname.tek")));

  Run(kKeyF5);
  ASSERT_TRUE(V().DeckModified);
  Run(AltKey('s'));
  EXPECT_TRUE(sawText("Saving \".tek\" deck to disk..."));
  EXPECT_TRUE(std::filesystem::exists(folder_.Path("noname.tek")));
  EXPECT_FALSE(V().DeckModified);

  const std::string saved = ReadAll(folder_.Path("noname.tek"));
  Run('5');  // the NEW CARD... row: the deck stays as saved
  Run(kKeyDown);
  Run('7');
  shown.clear();
  run_.dev.At(run_.dev.NowMs() + 100);  // the answer comes later: the question is on the screen
  run_.dev.Key('n');  // not saved over the file
  Run(AltKey('s'));
  EXPECT_TRUE(sawText("\".tek\" file exists: save anyway? (Enter) accept"));
  EXPECT_EQ(ReadAll(folder_.Path("noname.tek")), saved);
  EXPECT_TRUE(V().DeckModified);
  run_.dev.Key(kKeyEnter);
  Run(AltKey('s'));
  EXPECT_NE(ReadAll(folder_.Path("noname.tek")), saved);
  EXPECT_FALSE(V().DeckModified);
}

TEST_F(DeckFileTest, LoadCommandPicksAFileAndAsksTheMode) {
  Start();
  folder_.Write("alpha.tek", "CARDVAULT\r\nSerra Angel| 2\r\n");
  folder_.Write("Beta.TEK", "CARDVAULT\r\nSerra Angel| 3\r\nForest| 1\r\n");
  // An empty deck loads by Replace without a question; the name follows the file.
  run_.dev.Keys({kKeyEnter});  // "Beta" sorts before "alpha"
  Run(AltKey('l'));
  EXPECT_EQ(W().deck.name, "Beta");
  EXPECT_EQ(CellText(run_.console.video, 35, 3, 8), "Beta    ");
  ASSERT_EQ(T().DeckCount, 2);
  EXPECT_FALSE(V().DeckModified);
  EXPECT_EQ(V().CurrentSlot, 0);

  // Append: the deck's name stays.
  run_.dev.Keys({kKeyDown, kKeyEnter, 'y'});
  Run(AltKey('l'));
  EXPECT_EQ(W().deck.name, "Beta");
  EXPECT_EQ(T().Rows[SlotOf("Serra Angel")].Count.view(), "5");
  EXPECT_TRUE(V().DeckModified);
  // Subtract after No to append; Esc at a question goes back to the selector.
  run_.dev.Keys({kKeyEnter, kKeyEsc, kKeyDown, kKeyEnter, 'n', 'y'});
  Run(AltKey('l'));
  EXPECT_EQ(T().Rows[SlotOf("Serra Angel")].Count.view(), "3");
  // Replace after No and No: the deck has unsaved changes, so it asks first.
  // Another key keeps the deck; Esc goes back to the selector; Enter replaces.
  std::vector<std::string> shown;
  run_.dev.onPresent = [&](const VideoState& v) { shown.push_back(RowText(v, 50)); };
  run_.dev.Keys({kKeyDown, kKeyEnter, 'n', 'n', 'x'});
  Run(AltKey('l'));
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& r) { return r.find("Load: replace the unsaved deck? (Enter) accept") != std::string::npos; }),
            shown.end());
  EXPECT_EQ(W().deck.name, "Beta");
  EXPECT_EQ(T().DeckCount, 2);
  EXPECT_TRUE(V().DeckModified);
  run_.dev.Keys({kKeyDown, kKeyEnter, 'n', 'n', kKeyEsc, kKeyEsc});
  Run(AltKey('l'));
  EXPECT_EQ(W().deck.name, "Beta");
  EXPECT_EQ(T().DeckCount, 2);
  EXPECT_TRUE(run_.dev.ScriptEmpty());
  run_.dev.Keys({kKeyDown, kKeyEnter, 'n', 'n', kKeyEnter});
  Run(AltKey('l'));
  EXPECT_EQ(W().deck.name, "alpha");
  ASSERT_EQ(T().DeckCount, 1);
  EXPECT_FALSE(V().DeckModified);
  // A deck without changes is replaced without the question.
  run_.dev.Keys({kKeyEnter, 'n', 'n'});
  Run(AltKey('l'));
  EXPECT_EQ(W().deck.name, "alpha");
  EXPECT_TRUE(run_.dev.ScriptEmpty());
  run_.dev.onPresent = nullptr;
  // Esc in the selector changes nothing, and its help text leaves the status line.
  run_.dev.Keys({kKeyEsc});
  Run(AltKey('l'));
  EXPECT_EQ(W().deck.name, "alpha");
  EXPECT_EQ(T().DeckCount, 1);
  EXPECT_NE(Status().find("(Enter) to edit, (Tab) to cycle grid"), std::string::npos) << Status();
}

TEST_F(DeckFileTest, SelectorGridKeysMouseAndDelete) {
  Start();
  for (int i = 1; i <= 66; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "deck%02d.tek", i);
    folder_.Write(name, "CARDVAULT\r\n");
  }
  folder_.Write("AVeryLongDeckName.tek", "CARDVAULT\r\nForest| 7\r\n");
  std::string name = "DECK10";  // preselected in any letter case
  VideoState grid;
  run_.dev.onPresent = [&](const VideoState& v) { grid = v; };
  run_.dev.Keys({kKeyEnter});
  ASSERT_TRUE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_EQ(name, "deck10");
  EXPECT_EQ(CellText(grid, 3, 37, 8), "averylon");  // the first 8, in lower case
  EXPECT_EQ(CellText(grid, 3, 44, 8), "deck07  ");  // column 1 ends with the 8th name
  EXPECT_EQ(CellText(grid, 12, 37, 6), "deck08");  // the 9th starts column 2
  EXPECT_EQ(CellText(grid, 66, 44, 6), "deck63");  // 64 names: the rest are not listed
  EXPECT_EQ(AttrAt(grid, 12, 39), 15);  // deck10, the 11th name: column 2, row 3
  EXPECT_EQ(AttrAt(grid, 3, 37), 7);

  struct Case {
    std::vector<KeyCode> keys;
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {{kKeyEnd}, "deck63"},
      {{kKeyRight, kKeyRight}, "deck26"},  // the same row of the next columns
      {{kKeyUp}, "deck09"},
      {{kKeyHome, kKeyUp}, "AVeryLongDeckName"},     // nothing above the first cell
      {{kKeyHome, kKeyLeft, kKeyDown}, "deck01"},
      {{kKeyHome, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown}, "deck08"},
      {{kKeyLeft}, "deck02"},
  };
  for (const Case& c : cases) {
    name = "deck10";
    for (KeyCode k : c.keys) run_.dev.Key(k);
    run_.dev.Key(kKeyEnter);
    ASSERT_TRUE(DeckFileSelector(run_.console, W().status, ".", name));
    EXPECT_EQ(name, c.chosen);
  }

  // The mouse: a click selects, a second click on the same cell chooses; an empty cell is ignored.
  name = "";
  run_.dev.Click(13, 40);  // column 2, row 4: deck11
  run_.dev.Click(13, 40);
  ASSERT_TRUE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_EQ(name, "deck11");

  // Del with No keeps the file; with Yes the file goes and the grid is built again.
  name = "deck01";
  run_.dev.Keys({kKeyDel, 'n', kKeyDel, 'y', kKeyEnter});
  ASSERT_TRUE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("deck01.tek")));
  EXPECT_EQ(name, "AVeryLongDeckName");  // the selection starts over
  // Esc returns nothing.
  name = "x";
  run_.dev.Key(kKeyEsc);
  EXPECT_FALSE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_EQ(name, "x");
}

TEST_F(DeckFileTest, TheSelectorListsOnlyNamesItCanLoadBy) {
  Start();
  // Deck names are text of the screen's code page: a file name with letters
  // outside it, or bytes that are no text, could not be opened by its name.
  folder_.Write("\xc5\x81\xc3\x93" "D\xc5\xb9.tek", "CARDVAULT\r\nForest| 1\r\n");
  folder_.Write("\xff.tek", "CARDVAULT\r\nForest| 2\r\n");
  folder_.Write("\xc3\xa9t\xc3\xa9.tek", "CARDVAULT\r\nSerra Angel| 3\r\n");  // in the code page
  folder_.Write("alpha.tek", "CARDVAULT\r\nSerra Angel| 2\r\n");
  VideoState grid;
  run_.dev.onPresent = [&](const VideoState& v) { grid = v; };
  run_.dev.Keys({kKeyEnter});
  Run(AltKey('l'));
  EXPECT_EQ(CellText(grid, 3, 37, 8), "alpha   ");
  EXPECT_EQ(CellText(grid, 3, 38, 8), "\x82t\x82     ");
  EXPECT_EQ(CellText(grid, 3, 39, 8), "        ");
  EXPECT_EQ(W().deck.name, "alpha");
  ASSERT_EQ(T().DeckCount, 1);
  run_.dev.Keys({kKeyDown, kKeyEnter, 'n', 'n'});
  Run(AltKey('l'));
  EXPECT_EQ(W().deck.name, "\x82t\x82");
  EXPECT_EQ(T().Rows[1].Count.view(), "3");
}

TEST_F(DeckFileTest, DeletingTheLastFileEndsTheSelector) {
  Start();
  folder_.Write("only.tek", "CARDVAULT\r\n");
  std::string name;
  run_.dev.Keys({kKeyDel, 'y'});
  EXPECT_FALSE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("only.tek")));
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
}

TEST_F(DeckFileTest, FileNameCommandKeepsLongNamesWhole) {
  Start();
  const uint8_t edge = CharAt(run_.console.video, 43, 3);
  W().deck.name = "averylongname";
  run_.dev.Keys({kKeyEnter});  // unchanged: the whole name stays
  Run(AltKey('f'));
  EXPECT_EQ(W().deck.name, "averylongname");
  EXPECT_EQ(CellText(run_.console.video, 35, 3, 8), "averylon");  // 8 cells, the button's edge stays
  EXPECT_EQ(CharAt(run_.console.video, 43, 3), edge);
  run_.dev.Keys({kKeyEnd});
  run_.dev.Type("x.-\r");  // "." and "-" are no file name characters
  Run(AltKey('f'));
  EXPECT_EQ(W().deck.name, "averylox");
  run_.dev.Type("zz");
  run_.dev.Key(kKeyEsc);
  Run(AltKey('f'));
  EXPECT_EQ(W().deck.name, "averylox");
}

// Another program deletes a listed file while the selector is up: choosing
// or deleting it is a notice and the list made anew. A long name in the delete
// question is cut so that the answers show.
TEST_F(DeckFileTest, SelectorFileGoneSinceTheListAndALongNameInTheQuestion) {
  Start();
  const std::string longName(60, 'a');
  folder_.Write(longName + ".tek", "CARDVAULT\r\n");
  folder_.Write("alpha.tek", "CARDVAULT\r\n");
  std::string gone;  // removed at the first frame the selector shows
  std::vector<std::string> shown;
  run_.dev.onPresent = [&](const VideoState& v) {
    if (!gone.empty()) std::filesystem::remove(folder_.Path(gone));
    gone.clear();
    shown.push_back(RowText(v, 50));
  };
  auto saw = [&](std::string_view text) {
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
  };
  folder_.Write("beta.tek", "CARDVAULT\r\n");
  std::string name = "beta";
  gone = "beta.tek";
  run_.dev.Keys({kKeyEnter, kKeyEnter});
  ASSERT_TRUE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_TRUE(saw("File \"beta.tek\" not found..."));
  EXPECT_EQ(name, longName);  // the new list starts at its first name

  folder_.Write("beta.tek", "CARDVAULT\r\n");
  name = "beta";
  gone = "beta.tek";
  shown.clear();
  run_.dev.Keys({kKeyDel, 'y', kKeyEsc});
  EXPECT_FALSE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_TRUE(saw("File \"beta.tek\" not found..."));
  EXPECT_TRUE(std::filesystem::exists(folder_.Path("alpha.tek")));

  name = longName;
  shown.clear();
  run_.dev.Keys({kKeyDel, 'n', kKeyEsc});
  EXPECT_FALSE(DeckFileSelector(run_.console, W().status, ".", name));
  EXPECT_TRUE(saw("Delete: file \"" + std::string(33, 'a') + "~.tek\"? (Y)es, (N)o"));
  EXPECT_TRUE(std::filesystem::exists(folder_.Path(longName + ".tek")));
  run_.dev.onPresent = nullptr;
}

TEST(DeckFileStart, CommandLineLoadsTheDeckByItsWholePath) {
  AppFolder folder;
  folder.WriteAll();
  std::string dir = folder.Path(std::string(70, 'd'));  // a folder name beyond 67 characters
  std::filesystem::create_directory(dir);
  std::ofstream(dir + "/a long deck name.TEK", std::ios::binary) << "CARDVAULT\r\nZombie Master| 3\r\n";
  std::ofstream(dir + "/.a long deck name.tek.cvsave-Ab12Cd", std::ios::binary) << "CARDVAULT\r\nhalf";
  std::ofstream(dir + "/.a long deck name.tek.Ab12Cd", std::ios::binary) << "rsync's own";
  std::ofstream(dir + "/.hidden.txt", std::ios::binary) << "mine";
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {dir + "/a long deck name"}));
  EXPECT_EQ(run.w->deck.name, "a long deck name");
  ASSERT_EQ(run.w->cards.DeckCount, 1);
  EXPECT_EQ(run.w->cards.NameOfSlot(1).view(), "Zombie Master");
  // The leftover of a killed save is gone; other hidden files (rsync's of the
  // same target too) stay.
  EXPECT_FALSE(std::filesystem::exists(dir + "/.a long deck name.tek.cvsave-Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/.a long deck name.tek.Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/.hidden.txt"));
  StartCommandLoop(*run.w);
  EXPECT_EQ(CellText(run.console.video, 35, 3, 8), "a long d");
  // The save goes to the same file, whatever the letter case of its extension.
  RunCommand(*run.w, '2');
  run.dev.Key(kKeyEnter);
  RunCommand(*run.w, AltKey('s'));
  EXPECT_EQ(ReadAll(dir + "/a long deck name.TEK"), "//\r\nCARDVAULT\r\nZombie Master| 3| R\r\n");
}

TEST(DeckFileStart, ADeckThatIsNotThereKeepsItsName) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {"newdeck.txt"}));
  EXPECT_EQ(run.w->cards.DeckCount, 0);
  EXPECT_EQ(run.w->deck.name, "newdeck");
  EXPECT_EQ(run.w->deck.extension, ".tek");
}

// Lines that match no card are told at the end of the load, and the next
// save keeps them as notes at the top, so that nothing written is lost.
TEST_F(DeckFileTest, LinesThatMatchNoCardAreToldAndKeptAsNotes) {
  folder_.Write("typo.tek", "//my notes\r\nCARDVAULT\r\nSerra Angel| 4| first\r\n  Lightnig Bolt| 4| burn //hot\r\n"
                            "Sol Ring| 1\r\nFrom A Newer Set| 2\r\n");
  std::vector<std::string> shown;
  run_.dev.onPresent = [&](const VideoState& v) { shown.push_back(RowText(v, 50)); };
  auto sawText = [&](std::string_view text) {
    bool seen = false;
    for (const std::string& s : shown) seen |= s.find(text) != std::string::npos;
    shown.clear();
    return seen;
  };
  Start({"typo.tek"});
  ASSERT_EQ(T().DeckCount, 2);
  EXPECT_TRUE(sawText("2 lines matched no card, first: \"Lightnig Bolt| 4| burn\"..."));
  run_.dev.Key(kKeyEnter);
  Run(AltKey('s'));
  const std::string saved = ReadAll(folder_.Path("typo.tek"));
  EXPECT_EQ(saved.substr(0, saved.find("CARDVAULT")),
            "//not found: Lightnig Bolt| 4| burn\r\n//not found: From A Newer Set| 2\r\n//my notes\r\n//hot\r\n");
  // They are notes now: the next load finds every card, and the next save writes them once.
  folder_.Write("more.tek", "CARDVAULT\r\nForest| 2\r\nno such card\r\n");
  run_.dev.Keys({kKeyUp, kKeyEnter, 'y'});  // "more", before the deck's own "typo"; append
  Run(AltKey('l'));
  EXPECT_TRUE(sawText("1 line matched no card: \"no such card\"..."));
  run_.dev.Key(kKeyEnter);
  Run(AltKey('s'));
  const std::string again = ReadAll(folder_.Path("typo.tek"));
  EXPECT_EQ(again.substr(0, again.find("CARDVAULT")),
            "//not found: no such card\r\n//not found: Lightnig Bolt| 4| burn\r\n//not found: From A Newer Set| 2\r\n"
            "//my notes\r\n//hot\r\n");
  // A long line is cut on the status line so that the notice ends in its dots.
  EXPECT_EQ(UnmatchedNotice(3, std::string(100, 'x')).size(), 70u);
  EXPECT_TRUE(UnmatchedNotice(3, std::string(100, 'x')).ends_with("x\"..."));
}

// A line as long as a line may be is kept whole, by the first save and the
// next: its note goes on over a second line, so that a reader keeps all of it.
TEST_F(DeckFileTest, ALongLineThatMatchesNoCardIsKeptWhole) {
  const std::string longLine = "Lightnig Bolt| 4" + std::string(238, ' ') + "x";
  folder_.Write("long.tek", "CARDVAULT\r\nSerra Angel| 4\r\n" + longLine + "\r\n");
  Start({"long.tek"});
  run_.dev.Key(kKeyEnter);
  const std::string kept = "//not found: " + longLine.substr(0, 242) + "\r\n//" + longLine.substr(242) + "\r\n";
  Run(AltKey('s'));
  std::string saved = ReadAll(folder_.Path("long.tek"));
  EXPECT_EQ(saved.substr(0, saved.find("CARDVAULT")), kept + "//\r\n");
  run_.dev.Key(kKeyEnter);  // saved again over the file
  Run(AltKey('s'));
  saved = ReadAll(folder_.Path("long.tek"));
  EXPECT_EQ(saved.substr(0, saved.find("CARDVAULT")), kept);
}

// A deck file saved by a modern editor in UTF-8 loads as the code page's
// text, and is saved back in CP437, the file's own code page.
TEST_F(DeckFileTest, AUtf8DeckFileLoadsAndIsSavedInCp437) {
  Start();
  for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
    ASSERT_TRUE(Load(bom + "//caf\xC3\xA9 \xE2\x86\x92 notes\r\nCARDVAULT\r\nSerra Angel| 4| na\xC3\xAFve\r\n"
                     "Sol Ring| 1| \xE2\x80\x9Cx\xE2\x80\x9D\r\n",
                     LoadMode::Replace, "utf8.tek"));
    ASSERT_EQ(T().DeckCount, 2);
    EXPECT_EQ(Row(1), "Serra Angel|4|na\x8Bve");
    EXPECT_EQ(Row(2), "Sol Ring|1|\"x\"");
    SaveDeck(W().settings, T(), folder_.Path("utf8.tek"));
    EXPECT_EQ(ReadAll(folder_.Path("utf8.tek")),
              "//caf\x82 ? notes\r\nCARDVAULT\r\nSerra Angel| 4| na\x8Bve\r\nSol Ring| 1| \"x\"\r\n");
  }
}

// A file name that the code page cannot spell (Latin-1 bytes) is refused:
// nothing is loaded from it and nothing is saved under another name.
TEST(DeckFileStart, AFileNameTheProgramCannotSpellIsRefused) {
  AppFolder folder;
  folder.WriteAll();
  folder.Write("lat\xe9in.tek", "CARDVAULT\r\nZombie Master| 3\r\n");
  HeadlessRun run;
  std::vector<std::string> shown;
  run.dev.onPresent = [&](const VideoState& v) { shown.push_back(RowText(v, 50)); };
  ASSERT_TRUE(StartUp(*run.w, {"lat\xe9in.tek"}));
  EXPECT_EQ(run.w->cards.DeckCount, 0);
  EXPECT_EQ(run.w->deck.name, "");
  bool notice = false;
  for (const std::string& s : shown) notice |= s.find("Cannot spell \"lat?in.tek\": rename the file") != std::string::npos;
  EXPECT_TRUE(notice);
  StartCommandLoop(*run.w);
  RunCommand(*run.w, kKeyF5);
  RunCommand(*run.w, AltKey('s'));
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    if (e.path().extension() == ".tek") files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"lat\xe9in.tek", "noname.tek"}));  // a new deck, by the default name
  EXPECT_EQ(ReadAll(folder.Path("lat\xe9in.tek")), "CARDVAULT\r\nZombie Master| 3\r\n");
  // An accented name the code page holds is the file itself.
  folder.Write("caf\xc3\xa9.tek", "CARDVAULT\r\nZombie Master| 3\r\n");
  HeadlessRun accented;
  ASSERT_TRUE(StartUp(*accented.w, {"caf\xc3\xa9.tek"}));
  EXPECT_EQ(accented.w->deck.name, "caf\x82");
  EXPECT_EQ(accented.w->cards.DeckCount, 1);
}

// A save stopped by a full disk: the old file stays whole, no temporary file is left.
TEST_F(DeckFileTest, ASaveStoppedPartWayLeavesTheOldFileWhole) {
  Start();
  Run(kKeyF5);
  const std::string old = "//my notes\r\nCARDVAULT\r\nSerra Angel| 1| \r\n";
  const std::string path = folder_.Write("keep.tek", old);
  ::chmod(path.c_str(), 0640);
  // A big deck: the new file is larger than the limit.
  for (int s = 1; s <= T().DeckCount; ++s) T().Rows[s].Comment = "0123456789";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 0;
    try {
      SaveDeck(W().settings, T(), path);
    } catch (const IoError& e) {
      code = e.code;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 101);  // reported as the disk write error
  EXPECT_EQ(ReadAll(path), old);
  for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
    EXPECT_EQ(e.path().filename().string().find(".keep.tek."), std::string::npos) << e.path();
  // A complete save keeps the permissions.
  SaveDeck(W().settings, T(), path);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_NE(ReadAll(path).find("//my notes\r\nCARDVAULT\r\n"), std::string::npos);
}

}  // namespace
}  // namespace cv
