// deckconv runs as a process in a fresh folder with the sample database that
// dbbuild makes from data/card.lst: the files it writes, byte for byte, what
// it says on standard error, and its exit status.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "files/deck_file.h"
#include "platform/headless.h"
#include "tests/files/temp_folder.h"
#include "tests/support/golden.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ReadFileText;
using testing::RunProgram;
using testing::SourceDir;
using testing::TempFolder;
using testing::WriteFile;

// Builds a card database with dbbuild for each test, runs deckconv beside it, and compares the
// written files, both output streams and the exit status with literal text. The fixture hands each
// test a work folder that holds just the database, and DeckConv() turns one run into a ConvRun.
// The classic deck ties several tests together: the typed list must become the rows of
// ClassicTek(), load in the deck manager, and turn back into a list. In these tests status 0 means
// success, 1 a refusal or failure, and 3 a deck written with some names not found.
struct ConvRun {
  int status = -1;
  std::string out, err;
};

// A blue-white control deck of 1996 as a player types it: counts in several
// forms, a name without its apostrophe, the web's curly apostrophe, a long
// name that the database keeps without spaces, a printing behind a name, and
// the sideboard as the block after the blank line.
const std::string kClassicDeck =
    "1 Black Lotus\r\n"
    "1 Mox Emerald\r\n"
    "1 Mox Jet (LEA) 262\r\n"
    "1 Sol Ring\r\n"
    "1 Ancestral Recall\r\n"
    "1 Time Walk\r\n"
    "1 Demonic Tutor\r\n"
    "1 Mind Twist\r\n"
    "1 Braingeyser\r\n"
    "4x Counterspell\r\n"
    "2 Power Sink\r\n"
    "2 Spell Blast\r\n"
    "4 Swords to Plowshares\r\n"
    "2 Disenchant\r\n"
    "1 Balance\r\n"
    "1 Wrath of God\r\n"
    "2 Serra Angel\r\n"
    "1 Control Magic\r\n"
    "1 Clone\r\n"
    "1 Icy Manipulator\r\n"
    "1 Nevinyrral\xE2\x80\x99s Disk\r\n"
    "2 Unsummon\r\n"
    "4 Mishras Factory\r\n"
    "4 Tundra\r\n"
    "12 Island\r\n"
    "7 Plains   \r\n"
    "\r\n"
    "2 Circle of Protection: Red\r\n"
    "2 Circle of Protection: Artifacts\r\n"
    "1 Karma\r\n"
    "2 Disenchant\r\n"
    "1 Purelace\r\n"
    "1 Chaos Orb\r\n"
    "2 Wall of Air\r\n"
    "2 Spell Blast\r\n"
    "2 Samite Healer\r\n";

// Rows as the deck file holds them: name, count and comment, parted by a bar and a space. The
// comment of a main deck row is empty, so the row ends in a space that the byte comparison needs.
// The counts add up to the 60 cards of the summary line.
const std::vector<std::string> kClassicMain = {
    "Black Lotus| 1| ", "Mox Emerald| 1| ", "Mox Jet| 1| ", "Sol Ring| 1| ", "Ancestral Recall| 1| ",
    "Time Walk| 1| ", "Demonic Tutor| 1| ", "Mind Twist| 1| ", "Braingeyser| 1| ", "Counterspell| 4| ",
    "Power Sink| 2| ", "Spell Blast| 2| ", "Swords to Plowshares| 4| ", "Disenchant| 2| ", "Balance| 1| ",
    "Wrath of God| 1| ", "Serra Angel| 2| ", "Control Magic| 1| ", "Clone| 1| ", "Icy Manipulator| 1| ",
    "Nevinyrral's Disk| 1| ", "Unsummon| 2| ", "Mishra's Factory| 4| ", "Tundra| 4| ", "Island| 12| ",
    "Plains| 7| "};
// The counts add up to 15. Disenchant and Spell Blast also stand in the main deck, so a converter
// that merged equal names across the two parts would fail here.
const std::vector<std::string> kClassicSide = {
    "Circle of Protection: Red| 2| SB", "CircleofProtection:Artifacts| 2| SB", "Karma| 1| SB", "Disenchant| 2| SB",
    "Purelace| 1| SB", "Chaos Orb| 1| SB", "Wall of Air| 2| SB", "Spell Blast| 2| SB", "Samite Healer| 2| SB"};

