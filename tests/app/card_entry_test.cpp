// Card entry on the grid, typed through the headless console: the name
// editor, the accept question of each candidate, the duplicate question and
// the row the card ends up in.
#include <gtest/gtest.h>

#include "app/command_loop.h"
#include "app/startup.h"
#include "deck/card_lookup.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::HeadlessRun;

class CardEntryTest : public ::testing::Test {
 protected:
  void Start(std::array<std::string, 57> config = testing::PlainConfig(),
             const std::vector<CardRecord>& cards = testing::SampleCards()) {
    config[8] = "2";  // sort by count first, then type and name
    folder_.WriteAll(config);
    folder_.WriteDatabase(cards);
    ASSERT_TRUE(StartUp(W(), {}));
    StartCommandLoop(W());
  }
  Workspace& W() { return *run_.w; }
  CardTable& T() { return run_.w->cards; }
  ViewState& V() { return run_.w->view; }
  void Run(KeyCode key) { RunCommand(W(), key); }
  // Ins, the typed name, then the answers to the questions.
  void Enter(std::string_view typed, std::initializer_list<KeyCode> answers) {
    run_.dev.Type(std::string(typed) + "\r");
    run_.dev.Keys(answers);
    Run(kKeyIns);
  }
  // Selects the slot with the arrow keys, on the name column.
  void Select(int slot) {
    Run(kKeyHome);
    if (V().GridColumn != 0) Run(kKeyLeft);
    for (int i = 0; i < slot; ++i) Run(kKeyDown);
    ASSERT_EQ(V().CurrentSlot, slot);
  }
  // Replaces the comment of the selected row through its cell.
  void TypeComment(std::string_view text) {
    Run(kKeyRight);
    run_.dev.Keys({kKeyEnd});
    run_.dev.Type(std::string(10, '\x08') + std::string(text) + "\r");
    Run(kKeyEnter);
    if (V().GridColumn != 0) Run(kKeyLeft);
  }
  int SlotOf(std::string_view name) { return FindInDeck(T(), T().DeckCount, name, 0); }
  std::string Status() { return RowText(run_.console.video, 50); }
  // The question texts shown while the command ran.
  std::vector<std::string> questions_;
  void WatchQuestions() {
    run_.dev.onPresent = [this](const VideoState& v) {
      std::string row = RowText(v, 50);
      if (row.find("accept") != std::string::npos || row.find("(Y)es") != std::string::npos)
        if (questions_.empty() || questions_.back() != row) questions_.push_back(row);
    };
  }

  AppFolder folder_;
  HeadlessRun run_;
};

TEST_F(CardEntryTest, AnAbbreviationOnTheNewCardRowAddsTheCard) {
  Start();
  WatchQuestions();
  Run('3');  // the count new cards get
  Enter("mast z", {kKeyEnter});
  ASSERT_EQ(T().DeckCount, 1);
  EXPECT_EQ(T().NameOfSlot(1).view(), "Zombie Master");
  EXPECT_EQ(T().Rows[1].Count.view(), "3");
  EXPECT_EQ(T().Rows[1].Comment.view(), "R");  // the database's default comment
  EXPECT_EQ(T().NewCardRow().CardIndex, 0);  // the NEW CARD... row stays as it was
  EXPECT_EQ(T().NewCardRow().Count.view(), "3");
  EXPECT_TRUE(V().DeckModified);
  EXPECT_EQ(V().CurrentSlot, 1);  // the jump to the card entered
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_NE(questions_[0].find("Find: \"Zombie Master\", accept? (Enter) accept"), std::string::npos);
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
}

