// The card text box in panel mode "T", tagging by method and its menu, and
// find, each driven through the command loop on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/startup.h"
#include "deck/sorting.h"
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
  void Start(const std::vector<CardRecord>& cards,
             const std::array<std::string, 57>& config = testing::PlainConfig()) {
    folder_.WriteConfig(config);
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

// Ins selects the NEW CARD... row; an entry given up with Esc leaves the
// box showing that row's card (none), not the card selected before.
TEST_F(LoopTest, InsThenEscBlanksTheTextBox) {
  using testing::Card;
  Start({WithLines(Card("Long", 15, "Summon", "W"), 16), WithLines(Card("Short", 15, "Summon", "W"), 3)});
  bool shown = false;
  Dev().onPresent = [&shown](const VideoState& v) { shown = shown || CellText(v, 3, 37, 11) == "Long line 1"; };
  testing::RunKeys(run_, {kKeyF5, kKeyDown, 'T', kKeyIns, kKeyEsc});
  EXPECT_TRUE(shown);
  EXPECT_EQ(V().CurrentSlot, 0);
  EXPECT_EQ(V().PanelMode, 'T');
  for (int row = 37; row <= 44; ++row) EXPECT_EQ(BoxLine(row), std::string(76, ' ')) << row;
}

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

// --- find --------------------------------------------------------------------

// What a find may not change when it is undone: every row in its order with
// its name, count, comment and tag.
std::vector<std::string> DeckState(const CardTable& t) {
  std::vector<std::string> rows;
  for (int s = 1; s <= t.DeckCount; ++s)
    rows.push_back(t.NameOfSlot(s).str() + "|" + t.Rows[s].Count.str() + "|" + t.Rows[s].Comment.str() +
                   (t.Rows[s].Tagged ? "|T" : "|-"));
  return rows;
}

// The fields of a find as typed: the text fields stop at the first empty one.
void TypeFind(HeadlessDevice& dev, const std::vector<std::string>& text, const std::string& comment,
              const std::string& name, const std::string& type = "", const std::string& cost = "",
              const std::string& rarity = "") {
  for (const std::string& t : text) dev.Type(t + "\r");
  if (text.size() < 3) dev.Key(kKeyEnter);
  for (const std::string* f : {&comment, &name, &type, &cost, &rarity}) dev.Type(*f + "\r");
}

class FindTest : public LoopTest {
 protected:
  // A deck of six of the eight sample cards, one copy each, slot 1 tagged.
  void StartWithDeck(const std::array<std::string, 57>& config = testing::PlainConfig()) {
    Start(testing::SampleCards(), config);
    Run('1');
    FillDeck();
    for (const char* gone : {"Sol Ring", "Counterspell"}) {
      Select(gone);
      Dev().Key(kKeyEnter);  // accept the delete question
      Run(kKeyDel);
    }
    ASSERT_EQ(T().DeckCount, 6);
    Run(kKeyHome);
    Run(kKeyDown);
    Run(kKeySpace);
    V().DeckModified = false;
  }
};

TEST_F(FindTest, UndoneDatabaseFindLeavesTheDeckAsItWas) {
  StartWithDeck();
  const std::vector<std::string> before = DeckState(T());
  std::string boxWhileAsked, questionShown;
  Dev().onPresent = [&](const VideoState& v) {
    const std::string status = RowText(v, 50);
    if (questionShown.empty() && status.find("accept?") != std::string::npos) {
      questionShown = status;
      boxWhileAsked = CellText(v, 3, 37, 16);
    }
  };
  // Names with an "l": Llanowar Elves, Lightning Bolt, Dark Ritual, Serra
  // Angel, Counterspell, Sol Ring; all six accepted, then the find undone.
  TypeFind(Dev(), {}, "", "l");
  Dev().Keys({'n', 'y'});  // the database; all fields
  for (int i = 0; i < 6; ++i) Dev().Key(kKeyEnter);
  Dev().Key('n');
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_NE(questionShown.find("Find: \"Llanowar Elves\", accept?"), std::string::npos) << questionShown;
  EXPECT_EQ(boxWhileAsked, "Some rules text.");
  EXPECT_EQ(DeckState(T()), before);
  EXPECT_NE(Status().find("(Enter) to edit"), std::string::npos);
}

TEST_F(FindTest, AcceptedCardsJoinTheDeckTagged) {
  StartWithDeck();
  TypeFind(Dev(), {}, "", "l");
  Dev().Keys({'n', 'y'});
  // Llanowar Elves: skipped by another key; the other five accepted.
  Dev().Keys({'x', kKeyEnter, 'y', kKeyEnter, kKeyEnter, kKeyEnter});
  Dev().Key('y');  // keep what was found
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_EQ(T().DeckCount, 8);
  EXPECT_TRUE(V().DeckModified);
  for (const char* name : {"Lightning Bolt", "Serra Angel", "Dark Ritual", "Counterspell", "Sol Ring"}) {
    const int slot = FindInDeck(T(), T().DeckCount, name, 0);
    ASSERT_GE(slot, 1) << name;
    EXPECT_TRUE(T().Rows[slot].Tagged) << name;
  }
  const DeckRow& added = T().Rows[FindInDeck(T(), T().DeckCount, "Sol Ring", 0)];
  EXPECT_EQ(added.Count.str(), "1");   // the NEW CARD... row's count
  EXPECT_EQ(added.Comment.str(), "M");  // the card's own comment: default comments are on
  EXPECT_EQ(added.TypeColour, 7);      // "art" of the type list
  EXPECT_EQ(added.Value.str(), "$15.00");
  EXPECT_FALSE(T().Rows[FindInDeck(T(), T().DeckCount, "Llanowar Elves", 0)].Tagged);
  // The re-sort put the new rows in their places.
  const auto& keys = W().settings.SortKeys;
  for (int s = 2; s <= T().DeckCount; ++s)
    EXPECT_FALSE(RowBefore(T(), W().settings, T().Rows[s], T().Rows[s - 1], keys[0], keys[1], keys[2])) << s;
}

TEST_F(FindTest, EscDuringTheQuestionsStopsAfterThatCard) {
  StartWithDeck();
  TypeFind(Dev(), {}, "", "l");
  Dev().Keys({'n', 'y'});
  // Llanowar Elves, Lightning Bolt, Dark Ritual, Serra Angel, Counterspell; Esc at Sol Ring.
  Dev().Keys({kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEsc});
  Dev().Key('y');
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_EQ(T().DeckCount, 7);
  EXPECT_GE(FindInDeck(T(), 7, "Counterspell", 0), 1);
  EXPECT_EQ(FindInDeck(T(), 7, "Sol Ring", 0), 0);
}

TEST_F(FindTest, DeckScopeOnlyTagsAndNoUndoesItsOwnTags) {
  StartWithDeck();
  const std::vector<std::string> before = DeckState(T());
  std::string textCount;
  Dev().onPresent = [&](const VideoState& v) {
    if (RowText(v, 50).find("add/tag cards found?") != std::string::npos) textCount = CellText(v, 13, 38, 2);
  };
  TypeFind(Dev(), {"rules"}, "", "");  // every card's text: "Some rules text."
  Dev().Keys({'y', 'n'});               // this deck; any field
  Dev().Key('y');
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_EQ(T().DeckCount, 6);
  for (int s = 1; s <= 6; ++s) EXPECT_TRUE(T().Rows[s].Tagged);
  EXPECT_TRUE(V().DeckModified);  // the tags changed, and they are saved with the deck
  EXPECT_EQ(textCount, "6 ");       // the live count of the first text field
  Dev().onPresent = nullptr;

  Run(kKeyEsc);  // untag all
  Run(kKeyHome);
  Run(kKeyDown);
  Run(kKeySpace);  // slot 1 tagged as at the start
  const std::vector<std::string> tagged = DeckState(T());
  TypeFind(Dev(), {}, "", "o");
  Dev().Keys({'y', 'y', 'n'});  // the deck, all fields, then undo
  V().DeckModified = false;
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_EQ(DeckState(T()), tagged);
  EXPECT_FALSE(V().DeckModified);  // undone: no tag changed
  EXPECT_EQ(tagged, before);
}

TEST_F(FindTest, EscDuringEntryChangesNothing) {
  StartWithDeck();
  const std::vector<std::string> before = DeckState(T());
  Dev().Type("rules\r");
  Dev().Type("xyz");
  Dev().Key(kKeyEsc);
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_EQ(DeckState(T()), before);
  EXPECT_FALSE(V().DeckModified);
  EXPECT_EQ(CellText(Screen(), 3, 37, 4), std::string(4, ' ')) << "the help panel is back";
}

TEST_F(FindTest, WithoutPromptsEveryHitIsTakenAndTheCountsShow) {
  std::array<std::string, 57> config = testing::PlainConfig();
  config[18] = "n";  // no prompt on card name and text during find
  config[19] = "n";  // no AND/OR question: always all fields
  StartWithDeck(config);
  std::string nameCount, queryShown, firstField;
  Dev().onPresent = [&](const VideoState& v) {
    if (RowText(v, 50).find("add/tag cards found?") != std::string::npos) {
      nameCount = CellText(v, 53, 38, 2);
      queryShown = CellText(v, 43, 37, 3);
      firstField = CellText(v, 3, 37, 36);
    }
  };
  TypeFind(Dev(), {}, "", "l", "", "", "lU");  // names with "l" and rarity "lU": all but Forest
  Dev().Key('n');  // the database
  Dev().Key('y');
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_EQ(nameCount, "6 ");
  EXPECT_EQ(queryShown, "L  ");  // the query as searched, upper-cased
  // The queries are written over the panel as drawn: the empty first field keeps its dots.
  EXPECT_EQ(firstField, std::string(36, '\xFA'));
  EXPECT_EQ(T().DeckCount, 8);
}

// The counter in the status line: at a card's question it shows the number
// of the card before it, at the end the number of the last card searched.
TEST_F(FindTest, TheCounterShowsTheCardsSearched) {
  std::vector<CardRecord> cards;
  for (int k = 1; k <= 37; ++k) {
    CardRecord r = testing::SampleCards()[0];
    r.Name = k == 21 ? std::string("Needle") : "Card " + std::to_string(k);
    cards.push_back(r);
  }
  Start(cards);
  ASSERT_EQ(T().DeckCount, 0);
  std::string atQuestion, atEnd;
  Dev().onPresent = [&](const VideoState& v) {
    const std::string status = RowText(v, 50);
    if (status.find("accept?") != std::string::npos) atQuestion = CellText(v, 1, 50, 8);
    if (status.find("add/tag cards found?") != std::string::npos) atEnd = CellText(v, 1, 50, 8);
  };
  TypeFind(Dev(), {}, "", "needle");
  Dev().Key('y');        // all fields (an empty deck asks for no scope)
  Dev().Key(kKeyEnter);  // accept Needle
  Dev().Key('n');
  Run(AltKey('i'));
  EXPECT_TRUE(Dev().ScriptEmpty());
  EXPECT_EQ(atQuestion.substr(2, 4), "  20") << atQuestion;
  EXPECT_EQ(atEnd.substr(2, 4), "  37") << atEnd;
}

}  // namespace
}  // namespace cv