std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// No blank line parts the two blocks in a deck file; the SB comment alone marks a sideboard row.
std::string ClassicTek() { return "CARDVAULT\r\n" + CrLf(kClassicMain) + CrLf(kClassicSide); }

class DeckConvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(work_);
    WriteFile(At("card.lst"), ReadFileText(SourceDir() + "/data/card.lst"));
    testing::Outcome built = RunProgram(ProgramRun{"dbbuild", {"x", "x"}, work_, "", "/nonexistent", {}});
    ASSERT_EQ(built.status, 0);
    fs::remove(At("card.lst"));
  }
  std::string At(const std::string& name) const { return work_ + "/" + name; }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) names.insert(e.path().filename().string());
    return names;
  }
  ConvRun DeckConv(std::vector<std::string> args, const std::string& path = "/nonexistent",
               std::function<void()> more = {}) {
    testing::Outcome o = RunProgram(ProgramRun{"deckconv", std::move(args), work_, "", path, more});
    return ConvRun{o.status, o.out, o.err};
  }

  // Must stay declared before work_: members are initialised in the order of declaration, and
  // work_ asks root_ for its path.
  TempFolder root_;
  std::string work_ = root_.Path("work");
};

TEST_F(DeckConvTest, AClassicDeckTypedByHandFindsEveryCard) {
  WriteFile(At("deck.txt"), kClassicDeck);
  ConvRun r = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "deck.tek: 60 cards in the main deck, 15 in the sideboard\n");
  // Byte for byte, this covers the names that were typed loosely: "Mishras Factory" gains its
  // apostrophe, the curly one becomes plain, "(LEA) 262" is dropped behind Mox Jet, and the spaces
  // after Plains are gone.
  EXPECT_EQ(ReadFileText(At("deck.tek")), ClassicTek());
  EXPECT_EQ(Files(), (std::set<std::string>{"cardvlt.cvx", "deck.txt", "deck.tek"}));  // no temporary file left
}

// What the deck manager makes of the written file, with FAST LOAD on and off.
TEST_F(DeckConvTest, TheDeckManagerLoadsEveryCardOfTheWrittenFile) {
  WriteFile(At("deck.txt"), kClassicDeck);
  ASSERT_EQ(DeckConv({"deck.txt", "deck.tek"}).status, 0);
  // Both settings must give the same rows, so each round starts from a fresh console, database and
  // card table.
  for (bool fastLoad : {true, false}) {
    HeadlessDevice dev;
    Console c{dev};
    Settings s;
    s.FastLoad = fastLoad;
    StatusSetup status;
    CardDatabase db;
    auto t = std::make_unique<CardTable>();
    // The names come first, then the rows are allocated and cleared, and only then is the deck
    // loaded into them. Each step is a fatal assertion, since the next one builds on it.
    ASSERT_TRUE(LoadCardNames(*t, db, At("cardvlt.cvx"), c));
    ASSERT_TRUE(AllocateDeckRows(*t, c));
    ClearDeckRows(*t);
    ASSERT_TRUE(LoadDeck(c, status, s, *t, db, At("deck.tek"), LoadMode::Replace));
    std::vector<std::string> rows;
    // Slots count from 1 up to and including DeckCount. Each row is put back into the text form of
    // the expected lists, with a comment other than SB shown as empty.
    for (int slot = 1; slot <= t->DeckCount; ++slot) {
      const DeckRow& row = t->Rows[slot];
      rows.push_back(t->NameOfSlot(slot).str() + "| " + row.Count.str() + "| " +
                     (row.Comment == "SB" ? "SB" : ""));
    }
    std::vector<std::string> expected = kClassicMain;
    expected.insert(expected.end(), kClassicSide.begin(), kClassicSide.end());
    EXPECT_EQ(rows, expected) << "FAST LOAD " << fastLoad;
    CloseCardDatabase(db);
  }
}