TEST_F(CardEntryTest, CandidatesComeInCardOrderUntilOneIsAccepted) {
  Start();
  // "o" is in six names; the first is declined with N, the second with an
  // unrelated key, the third taken.
  Enter("o", {'n', 'q', 'y'});
  ASSERT_EQ(T().DeckCount, 1);
  EXPECT_EQ(T().NameOfSlot(1).view(), "Counterspell");
  // Esc at a question stops the search: nothing is added.
  Enter("o", {'n', kKeyEsc});
  EXPECT_EQ(T().DeckCount, 1);
  // Declining every candidate changes nothing either.
  Enter("ring", {'n'});
  EXPECT_EQ(T().DeckCount, 1);
  EXPECT_EQ(T().NewCardRow().CardIndex, 0);
}

TEST_F(CardEntryTest, EscInTheEditorAndUnknownNamesChangeNothing) {
  Start();
  run_.dev.Type("mast");
  run_.dev.Key(kKeyEsc);
  Run(kKeyIns);
  Enter("no such card", {});
  Enter("new card...", {});
  Enter("   ", {});
  EXPECT_EQ(T().DeckCount, 0);
  EXPECT_FALSE(V().DeckModified);
}

TEST_F(CardEntryTest, DuplicateQuestionMergesOnNoAndAddsARowOnYes) {
  Start();
  Run('5');
  Enter("zombie", {kKeyEnter});
  Run(kKeyHome);  // back to the NEW CARD... row
  Run('7');
  WatchQuestions();
  Enter("zombie", {kKeyEnter, 'n'});
  ASSERT_EQ(T().DeckCount, 1);
  EXPECT_EQ(T().Rows[1].Count.view(), "12");
  EXPECT_NE(questions_.back().find("\"Zombie Master\" exists: duplicate? (Y)es, (N)o"), std::string::npos);
  EXPECT_EQ(V().CurrentSlot, 1);  // the jump goes to the existing row

  const int32_t cards = T().CardCount;
  Enter("zombie", {kKeyEnter, 'y'});
  ASSERT_EQ(T().DeckCount, 2);
  EXPECT_EQ(T().CardCount, cards + 1);  // the second row is paid for with a table entry
  EXPECT_EQ(T().NameOfSlot(1).view(), "Zombie Master");
  EXPECT_EQ(T().NameOfSlot(2).view(), "Zombie Master");

  // Esc at the duplicate question merges as No does.
  Enter("zombie", {kKeyEnter, kKeyEsc});
  EXPECT_EQ(T().DeckCount, 2);
}

TEST_F(CardEntryTest, MergedCountsStopAtNinetyNine) {
  auto config = testing::PlainConfig();
  config[17] = "n";  // no duplicate question: always merge
  Start(config);
  Run('9');
  for (int i = 0; i < 12; ++i) Enter("sol ring", {kKeyEnter});
  ASSERT_EQ(T().DeckCount, 1);
  EXPECT_EQ(T().Rows[1].Count.view(), "99");
}

TEST_F(CardEntryTest, WithoutTheNamePromptTheFirstCandidateIsTaken) {
  auto config = testing::PlainConfig();
  config[16] = "n";
  config[21] = "n";  // no jump: the NEW CARD... row stays selected
  Start(config);
  Enter("o", {});
  ASSERT_EQ(T().DeckCount, 1);
  EXPECT_EQ(T().NameOfSlot(1).view(), "Llanowar Elves");
  EXPECT_EQ(V().CurrentSlot, 0);
}

