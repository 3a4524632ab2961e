// deckconv runs as a process in a fresh folder with the sample database that
// dbbuild makes from data/card.lst: the files it writes, byte for byte, what
// it says on standard error, and its exit status.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
using testing::LimitFileSize;
using testing::ProgramRun;
using testing::ReadFileText;
using testing::RunProgram;
using testing::SourceDir;
using testing::TempFolder;
using testing::WriteFile;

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

const std::vector<std::string> kClassicMain = {
    "Black Lotus| 1| ", "Mox Emerald| 1| ", "Mox Jet| 1| ", "Sol Ring| 1| ", "Ancestral Recall| 1| ",
    "Time Walk| 1| ", "Demonic Tutor| 1| ", "Mind Twist| 1| ", "Braingeyser| 1| ", "Counterspell| 4| ",
    "Power Sink| 2| ", "Spell Blast| 2| ", "Swords to Plowshares| 4| ", "Disenchant| 2| ", "Balance| 1| ",
    "Wrath of God| 1| ", "Serra Angel| 2| ", "Control Magic| 1| ", "Clone| 1| ", "Icy Manipulator| 1| ",
    "Nevinyrral's Disk| 1| ", "Unsummon| 2| ", "Mishra's Factory| 4| ", "Tundra| 4| ", "Island| 12| ",
    "Plains| 7| "};
const std::vector<std::string> kClassicSide = {
    "Circle of Protection: Red| 2| SB", "CircleofProtection:Artifacts| 2| SB", "Karma| 1| SB", "Disenchant| 2| SB",
    "Purelace| 1| SB", "Chaos Orb| 1| SB", "Wall of Air| 2| SB", "Spell Blast| 2| SB", "Samite Healer| 2| SB"};

std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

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
    const std::string errFile = root_.Path("stderr.txt");
    auto prepare = [errFile, more] {
      int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 2);
      if (more) more();
    };
    testing::Outcome o = RunProgram(ProgramRun{"deckconv", std::move(args), work_, "", path, prepare});
    ConvRun r{o.status, o.out, ReadFileText(errFile)};
    fs::remove(errFile);
    return r;
  }

  TempFolder root_;
  std::string work_ = root_.Path("work");
};

TEST_F(DeckConvTest, AClassicDeckTypedByHandFindsEveryCard) {
  WriteFile(At("deck.txt"), kClassicDeck);
  ConvRun r = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "deck.tek: 60 cards in the main deck, 15 in the sideboard\n");
  EXPECT_EQ(ReadFileText(At("deck.tek")), ClassicTek());
  EXPECT_EQ(Files(), (std::set<std::string>{"cardvlt.cvx", "deck.txt", "deck.tek"}));  // no temporary file left
}