TEST_F(DeckConvTest, ListToDeckFileToListKeepsCardsAndCounts) {
  WriteFile(At("deck.txt"), kClassicDeck);
  ASSERT_EQ(DeckConv({"deck.txt"}).status, 0);  // deck.tek beside it
  ConvRun r = DeckConv({"deck.tek", "posted.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (const std::string& row : kClassicMain) {
    size_t bar = row.find('|');
    // Takes the count from between the two bars. For "Island| 12| " the bars are at 6 and 10, so
    // the length is 10 - 6 - 2 = 2 and the line becomes "12 Island".
    expected += row.substr(bar + 2, row.find('|', bar + 1) - bar - 2) + " " + row.substr(0, bar) + "\r\n";
  }
  // The blank line is what marks the sideboard in a posted list, so reading the list back depends
  // on it.
  expected += "\r\n";
  for (const std::string& row : kClassicSide) {
    size_t bar = row.find('|');
    expected += row.substr(bar + 2, row.find('|', bar + 1) - bar - 2) + " " + row.substr(0, bar) + "\r\n";
  }
  EXPECT_EQ(ReadFileText(At("posted.txt")), expected);
  // The posted list reads back to the same deck file.
  ASSERT_EQ(DeckConv({"posted.txt", "again.tek"}).status, 0);
  EXPECT_EQ(ReadFileText(At("again.tek")), ClassicTek());
}

// The database keeps a name past 28 characters shortened; the lists name it
// in full, from the card list beside the database, else the printings list.
TEST_F(DeckConvTest, ListsNameEveryCardInFull) {
  WriteFile(At("deck.txt"), "1 The Tabernacle at Pendrell Vale\n4 Lightning Bolt\n\n2 Circle of Protection: Artifacts\n");
  ASSERT_EQ(DeckConv({"deck.txt", "deck.tek"}).status, 0);
  EXPECT_EQ(ReadFileText(At("deck.tek")),
            "CARDVAULT\r\nTheTabernacleatPendrellVale| 1| \r\nLightning Bolt| 4| \r\nCircleofProtection:Artifacts| 2| SB\r\n");
  const std::string txt = "1 The Tabernacle at Pendrell Vale\r\n4 Lightning Bolt\r\n\r\n2 Circle of Protection: Artifacts\r\n";
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"back.txt", txt},
      {"back.csv", "Count,Name,Printing,Board\r\n1,The Tabernacle at Pendrell Vale,,main\r\n4,Lightning Bolt,,main\r\n"
                   "2,Circle of Protection: Artifacts,,sideboard\r\n"},
  };
  for (const std::string source : {"card.lst", "printings.lst"}) {
    if (source == "card.lst") WriteFile(At("card.lst"), ReadFileText(SourceDir() + "/data/card.lst"));
    else WriteFile(At("printings.lst"), "The Tabernacle at Pendrell Vale,LEG\r\nCircle of Protection: Artifacts,LEA,LEB\r\n");
    for (const auto& [file, text] : lists) {
      ConvRun r = DeckConv({"--force", "deck.tek", file});
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(ReadFileText(At(file)), text) << source;
    }
    ASSERT_EQ(DeckConv({"--force", "deck.tek", "back.dek"}).status, 0);
    EXPECT_NE(ReadFileText(At("back.dek")).find("Name=\"The Tabernacle at Pendrell Vale\""), std::string::npos) << source;
    // The round trip: the posted lists read back to the same deck file, boards and all.
    for (const std::string back : {"back.txt", "back.csv", "back.dek"}) {
      ASSERT_EQ(DeckConv({"--force", back, "again.tek"}).status, 0);
      EXPECT_EQ(ReadFileText(At("again.tek")), ReadFileText(At("deck.tek"))) << back;
    }
    fs::remove(At(source));
  }
  // Without either list the database's names stand, and deckconv says so.
  ConvRun bare = DeckConv({"--force", "deck.tek", "back.txt"});
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.err, "deckconv: back.txt: no card.lst or printings.lst beside the database, so 2 names stand as "
                      "the database shortened them\n");
  EXPECT_EQ(ReadFileText(At("back.txt")), "1 TheTabernacleatPendrellVale\r\n4 Lightning Bolt\r\n\r\n2 CircleofProtection:Artifacts\r\n");
}