TEST_F(CardEntryTest, EnteringOnADeckRowReplacesItsCardInPlace) {
  Start();
  Run('4');
  Enter("serra", {kKeyEnter});
  Enter("bolt", {kKeyEnter});
  ASSERT_EQ(T().DeckCount, 2);
  int serra = SlotOf("Serra Angel");
  Select(serra);
  Run(kKeySpace);  // tagged
  Select(serra);
  TypeComment("");  // a row without comment gets the card's default
  ASSERT_TRUE(T().Rows[serra].Tagged);
  ASSERT_TRUE(T().Rows[serra].Comment.empty());
  run_.dev.Keys({kKeyEnd});  // the editor starts with the row's name: type behind it
  run_.dev.Type("\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08ritual\r");
  run_.dev.Key(kKeyEnter);
  Run(kKeyEnter);
  ASSERT_EQ(T().DeckCount, 2);
  int ritual = SlotOf("Dark Ritual");
  ASSERT_GT(ritual, 0);
  EXPECT_EQ(SlotOf("Serra Angel"), 0);
  EXPECT_EQ(T().Rows[ritual].Count.view(), "4");
  EXPECT_FALSE(T().Rows[ritual].Tagged);
  EXPECT_EQ(T().Rows[ritual].Comment.view(), "M");

  // A row with its own comment keeps it.
  Select(ritual);
  TypeComment("mine");
  run_.dev.Keys({kKeyEnd});
  run_.dev.Type("\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08" "counter\r");
  run_.dev.Key(kKeyEnter);
  Run(kKeyEnter);
  int counter = SlotOf("Counterspell");
  ASSERT_GT(counter, 0);
  EXPECT_EQ(T().Rows[counter].Comment.view(), "mine");
}

TEST_F(CardEntryTest, OnADeckRowACardOfAnotherRowMergesThereAndLeavesTheRow) {
  Start();
  Run('2');
  Enter("serra", {kKeyEnter});
  Enter("bolt", {kKeyEnter});
  Select(SlotOf("Lightning Bolt"));
  run_.dev.Keys({kKeyEnd});
  run_.dev.Type("\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08\x08serra\r");
  run_.dev.Keys({kKeyEnter, 'n'});
  Run(kKeyEnter);
  ASSERT_EQ(T().DeckCount, 2);
  EXPECT_EQ(T().Rows[SlotOf("Serra Angel")].Count.view(), "4");
  EXPECT_EQ(T().Rows[SlotOf("Lightning Bolt")].Count.view(), "2");
}

TEST_F(CardEntryTest, InsFromADeckRowLeavesOneSelectionOnTheGrid) {
  Start();
  Enter("serra", {kKeyEnter});
  ASSERT_EQ(V().CurrentSlot, 1);
  // Ins selects the NEW CARD... row from a deck row; the jump then moves the
  // selection to the new card, and the NEW CARD... line keeps no marker.
  Enter("bolt", {kKeyEnter});
  ASSERT_GT(V().CurrentSlot, 0);
  const VideoState& video = run_.console.video;
  EXPECT_NE(CharAt(video, 2, 7), 175) << RowText(video, 7);
  EXPECT_NE(CharAt(video, 31, 7), 174) << RowText(video, 7);
  EXPECT_EQ(CharAt(video, 2, 7 + V().CurrentSlot), 175);
  // Without a card found the NEW CARD... row stays selected, with its markers.
  Enter("no such card", {});
  EXPECT_EQ(V().CurrentSlot, 0);
  EXPECT_EQ(CharAt(video, 2, 7), 175);
  for (int row = 8; row <= 9; ++row) EXPECT_NE(CharAt(video, 2, row), 175) << row;
}

TEST_F(CardEntryTest, TheCommentCellRefusesTheSeparator) {
  Start();
  Run(kKeyRight);
  run_.dev.Type("a|b\r");
  Run(kKeyEnter);
  EXPECT_EQ(T().NewCardRow().Comment.view(), "ab");
}

// The silent lookup of the deck file reader, with and without FAST LOAD.
TEST_F(CardEntryTest, LookupCardWithAndWithoutFastLoad) {
  Start();
  struct Case {
    std::string name;
    bool fast;
    std::string found;  // empty: no card
  };
  const std::vector<Case> cases = {
      {"mast zom b", false, "Zombie Master"}, {"ster zom", false, "Zombie Master"},
      {"ZOMBIE MASTER", true, "Zombie Master"}, {"zombie master ", true, ""},
      {"mast z", true, ""},                    {"   ", false, "Llanowar Elves"},
      {"   ", true, ""},                       {"", false, ""},
      {"q w e r t y u i o p a s d f g h", false, ""},  // sixteen words, all of them count
      {"s o l r i n g s o l r i n g s o l", false, "Sol Ring"},
  };
  for (const Case& c : cases) {
    W().settings.FastLoad = c.fast;
    DeckRow row;
    row.Count = "7";
    bool found = LookupCard(T(), W().database, W().settings, c.name, row);
    EXPECT_EQ(found, !c.found.empty()) << c.name;
    if (found) {
      EXPECT_EQ(T().Names[row.CardIndex].view(), c.found) << c.name;
      EXPECT_EQ(row.Count.view(), "7");
    }
  }
}