// What the deck manager makes of the written file, with FAST LOAD on and off.
TEST_F(DeckConvTest, TheDeckManagerLoadsEveryCardOfTheWrittenFile) {
  WriteFile(At("deck.txt"), kClassicDeck);
  ASSERT_EQ(DeckConv({"deck.txt", "deck.tek"}).status, 0);
  for (bool fastLoad : {true, false}) {
    HeadlessDevice dev;
    Console c{dev};
    Settings s;
    s.FastLoad = fastLoad;
    StatusSetup status;
    CardDatabase db;
    auto t = std::make_unique<CardTable>();
    ASSERT_TRUE(LoadCardNames(*t, db, At("cardvlt.cvx"), c));
    ASSERT_TRUE(AllocateDeckRows(*t, c));
    ClearDeckRows(*t);
    ASSERT_TRUE(LoadDeck(c, status, s, *t, db, At("deck.tek"), LoadMode::Replace));
    std::vector<std::string> rows;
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
    expected += row.substr(bar + 2, row.find('|', bar + 1) - bar - 2) + " " + row.substr(0, bar) + "\r\n";
  }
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

TEST_F(DeckConvTest, DeckFileToDekToDeckFileKeepsCountsAndSideboard) {
  // A deck file as CardVault writes it, with notes, comments, a tag, a row of
  // count 0 and an abbreviated name written by hand.
  WriteFile(At("mine.tek"),
            "//my notes\r\nCARDVAULT\r\nSerra Angel| 4| F\r\nmast z| 2| \r\nFog| 0| |*\r\n"
            "Lightning Bolt| 3| SB\r\nSerra Angel| 1| SB burn\r\nSerra Angel| 1| \r\n");
  ConvRun toDek = DeckConv({"mine.tek", "mine.dek"});
  ASSERT_EQ(toDek.status, 0) << toDek.err;
  const std::string dek = ReadFileText(At("mine.dek"));
  EXPECT_NE(dek.find("<Cards Quantity=\"5\" Sideboard=\"false\" Name=\"Serra Angel\" />"), std::string::npos) << dek;
  EXPECT_EQ(dek.find("Fog"), std::string::npos);  // count 0 is left out
  ConvRun back = DeckConv({"mine.dek", "back.tek"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(ReadFileText(At("back.tek")),
            "CARDVAULT\r\nSerra Angel| 5| \r\nZombie Master| 2| \r\nLightning Bolt| 3| SB\r\nSerra Angel| 1| SB\r\n");
  // --keep-zero keeps the row.
  ASSERT_EQ(DeckConv({"--keep-zero", "--to", "arena", "mine.tek", "arena.txt"}).status, 0);
  EXPECT_EQ(ReadFileText(At("arena.txt")),
            "Deck\r\n5 Serra Angel\r\n2 Zombie Master\r\n0 Fog\r\n\r\nSideboard\r\n3 Lightning Bolt\r\n1 Serra Angel\r\n");
}

TEST_F(DeckConvTest, UnknownNamesBecomeNotesAndStatusThree) {
  WriteFile(At("deck.txt"), "Deck\n4 Lightnig Bolt\n2 Fire // Ice\n3 Lightning Bolt\n120 Mountain\n1 Ifh-B\xC3\xAD" "ff Efreet\n"
                            "Sideboard\n2 Pyroblast (ICE) 213\n");
  ConvRun r = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(ReadFileText(At("deck.tek")),
            "//not found: 4 Lightnig Bolt\r\n//not found: 2 Fire // Ice\r\n//not found: 2 Pyroblast (ICE) 213\r\n"
            "CARDVAULT\r\nLightning Bolt| 3| \r\nMountain| 99| \r\nIfh-B\xA1" "ff Efreet| 1| \r\n");
  EXPECT_EQ(r.err,
            "deckconv: deck.txt: line 5: count 120 kept as 99\n"
            "deckconv: deck.txt: line 2: not found: 4 Lightnig Bolt\n"
            "deckconv: deck.txt: line 3: not found: 2 Fire // Ice\n"
            "deckconv: deck.txt: line 8: not found: 2 Pyroblast (ICE) 213\n");
  EXPECT_EQ(r.out, "deck.tek: 103 cards in the main deck, 0 in the sideboard, 3 lines not found\n");
}

// A ".dek" name that finds no card may hold a line break or a Ctrl+Z; its
// note stays one line, and the deck file reads on to its cards.
TEST_F(DeckConvTest, ANoteOfADekNameStaysOneLine) {
  WriteFile(At("d.dek"),
            "<?xml version=\"1.0\"?>\r\n<Deck>\r\n"
            "  <Cards Quantity=\"2\" Sideboard=\"false\" Name=\"Llanowar\r\nElves\" />\r\n"
            "  <Cards Quantity=\"1\" Sideboard=\"false\" Name=\"Fire&#26;storm\" />\r\n"
            "  <Cards Quantity=\"4\" Sideboard=\"false\" Name=\"Lightning Bolt\" />\r\n</Deck>\r\n");
  EXPECT_EQ(DeckConv({"d.dek", "d.tek"}).status, 3);
  EXPECT_EQ(ReadFileText(At("d.tek")),
            "//not found: 2 Llanowar Elves\r\n//not found: 1 Fire storm\r\nCARDVAULT\r\nLightning Bolt| 4| \r\n");
}

// A line holding an escape sequence (one that would retitle the terminal) is
// reported with the graphic characters of its control codes.
TEST_F(DeckConvTest, ControlCodesOfAListLineNeverReachTheTerminal) {
  WriteFile(At("deck.txt"), "4 Evil\x1b]0;pwned\x07" "Card\n3 Lightning Bolt\n");
  ConvRun r = DeckConv({"deck.txt", "deck.tek"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "deckconv: deck.txt: line 1: not found: 4 Evil\u2190]0;pwned\u2022" "Card\n");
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
  ConvRun r = DeckConv({"--force", "deck.txt", "deck.tek"}, "/nonexistent", [] { LimitFileSize(200); });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Runtime error 101"), std::string::npos) << r.err;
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
      {{"deck.tek", "out.txt"}, "deck.tek", "Fog| 4\r\n", "deckconv: deck.tek: the deck file has no CARDVAULT header\n"},
      {{"deck.txt", "out.tek"}, "deck.txt", std::string("\x7f" "ELF\0\0\0", 7), "deckconv: deck.txt: the input is not a text list\n"},
      {{"deck.lst", "out.tek"}, "deck.lst", "4 Fog\n", "deckconv: cannot tell the format of \"deck.lst\"; name it with --from\n"},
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
  ConvRun usage = DeckConv({});
  EXPECT_EQ(usage.status, 1);
  EXPECT_EQ(usage.err.substr(0, 42), "deckconv: no input file\nUsage: deckconv [o");
  EXPECT_EQ(DeckConv({"--to", "pdf", "a.txt"}).err.substr(0, 34), "deckconv: unknown format \"pdf\"\nUsa");
}

TEST_F(DeckConvTest, TheDatabaseIsFoundAlongPath) {
  WriteFile(At("deck.txt"), "4 Fog\n");
  fs::create_directories(root_.Path("db"));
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