TEST_F(DeckConvTest, DeckFileToDekToDeckFileKeepsCountsAndSideboard) {
  // A deck file as CardVault writes it, with notes, comments, a tag, a row of
  // count 0 and an abbreviated name written by hand.
  WriteFile(At("mine.tek"),
            "//my notes\r\nCARDVAULT\r\nSerra Angel| 4| F\r\nmast z| 2| \r\nFog| 0| |*\r\n"
            "Lightning Bolt| 3| SB\r\nSerra Angel| 1| SB burn\r\nSerra Angel| 1| \r\n");
  ConvRun toDek = DeckConv({"mine.tek", "mine.dek"});
  ASSERT_EQ(toDek.status, 0) << toDek.err;
  const std::string dek = ReadFileText(At("mine.dek"));
  // The rows of 4 and 1 in the main deck are added up to 5; the sideboard row of the same card
  // stays apart.
  EXPECT_NE(dek.find("<Cards Quantity=\"5\" Sideboard=\"false\" Name=\"Serra Angel\" />"), std::string::npos) << dek;
  EXPECT_EQ(dek.find("Fog"), std::string::npos);  // count 0 is left out
  ConvRun back = DeckConv({"mine.dek", "back.tek"});
  ASSERT_EQ(back.status, 0) << back.err;
  // The notes, the F and burn comments and the tag do not survive the way through .dek. The
  // abbreviated "mast z" comes back as the full name Zombie Master.
  EXPECT_EQ(ReadFileText(At("back.tek")),
            "CARDVAULT\r\nSerra Angel| 5| \r\nZombie Master| 2| \r\nLightning Bolt| 3| SB\r\nSerra Angel| 1| SB\r\n");
  // --keep-zero keeps the row.
  ASSERT_EQ(DeckConv({"--keep-zero", "--to", "arena", "mine.tek", "arena.txt"}).status, 0);
  EXPECT_EQ(ReadFileText(At("arena.txt")),
            "Deck\r\n5 Serra Angel\r\n2 Zombie Master\r\n0 Fog\r\n\r\nSideboard\r\n3 Lightning Bolt\r\n1 Serra Angel\r\n");
}

TEST_F(DeckConvTest, UnknownNamesBecomeNotesAndStatusThree) {
  // The string is split before "ff" because a hex escape takes every hex digit that follows it.
  // The two UTF-8 bytes of the accented letter must come out as the single CP437 byte A1.
  WriteFile(At("deck.txt"), "Deck\n4 Lightnig Bolt\n2 Fire // Ice\n3 Lightning Bolt\n120 Mountain\n1 Ifh-B\xC3\xAD" "ff Efreet\n"
                            "Sideboard\n2 Pyroblast (ICE) 213\n");
  ConvRun r = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(ReadFileText(At("deck.tek")),
            "//not found: 4 Lightnig Bolt\r\n//not found: 2 Fire // Ice\r\n//not found: 2 Pyroblast (ICE) 213\r\n"
            "CARDVAULT\r\nLightning Bolt| 3| \r\nMountain| 99| \r\nIfh-B\xA1" "ff Efreet| 1| \r\n");
  // The capped count is reported ahead of the missing names although it stands on a later line, so
  // the messages are not sorted by line number across the two kinds.
  EXPECT_EQ(r.err,
            "deckconv: deck.txt: line 5: count 120 kept as 99\n"
            "deckconv: deck.txt: line 2: not found: 4 Lightnig Bolt\n"
            "deckconv: deck.txt: line 3: not found: 2 Fire // Ice\n"
            "deckconv: deck.txt: line 8: not found: 2 Pyroblast (ICE) 213\n");
  // 3 + 99 + 1 = 103: the capped count is what adds up, and lines not found add nothing. The only
  // sideboard line is one of those, hence 0.
  EXPECT_EQ(r.out, "deck.tek: 103 cards in the main deck, 0 in the sideboard, 3 lines not found\n");
}