// The card of exactly the typed name comes first, then the word match's
// cards in order; accents and ligatures do not count.
TEST_F(CardEntryTest, TheExactNameIsOfferedFirstAndAccentsDoNotCount) {
  Start(testing::PlainConfig(), testing::NameMatchCards());
  WatchQuestions();
  Enter("kar bel", {'n', 'n', 'n'});
  EXPECT_EQ(T().DeckCount, 0);
  ASSERT_EQ(questions_.size(), 3u);
  EXPECT_NE(questions_[0].find("\"Kar Bel\""), std::string::npos);
  EXPECT_NE(questions_[1].find("\"Belkar\""), std::string::npos);
  EXPECT_NE(questions_[2].find("\"Kar Belkar\""), std::string::npos);
  Enter("kar bel", {'n', kKeyEnter});  // the next one is the word match's first
  ASSERT_EQ(T().DeckCount, 1);
  EXPECT_EQ(T().NameOfSlot(1).view(), "Belkar");

  // Without an exact name the order is the card order.
  questions_.clear();
  Enter("bel", {'n', 'n', 'n'});
  ASSERT_EQ(questions_.size(), 3u);
  EXPECT_NE(questions_[0].find("\"Belkar\""), std::string::npos);
  EXPECT_NE(questions_[1].find("\"Kar Bel\""), std::string::npos);

  for (const char* typed : {"\x91ther adept", "junun", "ifh bif"}) {
    const int before = T().DeckCount;
    Enter(typed, {kKeyEnter});
    EXPECT_EQ(T().DeckCount, before + 1) << typed;
  }
  EXPECT_GT(SlotOf("\x92ther Adept"), 0);
  EXPECT_GT(SlotOf("Jun\xa3n Efreet"), 0);
  EXPECT_GT(SlotOf("Ifh-B\xa1" "ff Efreet"), 0);
}

TEST_F(CardEntryTest, LookupCardTakesTheExactNameBeforeTheWords) {
  Start(testing::PlainConfig(), testing::NameMatchCards());
  struct Case {
    std::string name;
    bool fast;
    std::string found;  // empty: no card
  };
  const std::vector<Case> cases = {
      {"Kar Bel", false, "Kar Bel"},  // not Belkar, the first card holding both words
      {"KAR BEL", true, "Kar Bel"},
      {"Kar Bel ", false, "Kar Bel"},
      {"Kar Bel ", true, ""},
      {"bel kar", false, "Belkar"},
      {"Aether Adept", false, "\x92ther Adept"},
      {"aether adept", true, "\x92ther Adept"},
      {"Junun", false, "Jun\xa3n Efreet"},
      {"Junun Efreet", true, "Jun\xa3n Efreet"},
      {"Junun", true, ""},
      {"ifh bif", false, "Ifh-B\xa1" "ff Efreet"},
      {"   ", false, "Belkar"},
  };
  for (const Case& c : cases) {
    W().settings.FastLoad = c.fast;
    DeckRow row;
    bool found = LookupCard(T(), W().database, W().settings, c.name, row);
    EXPECT_EQ(found, !c.found.empty()) << c.name << (c.fast ? " (FAST LOAD)" : "");
    if (found) {
      EXPECT_EQ(T().Names[row.CardIndex].view(), c.found) << c.name;
    }
  }
}

}  // namespace
}  // namespace cv