// A line that finds no card is kept as a note that every reader takes back
// whole: a line feed or a Ctrl+Z of the list never reaches the file.
TEST_F(DeckConvTest, NotesNeverCarryLineEndsOrCtrlZ) {
  struct Case {
    std::string file, bytes, note;
  };
  const std::vector<Case> cases = {
      {"deck.txt", "4 Lightning Bolt\n1 Left \xE2\x86\x92 Right\n1 Odd\rOne\n1 Two \xE2\x97\x99 Lines\n",
       "//not found: 1 Left ? Right\r\n//not found: 1 Odd?One\r\n//not found: 1 Two ? Lines\r\n"},
      {"deck.dek",
       "<Deck>\n<Cards Quantity=\"4\" Sideboard=\"false\" Name=\"Lightning Bolt\"/>\n"
       "<Cards Quantity=\"1\" Sideboard=\"false\" Name=\"Ctrl&#26;Z\"/>\n"
       "<Cards Quantity=\"1\" Sideboard=\"true\" Name=\"Line&#10;Feed\"/>\n"
       "<Cards Quantity=\"1\" Sideboard=\"false\" Name=\"Broken\nValue\"/>\n</Deck>\n",
       "//not found: 1 Ctrl?Z\r\n//not found: SB: 1 Line?Feed\r\n//not found: 1 Broken?Value\r\n"},
      // A line longer than a deck file's line goes on over the next note line, whole.
      {"long.txt", "4 Lightning Bolt\n1 " + std::string(298, 'L') + "\n",
       "//not found: 1 " + std::string(240, 'L') + "\r\n//" + std::string(58, 'L') + "\r\n"},
  };
  for (const Case& c : cases) {
    WriteFile(At(c.file), c.bytes);
    ConvRun r = DeckConv({"--force", c.file, "deck.tek"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(ReadFileText(At("deck.tek")), c.note + "CARDVAULT\r\nLightning Bolt| 4| \r\n") << c.file;
    // Every reader finds the header and the card again.
    ConvRun back = DeckConv({"--force", "deck.tek", "back.txt"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(ReadFileText(At("back.txt")), "4 Lightning Bolt\r\n");
  }
}

// A list's line that only the word match would take is not found; the card
// the words give is named as a suggestion.
TEST_F(DeckConvTest, AListLineOfSomeWordsIsNotFoundAndNamesItsSuggestion) {
  WriteFile(At("deck.txt"), "4 Bolt\n2 lightning bolt\nSB: 1 Storm\n1 Aether Adept\n");
  ConvRun r = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(ReadFileText(At("deck.tek")),
            "//not found: 4 Bolt\r\n//not found: SB: 1 Storm\r\n//not found: 1 Aether Adept\r\n"
            "CARDVAULT\r\nLightning Bolt| 2| \r\n");
  EXPECT_EQ(r.err,
            "deckconv: deck.txt: line 1: not found: 4 Bolt; did you mean \"Lightning Bolt\"?\n"
            "deckconv: deck.txt: line 3: not found: SB: 1 Storm; did you mean \"Firestorm Phoenix\"?\n"
            "deckconv: deck.txt: line 4: not found: 1 Aether Adept\n");
}

// A deck file saved in UTF-8 by a modern editor reads as the deck manager reads it.
TEST_F(DeckConvTest, AUtf8DeckFileIsReadAsUtf8) {
  WriteFile(At("utf8.tek"), "\xEF\xBB\xBF" "CARDVAULT\r\nIfh-B\xC3\xAD" "ff Efreet| 1| \r\nLightning Bolt| 2| SB\r\n");
  ConvRun r = DeckConv({"utf8.tek", "utf8.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileText(At("utf8.txt")), "1 Ifh-B\xC3\xAD" "ff Efreet\r\n\r\n2 Lightning Bolt\r\n");
}

// A line holding an escape sequence (one that would retitle the terminal) is
// reported with the graphic characters of its control codes.
TEST_F(DeckConvTest, ControlCodesOfAListLineNeverReachTheTerminal) {
  WriteFile(At("deck.txt"), "4 Evil\x1b]0;pwned\x07" "Card\n3 Lightning Bolt\n");
  ConvRun r = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "deckconv: deck.txt: line 1: not found: 4 Evil\u2190]0;pwned\u2022" "Card\n");
  // A line end inside a .dek's name is told as the note keeps it, on one line.
  WriteFile(At("deck.dek"), "<Deck><Cards Quantity=\"1\" Name=\"Over&#13;written\nTwo\"/></Deck>");
  r = DeckConv({"--force", "deck.dek", "deck.tek"});
  EXPECT_EQ(r.err, "deckconv: deck.dek: line 1: not found: 1 Over?written?Two\n");
}

TEST_F(DeckConvTest, AnExistingOutputIsReplacedOnlyWithForce) {
  WriteFile(At("deck.txt"), "4 Fog\n");
  WriteFile(At("deck.tek"), "the old deck");
  ConvRun refused = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "deckconv: \"deck.tek\" exists; add --force to replace it\n");
  EXPECT_EQ(ReadFileText(At("deck.tek")), "the old deck");
  ConvRun forced = DeckConv({"--force", "deck.txt", "deck.tek"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(ReadFileText(At("deck.tek")), "CARDVAULT\r\nFog| 4| \r\n");
}

TEST_F(DeckConvTest, AWriteThatFailsLeavesTheOldOutputWhole) {
  WriteFile(At("deck.txt"), kClassicDeck);
  WriteFile(At("deck.tek"), "the old deck");
  // As "ulimit -f" sets it: a write past the limit raises SIGXFSZ, which would end the program at once.
  ConvRun r = DeckConv({"--force", "deck.txt", "deck.tek"}, "/nonexistent", [] {
    ::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{200, 200};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(r.status, 101);
  EXPECT_NE(r.err.find("deckconv: Runtime error 101\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFileText(At("deck.tek")), "the old deck");
  EXPECT_EQ(Files(), (std::set<std::string>{"cardvlt.cvx", "deck.txt", "deck.tek"}));
}

TEST_F(DeckConvTest, BadInputWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string file, bytes, err;
  };
  const std::vector<Case> cases = {
      {{"deck.dek", "out.tek"}, "deck.dek", "4 Fog\n", "deckconv: deck.dek: no <Deck> element: not a .dek deck file\n"},
      {{"deck.dek", "out.tek"}, "deck.dek", "<Deck>\n<Cards Quantity=\"4\"/>\n</Deck>\n",
       "deckconv: deck.dek: line 2: a card without a Quantity or a Name\n"},
      // Without quotes the board is unknown: the card never goes to the main deck unasked.
      {{"deck.dek", "out.tek"}, "deck.dek", "<Deck>\n<Cards Quantity=\"2\" Sideboard=true Name=\"Fog\"/>\n</Deck>\n",
       "deckconv: deck.dek: line 2: a tag that is not well-formed\n"},
      {{"deck.tek", "out.txt"}, "deck.tek", "Fog| 4\r\n", "deckconv: deck.tek: the deck file has no CARDVAULT header\n"},
      {{"deck.txt", "out.tek"}, "deck.txt", std::string("\x7f" "ELF\0\0\0", 7), "deckconv: deck.txt: the input is not a text list\n"},
      {{"deck.lst", "out.tek"}, "deck.lst", "\n \n", "deckconv: cannot tell the format of \"deck.lst\"; name it with --from\n"},
      {{"missing.txt", "out.tek"}, "deck.txt", "4 Fog\n", "deckconv: cannot find \"missing.txt\"\n"},
  };
  for (const Case& c : cases) {
    WriteFile(At(c.file), c.bytes);
    ConvRun r = DeckConv(c.args);
    EXPECT_EQ(r.status, 1) << c.bytes;
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(fs::exists(At(c.args[1]))) << c.err;
    EXPECT_EQ(Files().size(), 2u) << "only the database and the input";
    fs::remove(At(c.file));
  }
  for (const std::string name : {"folder.txt", "folder"}) {  // a name that tells the format, and one that does not
    fs::create_directory(At(name));
    ConvRun folder = DeckConv({name, "out.tek"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "deckconv: \"" + name + "\" is a folder\n");
    fs::remove(At(name));
  }
  // A wrong command line is a status of its own.
  ConvRun usage = DeckConv({});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err.substr(0, 42), "deckconv: no input file\nUsage: deckconv [o");
  ConvRun format = DeckConv({"--to", "pdf", "a.txt"});
  EXPECT_EQ(format.status, 2);
  EXPECT_EQ(format.err.substr(0, 34), "deckconv: unknown format \"pdf\"\nUsa");
}

// A list keeps its lines whole: the online client writes a whole deck on one line.
TEST_F(DeckConvTest, AOneLineDekOfManyCardsLosesNone) {
  std::string dek = "<?xml version=\"1.0\"?><Deck>";
  for (const std::string name : {"Black Lotus", "Mox Emerald", "Mox Jet", "Sol Ring", "Ancestral Recall", "Time Walk",
                                 "Demonic Tutor", "Mind Twist", "Braingeyser", "Counterspell", "Serra Angel"})
    dek += "<Cards CatID=\"1\" Quantity=\"1\" Sideboard=\"false\" Name=\"" + name + "\" Annotation=\"0\" />";
  dek += "<Cards CatID=\"2\" Quantity=\"2\" Sideboard=\"true\" Name=\"Karma\" /></Deck>";
  ASSERT_GT(dek.size(), 600u);
  WriteFile(At("one.dek"), dek);
  ConvRun r = DeckConv({"one.dek", "one.tek"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "one.tek: 11 cards in the main deck, 2 in the sideboard\n");
}

TEST_F(DeckConvTest, AFileIsNeverConvertedOntoItself) {
  const std::string deck = "//my notes\r\nCARDVAULT\r\nSerra Angel| 4| mine|*\r\n";
  WriteFile(At("s.tek"), deck);
  fs::create_symlink("s.tek", At("link.tek"));
  for (const std::string output : {"s.tek", "./s.tek", "link.tek"}) {
    ConvRun r = DeckConv({"--force", "--to", "tek", "s.tek", output});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "deckconv: the output \"" + output + "\" is the input itself; name another file\n");
    EXPECT_EQ(ReadFileText(At("s.tek")), deck);
  }
}

// The warning names the count as the line wrote it, however large.
TEST_F(DeckConvTest, TheCountWarningNamesTheWrittenCount) {
  WriteFile(At("deck.txt"), "1000000000000000000000 Forest\nIsland x00250\n");
  WriteFile(At("deck.csv"), "Count,Name\n123456789,Forest\n");
  WriteFile(At("deck.dek"), "<Deck><Cards Quantity=\"1000000000000000000000\" Name=\"Forest\"/></Deck>");
  EXPECT_EQ(DeckConv({"deck.txt", "a.tek"}).err,
            "deckconv: deck.txt: line 1: count 1000000000000000000000 kept as 99\n"
            "deckconv: deck.txt: line 2: count 250 kept as 99\n");
  EXPECT_EQ(DeckConv({"deck.csv", "b.tek"}).err, "deckconv: deck.csv: line 2: count 123456789 kept as 99\n");
  EXPECT_EQ(DeckConv({"deck.dek", "c.tek"}).err, "deckconv: deck.dek: line 1: count 1000000000000000000000 kept as 99\n");
  EXPECT_EQ(ReadFileText(At("a.tek")), "CARDVAULT\r\nForest| 99| \r\nIsland| 99| \r\n");
  WriteFile(At("one.txt"), "1 Forest\n");
  EXPECT_EQ(DeckConv({"one.txt", "d.tek"}).out, "d.tek: 1 card in the main deck, 0 in the sideboard\n");
}

// The decks of other programs: the sectioned .dec, the client's .mtga, and a
// file whose name tells nothing, known by its content.
TEST_F(DeckConvTest, DecMtgaAndUnnamedFilesAreRead) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"forge.dec", "[metadata]\r\nName=Bolts\r\n[Main]\r\n4 Lightning Bolt|LEA|1\r\n[Sideboard]\r\n2 Fog|LEA\r\n"},
      {"old.dec", "// Bolts\r\n4 Lightning Bolt\r\nSB: 2 Fog\r\n"},
      {"arena.mtga", "Deck\n4 Lightning Bolt (LEA) 161\n\nSideboard\n2 Fog (LEA) 1\n"},
      {"download", "<?xml version=\"1.0\"?><Deck><Cards Quantity=\"4\" Sideboard=\"false\" Name=\"Lightning Bolt\"/>"
                   "<Cards Quantity=\"2\" Sideboard=\"true\" Name=\"Fog\"/></Deck>"},
      {"export.lst", "Quantity;Name\r\n4;Lightning Bolt\r\n"},
  };
  for (const auto& [file, text] : cases) {
    WriteFile(At(file), text);
    ConvRun r = DeckConv({"--force", file, "out.tek"});
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    const std::string side = file == "export.lst" ? "" : "Fog| 2| SB\r\n";
    EXPECT_EQ(ReadFileText(At("out.tek")), "CARDVAULT\r\nLightning Bolt| 4| \r\n" + side) << file;
  }
}

TEST_F(DeckConvTest, TheDatabaseIsFoundAlongPath) {
  WriteFile(At("deck.txt"), "4 Fog\n");
  fs::create_directories(root_.Path("db"));
  // The new name is in capitals, so the search along PATH has to ignore case as well as find the
  // folder.
  fs::rename(At("cardvlt.cvx"), root_.Path("db/CARDVLT.CVX"));
  ConvRun missing = DeckConv({"deck.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "deckconv: ERROR: Missing \"cardvlt.cvx\", make sure you are in the right dir.\n");
  EXPECT_FALSE(fs::exists(At("deck.tek")));
  ConvRun found = DeckConv({"deck.txt"}, "/nonexistent:" + root_.Path("db"));
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(ReadFileText(At("deck.tek")), "CARDVAULT\r\nFog| 4| \r\n");
}

}  // namespace
}  // namespace cv
