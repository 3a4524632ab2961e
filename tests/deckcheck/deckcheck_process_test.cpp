// deckcheck runs as a process in a fresh folder with a small database, a
// small format file and, where a test wants it, printings.lst: what it prints,
// its exit status, and the tagged copy it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "tests/files/temp_folder.h"
#include "tests/support/golden.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

using testing::Outcome;
using testing::ProgramRun;
using testing::ReadFileText;
using testing::WriteFile;

// Name and printings-and-rarity field, in the database's order (shortest names first).
const std::vector<std::pair<const char*, const char*>> kCards = {
    {"Arena", "pR"},         {"Island", "gX"},          {"Mountain", "gX"},
    {"Time Walk", "gR"},     {"Juzam Djinn", "nR"},     {"Black Lotus", "gR"},
    {"Serra Angel", "gU"},   {"Necropotence", "iR"},    {"Bronze Tablet", "qR"},
    {"Lightning Bolt", "gC"}, {"Hurloon Minotaur", "gC"}, {"Library of Alexandria", "nU"},
    {"TheTabernacleatPendrellVale", "lU"},  // as the database keeps a long name
};

// One row per card of kCards: the name, then the codes of the sets it was printed in. The rows are
// chosen to disagree with the format below in known ways: Serra Angel has 4ED alone, Necropotence
// ICE alone, Arena only the promo code PHPR. The Tabernacle is spelled with spaces here but
// without them in the database, so the lookup has to join the two spellings.
const char* kPrintings =
    "Arena,PHPR\r\nIsland,LEA,LEB,2ED\r\nMountain,LEA,LEB,2ED\r\nTime Walk,LEA,LEB,2ED\r\n"
    "Juzam Djinn,ARN\r\nBlack Lotus,LEA,LEB,2ED\r\nSerra Angel,4ED\r\nNecropotence,ICE\r\n"
    "Bronze Tablet,ATQ\r\nLightning Bolt,LEA,LEB,2ED,3ED\r\nHurloon Minotaur,LEA,LEB\r\n"
    "Library of Alexandria,ARN\r\nThe Tabernacle at Pendrell Vale,LEG\r\n";

// The limits are small so that a deck of three or four rows can break exactly one of them. Arena's
// PHPR is not among the sets, so only the promos line makes it legal. Bronze Tablet is both banned
// and from a set outside the list, yet the tests expect just the "banned" report for it. Changing
// a number here shifts the expected texts of most tests that use "--format test".
const char* kFormat =
    "// A small format for the tests.\r\n"
    "name: Test Format\r\n"
    "sets: LEA; LEB; ARN\r\n"
    "promos: Arena\r\n"
    "deck: 10-\r\n"
    "sideboard: 0-3\r\n"
    "copies: 4\r\n"
    "restricted: Black Lotus; Time Walk\r\n"
    "banned: Bronze Tablet\r\n"
    "limit 2: Library of Alexandria\r\n";

// A legal deck of ten cards; the rows start on line 2.
const std::string kLegal = "Lightning Bolt| 4|\r\nHurloon Minotaur| 4|\r\nMountain| 2|\r\n";

// Expected word for word ahead of the first finding when printings.lst is absent.
const std::string kNote =
    "Note: no printings.lst, so the printing letters of the database tell where a card was\n"
    "      printed; a letter shared by several sets (g: Alpha to 4th Edition) counts as\n"
    "      legal when any of them is.\n";

// Every test gets its own fixture object and so its own files, which is why tests may overwrite or
// delete the database, the format or the printings list. Nothing is checked inside the test
// process: a test writes files, starts deckcheck and compares its output, its errors, its exit
// status and the files it leaves.
class DeckCheck : public ::testing::Test {
 protected:
  // The folder has to exist before anything is written into it. Afterwards it holds a database,
  // test.fmt and printings.lst but no deck; each test writes its own.
  void SetUp() override {
    std::filesystem::create_directory(work_);
    CardDatabase db;
    CreateCardDatabase(db, work_ + "/cardvlt.cvx", WriteMode::Create);
    // The prices of a few cards, for the shopping list; "n/a" is no amount.
    const std::map<std::string, std::string> values = {
        {"Black Lotus", "$95.00"}, {"Time Walk", "$45.50"}, {"Lightning Bolt", "$1.25"}, {"Mountain", "n/a"}};
    // A card without an entry in values gets $0.00, as the Tabernacle does. Mountain keeps its
    // "n/a", and the shopping list is expected to count that as $0.00 as well.
    for (auto [name, rarity] : kCards) {
      CardRecord r;
      r.Name = name;
      r.Rarity = rarity;
      r.Value = values.count(name) ? values.at(name) : "$0.00";
      AppendCardRecord(db, r);
    }
    // Closed here because another process opens the file next.
    CloseCardDatabase(db);
    WriteFile(work_ + "/test.fmt", kFormat);
    WriteFile(work_ + "/printings.lst", kPrintings);
  }

  // The program starts with work_ as its folder, so bare names such as "deck.tek" and "test" for
  // test.fmt are found there. A test that needs a search path of its own fills in a ProgramRun
  // itself instead.
  Outcome Run(std::vector<std::string> args) {
    ProgramRun run;
    run.program = "deckcheck";
    run.args = std::move(args);
    run.folder = work_;
    return testing::RunProgram(run);
  }

  // A database of names that fold alike or hold accents and ligatures (CP437).
  void WriteAccentedDatabase() {
    // Takes the place of the database SetUp made, while printings.lst stays and knows none of
    // these names. The formats used with it therefore have no "sets:" line; with one, the reports
    // would be about printings instead of names.
    CardDatabase db;
    CreateCardDatabase(db, work_ + "/cardvlt.cvx", WriteMode::Create);
    // Belkar stands before Kar Bel on purpose: both hold the words "kar" and "bel", so a plain
    // first match would give Belkar for either spelling. The last name is split into two literals
    // because a hex escape takes every hex digit after it, and the two f's would otherwise be read
    // as part of \xa1.
    for (const char* name : {"Belkar", "Kar Bel", "\x92ther Adept", "Jun\xa3n Efreet", "Ifh-B\xa1" "ff Efreet"}) {
      CardRecord r;
      r.Name = name;
      r.Rarity = "gR";
      AppendCardRecord(db, r);
    }
    CloseCardDatabase(db);
  }

  Outcome CheckDeck(const std::string& rows) {
    WriteFile(work_ + "/deck.tek", "CARDVAULT\r\n" + rows);
    return Run({"--format", "test", "deck.tek"});
  }

  // Must stay declared before work_: members are initialised in the order of declaration, and
  // work_ is computed from root_.
  testing::FilesFolder root_;
  std::string work_ = root_.Path("work");
};

TEST_F(DeckCheck, OneBrokenRulePerDeck) {
  // An empty report means a legal deck; the loop below derives the expected exit status from that.
  struct Case {
    const char* what;
    std::string rows;
    std::string report;  // everything before the verdict
    std::string verdict;
  };
  const std::string notLegal = "Not legal in Test Format: 1 rule broken.\n";
  // Some counts keep a second rule quiet. "Too many copies" has 5 + 4 + 1 = 10 cards, so the size
  // is still right. The Lightning Bolt rows of 4 in the main deck and 1 in the sideboard sum to 5,
  // over the limit of 4, and both lines are named. With the comment "xSB" the 4 Juzam Djinn stay
  // in the main deck, giving 14 cards; read as sideboard they would exceed its 3.
  const Case cases[] = {
      {"legal", kLegal, "", "Legal in Test Format: 10 cards, sideboard 0.\n"},
      {"too few cards", "Lightning Bolt| 4|\r\nHurloon Minotaur| 4|\r\nMountain| 1|\r\n",
       "main deck: 9 cards, at least 10\n", notLegal},
      {"too many copies", "Lightning Bolt| 5|\r\nHurloon Minotaur| 4|\r\nMountain| 1|\r\n",
       "line 2: Lightning Bolt: 5 copies, at most 4\n", notLegal},
      {"restricted twice", kLegal + "Black Lotus| 2|\r\n", "line 5: Black Lotus: 2 copies, restricted to 1\n",
       notLegal},
      {"banned", kLegal + "Bronze Tablet| 1|\r\n", "line 5: Bronze Tablet: banned\n", notLegal},
      {"later set only", kLegal + "Necropotence| 1|\r\n", "line 5: Necropotence: not printed in a legal set\n",
       notLegal},
      {"a set the list names but the format does not", kLegal + "Serra Angel| 1|\r\n",
       "line 5: Serra Angel: not printed in a legal set\n", notLegal},
      {"basic land 20 times", "Lightning Bolt| 4|\r\nMountain| 20|\r\n", "",
       "Legal in Test Format: 24 cards, sideboard 0.\n"},
      {"sideboard too large", kLegal + "Juzam Djinn| 4| SB\r\n", "sideboard: 4 cards, at most 3\n", notLegal},
      {"unknown name", kLegal + "Mox Jett| 1|\r\n", "line 5: \"Mox Jett\" matches no card\n", notLegal},
      {"two rows summed over the limit, one in the sideboard", kLegal + "Lightning Bolt| 1| SB sided\r\n",
       "lines 2, 5: Lightning Bolt: 5 copies, at most 4\n", notLegal},
      {"a limit of its own", kLegal + "Library of Alexandria| 3|\r\n",
       "line 5: Library of Alexandria: 3 copies, limited to 2\n", notLegal},
      {"promo legal outside the sets, abbreviated names as the deck manager reads them",
       "bolt| 4|\r\nhurl min| 4|\r\nmountain| 1|\r\nArena| 1|\r\n", "",
       "Legal in Test Format: 10 cards, sideboard 0.\n"},
      {"rows of count 0 left out", kLegal + "Necropotence| 0|\r\nBronze Tablet\r\n", "",
       "Legal in Test Format: 10 cards, sideboard 0.\n"},
      {"a comment that only holds SB later is no sideboard", kLegal + "Juzam Djinn| 4| xSB\r\n", "",
       "Legal in Test Format: 14 cards, sideboard 0.\n"},
  };
  for (const Case& c : cases) {
    Outcome o = CheckDeck(c.rows);
    EXPECT_EQ(o.out, c.report + c.verdict) << c.what;
    // Status 4 means the check ran and found broken rules. Status 1 is kept for input that could
    // not be used and 2 for a wrong command line, as later tests show.
    EXPECT_EQ(o.status, c.report.empty() ? 0 : 4) << c.what;
  }
}

// A row finds the card of exactly its name before the word match, with
// accents and ligatures folded, as the deck manager loads it.
TEST_F(DeckCheck, ARowFindsItsExactNameFirstAccentsFolded) {
  WriteAccentedDatabase();
  // With one copy allowed and two in every row, each row must produce a line, and that line names
  // the card the row was matched to. The copies rule serves only to make the match visible.
  WriteFile(work_ + "/one.fmt", "name: One\r\ndeck: 1-\r\ncopies: 1\r\n");
  WriteFile(work_ + "/deck.tek", "CARDVAULT\r\nKar Bel| 2|\r\nAether Adept| 2|\r\njunun| 2|\r\nifh bif| 2|\r\n"
                                 "bel kar| 2|\r\n");
  Outcome o = Run({"--format", "one", "deck.tek"});
  EXPECT_EQ(o.out,
            "line 2: Kar Bel: 2 copies, at most 1\n"
            "line 3: \u00c6ther Adept: 2 copies, at most 1\n"
            "line 4: Jun\u00fan Efreet: 2 copies, at most 1\n"
            "line 5: Ifh-B\u00edff Efreet: 2 copies, at most 1\n"
            "line 6: Belkar: 2 copies, at most 1\n"
            "Not legal in One: 5 rules broken.\n");
}

// The format file's lists name cards accent-blind too, plain or in UTF-8,
// and a name in UTF-8 shows as written.
TEST_F(DeckCheck, FormatListsNameCardsAccentsFolded) {
  WriteAccentedDatabase();
  // The three lists cover three spellings: without the accent, in lower case without the accent,
  // and in UTF-8. There is no "copies:" line, so the 3 Adepts can only be reported through their
  // limit of 2.
  WriteFile(work_ + "/lists.fmt",
            "name: Lists \xc3\xa0 part\r\ndeck: 1-\r\nrestricted: Junun Efreet\r\nbanned: ifh-biff efreet\r\n"
            "limit 2: \xc3\x86ther Adept\r\n");
  // The deck uses CP437 bytes where the format file uses UTF-8, so the same ligature is byte 0x92
  // here and the bytes C3 86 there; both have to lead to one card.
  WriteFile(work_ + "/deck.tek", "CARDVAULT\r\nJun\xa3n Efreet| 2|\r\nifh bif| 1|\r\n\x92ther Adept| 3|\r\n");
  Outcome o = Run({"--format", "lists", "deck.tek"});
  EXPECT_EQ(o.out,
            "line 2: Jun\u00fan Efreet: 2 copies, restricted to 1\n"
            "line 3: Ifh-B\u00edff Efreet: banned\n"
            "line 4: \u00c6ther Adept: 3 copies, limited to 2\n"
            "Not legal in Lists \u00e0 part: 3 rules broken.\n");
  EXPECT_EQ(o.status, 4);
}

TEST_F(DeckCheck, EveryBrokenRuleInLineOrderThenTheSizes) {
  // The main deck counts 1 + 2 + 1 + 1 = 5 cards: the two copies of the unknown Mox Jett are
  // included, the Black Lotus in the sideboard is not. The two Lotus rows break one rule together
  // and are placed by the first of their lines, which makes 5 broken rules in all.
  Outcome o = CheckDeck("Necropotence| 1|\r\nMox Jett| 2|\r\nBlack Lotus| 1|\r\nBlack Lotus| 1| SB\r\n"
                        "Bronze Tablet| 1|\r\n");
  EXPECT_EQ(o.out,
            "line 2: Necropotence: not printed in a legal set\n"
            "line 3: \"Mox Jett\" matches no card\n"
            "lines 4, 5: Black Lotus: 2 copies, restricted to 1\n"
            "line 6: Bronze Tablet: banned\n"
            "main deck: 5 cards, at least 10\n"
            "Not legal in Test Format: 5 rules broken.\n");
  EXPECT_EQ(o.status, 4);
}

TEST_F(DeckCheck, WithoutPrintingsListThePrintingLettersDecideOnce) {
  std::filesystem::remove(work_ + "/printings.lst");
  // Serra Angel's "g" stands for the first editions, legal here although the
  // list would say 4th Edition only; Necropotence's "i" stands for Ice Age alone.
  Outcome o = CheckDeck(kLegal + "Serra Angel| 1|\r\nNecropotence| 1|\r\nJuzam Djinn| 1|\r\n");
  // Three added cards are judged by their letters, but the note is expected once. Juzam Djinn's
  // "n" passes because the format allows ARN.
  EXPECT_EQ(o.out, kNote + "line 6: Necropotence: not printed in a legal set\n"
                           "Not legal in Test Format: 1 rule broken.\n");
  EXPECT_EQ(o.status, 4);
}

TEST_F(DeckCheck, TaggedCopyMarksExactlyTheOffendingRows) {
  // The main deck has 4 + 1 + 4 + 2 + 1 = 12 cards, so no size report joins the two findings. The
  // rows differ in form on purpose: an old tag, a trailing // remark, commas instead of bars, a
  // trailing blank and an empty comment.
  const std::string deck =
      "//my notes\r\n"
      "CARDVAULT\r\n"
      "Lightning Bolt| 4| !3|*\r\n"
      "Necropotence| 1| draw//why not\r\n"
      "hurl min, 4, beef\r\n"
      "Mountain| 2| \r\n"
      "Black Lotus| 1|\r\n"
      "Black Lotus| 1| SB\r\n";
  WriteFile(work_ + "/deck.tek", deck);
  Outcome o = Run({"--format", "test", "--tag", "checked.tek", "deck.tek"});
  EXPECT_EQ(o.out,
            "line 4: Necropotence: not printed in a legal set\n"
            "lines 7, 8: Black Lotus: 2 copies, restricted to 1\n"
            "Tagged copy: checked.tek (3 rows tagged)\n"
            "Not legal in Test Format: 2 rules broken.\n");
  EXPECT_EQ(o.status, 4);
  // The old tag on Lightning Bolt is gone, since that row breaks nothing now. A new tag goes after
  // the comment field but before a // remark, and a row without a comment gets an empty field
  // first, hence "||*". The other lines come through unchanged. Three rows are tagged for two
  // rules because both Lotus rows count.
  EXPECT_EQ(ReadFileText(work_ + "/checked.tek"),
            "//my notes\r\n"
            "CARDVAULT\r\n"
            "Lightning Bolt| 4| !3\r\n"
            "Necropotence| 1| draw|*//why not\r\n"
            "hurl min, 4, beef\r\n"
            "Mountain| 2| \r\n"
            "Black Lotus| 1||*\r\n"
            "Black Lotus| 1| SB|*\r\n");
  EXPECT_EQ(ReadFileText(work_ + "/deck.tek"), deck);

  // The copy never goes over the input, however the name is written.
  for (const char* same : {"deck.tek", "./deck.tek"}) {
    // The refusal comes before any report, so standard output stays empty and the status is 1
    // instead of the 4 this deck would earn. "./deck.tek" shows that comparing the names as text
    // would not be enough.
    o = Run({"--format", "test", "--tag", same, "deck.tek"});
    EXPECT_EQ(o.status, 1) << same;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "deckcheck: the tagged copy \"" + std::string(same) +
                         "\" would replace the deck itself; name another file\n");
    EXPECT_EQ(ReadFileText(work_ + "/deck.tek"), deck);
  }
}

// The tagged copy and the shopping list replace an existing file only with
// --force, and never the deck or the collection.
TEST_F(DeckCheck, OutputsReplaceAFileOnlyWithForce) {
  // The second Black Lotus makes the deck illegal, so a run that gets through ends with 4 and
  // cannot be mistaken for a refusal, which ends with 1.
  WriteFile(work_ + "/deck.tek", "CARDVAULT\r\n" + kLegal + "Black Lotus| 2|\r\n");
  WriteFile(work_ + "/collect.tek", "//my collection\r\nCARDVAULT\r\nLightning Bolt| 4|\r\n");
  const std::string collection = ReadFileText(work_ + "/collect.tek");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The same collect.tek gives different messages by its role. Named only as the output it is just
  // an existing file, and --force is offered. Named by --have as well it is an input, so the
  // refusal asks for another name, and --force does not lift it.
  const Case cases[] = {
      {{"--tag", "collect.tek", "deck.tek"}, "deckcheck: \"collect.tek\" exists; add --force to replace it\n"},
      {{"--have", "collect.tek", "--need", "collect.tek", "deck.tek"},
       "deckcheck: the shopping list \"collect.tek\" would replace \"collect.tek\"; name another file\n"},
      {{"--have", "collect.tek", "--need", "./deck.tek", "--force", "deck.tek"},
       "deckcheck: the shopping list \"./deck.tek\" would replace \"deck.tek\"; name another file\n"},
      {{"--have", "collect.tek", "--tag", "collect.tek", "--force", "deck.tek"},
       "deckcheck: the tagged copy \"collect.tek\" would replace \"collect.tek\"; name another file\n"},
      {{"--have", "missing.tek", "deck.tek"}, "deckcheck: cannot read \"missing.tek\": no such file\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--format", "test"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = Run(args);
    EXPECT_EQ(o.status, 1) << c.err;
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(ReadFileText(work_ + "/collect.tek"), collection);
  }
  Outcome usage = Run({"--need", "need.tek", "deck.tek"});
  EXPECT_EQ(usage.status, 2);
  // Just the first line is compared, 46 characters with its line end; whatever follows it is left
  // open.
  EXPECT_EQ(usage.err.substr(0, 46), "deckcheck: --need needs --have COLLECTION.tek\n");
  // No old.tek exists yet, so this first run needs no --force. The file is then overwritten with
  // "old" to tell a refused run, which leaves that text, from a forced one, which starts with the
  // 11 characters of the header line.
  Outcome forced = Run({"--format", "test", "--tag", "old.tek", "deck.tek"});
  EXPECT_EQ(forced.status, 4) << forced.out;
  WriteFile(work_ + "/old.tek", "old");
  EXPECT_EQ(Run({"--format", "test", "--tag", "old.tek", "deck.tek"}).status, 1);
  EXPECT_EQ(ReadFileText(work_ + "/old.tek"), "old");
  EXPECT_EQ(Run({"--format", "test", "--force", "--tag", "old.tek", "deck.tek"}).status, 4);
  EXPECT_EQ(ReadFileText(work_ + "/old.tek").substr(0, 11), "CARDVAULT\r\n");
}

// What a player owns against what the deck needs: the copies short, their
// value and the total, and the same as a deck file to shop with.
TEST_F(DeckCheck, HaveListsWhatTheCollectionLacks) {
  // Lightning Bolt is split between main deck and sideboard, so both rows must be added before
  // comparing. Mox Jett matches no card and Serra Angel has count 0; neither may show up in the
  // shopping list.
  WriteFile(work_ + "/deck.tek", "CARDVAULT\r\nLightning Bolt| 4|\r\nblack lot| 1|\r\nTime Walk| 1|\r\n"
                                 "Mountain| 3|\r\nLightning Bolt| 2| SB\r\nMox Jett| 1|\r\nSerra Angel| 0|\r\n"
                                 "The Tabernacle at Pendrell Vale| 1|\r\n");
  // Owned copies are summed over rows too, and a row marked SB counts as owned: the one Time Walk
  // here covers the deck's need. The nine Hurloon Minotaurs are surplus and must not appear.
  WriteFile(work_ + "/collect.tek", "CARDVAULT\r\nLightning Bolt| 3| box 1\r\nLightning Bolt| 1| box 2\r\n"
                                    "Time Walk| 1| SB\r\nMountain| 1|\r\nHurloon Minotaur| 9|\r\n");
  Outcome o = Run({"--format", "test", "--have", "collect.tek", "--need", "need.tek", "deck.tek"});
  // Copies short are needed minus owned. Lightning Bolt needs 4 + 2 = 6 and has 3 + 1 = 4, so 2 at
  // $1.25 make $2.50; Mountain needs 3 and has 1, so 2 at no value. In all 2 + 1 + 2 + 1 = 6 cards
  // and $2.50 + $95.00 = $97.50. The cards keep the order of their first row in the deck.
  EXPECT_EQ(o.out,
            "lines 2, 6: Lightning Bolt: 6 copies, at most 4\n"
            "line 7: \"Mox Jett\" matches no card\n"
            "line 9: TheTabernacleatPendrellVale: not printed in a legal set\n"
            "Not in collect.tek (copies short, value of one, value):\n"
            "   2 Lightning Bolt                       $1.25      $2.50\n"
            "   1 Black Lotus                         $95.00     $95.00\n"
            "   2 Mountain                             $0.00      $0.00\n"
            "   1 The Tabernacle at Pendrell Vale      $0.00      $0.00\n"
            "Short: 6 cards, $97.50.\n"
            "Shopping list: need.tek (4 rows)\n"
            "Not legal in Test Format: 3 rules broken.\n");
  // The deck file keeps the database's names, which the deck manager looks up.
  EXPECT_EQ(ReadFileText(work_ + "/need.tek"),
            "//What deck.tek needs beyond collect.tek:\r\n//6 cards, $97.50\r\nCARDVAULT\r\n"
            "Lightning Bolt| 2| \r\nBlack Lotus| 1| \r\nMountain| 2| \r\nTheTabernacleatPendrellVale| 1| \r\n");
  // A collection that holds everything says so.
  WriteFile(work_ + "/all.tek", "CARDVAULT\r\n" + kLegal);
  WriteFile(work_ + "/legal.tek", "CARDVAULT\r\n" + kLegal);
  o = Run({"--format", "test", "--have", "all.tek", "legal.tek"});
  EXPECT_EQ(o.out, "all.tek holds every card of the deck.\nLegal in Test Format: 10 cards, sideboard 0.\n");
  EXPECT_EQ(o.status, 0);
}

// Errors go to standard error, nothing to standard output.
TEST_F(DeckCheck, BadInputEndsWithOne) {
  // This deck is legal, so every failure below comes from the one bad argument or file of its
  // case.
  WriteFile(work_ + "/deck.tek", "CARDVAULT\r\n" + kLegal);
  WriteFile(work_ + "/bare.tek", kLegal);
  WriteFile(work_ + "/broken.fmt", "name: Broken\r\ncopies: 4\r\nrestricted Black Lotus\r\n");
  std::filesystem::create_directory(work_ + "/folder.tek");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // "nosuch" and "nosuch.fmt" must both lead to nosuch.fmt, without a doubled ending. Each case
  // needs three arguments, since the loop prints the third to tell a failing case apart.
  const Case cases[] = {
      {{"--format", "nosuch", "deck.tek"}, "deckcheck: unknown format \"nosuch\" (no nosuch.fmt here, along PATH or in the installed data folder)\n"},
      {{"--format", "nosuch.fmt", "deck.tek"},
       "deckcheck: unknown format \"nosuch.fmt\" (no nosuch.fmt here, along PATH or in the installed data folder)\n"},
      {{"--format", "broken", "deck.tek"},
       "deckcheck: " + work_ + "/broken.fmt, line 3: \"restricted Black Lotus\" is no setting (write \"setting: value\")\n"},
      {{"--format", "test", "missing.tek"}, "deckcheck: cannot read \"missing.tek\": no such file\n"},
      {{"--format", "test", "folder.tek"}, "deckcheck: cannot read \"folder.tek\": is a folder\n"},
      {{"--format", "test", "bare.tek"},
       "deckcheck: \"bare.tek\" is no deck file: its first line must hold \"CARDVAULT\"\n"},
  };
  for (const Case& c : cases) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 1) << c.args[2];
    EXPECT_EQ(o.err, c.err) << c.args[2];
    EXPECT_EQ(o.out, "") << c.args[2];
  }
  // A path to the format file works as well as its name.
  Outcome o = Run({"--format", work_ + "/test.fmt", "deck.tek"});
  EXPECT_EQ(o.status, 0) << o.out;

  // Comes last because the successful run above still needs the database.
  std::filesystem::remove(work_ + "/cardvlt.cvx");
  o = Run({"--format", "test", "deck.tek"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "deckcheck: ERROR: Missing \"cardvlt.cvx\", make sure you are in the right dir.\n");
}

// A format file without a "name:" line is named by its file name.
TEST_F(DeckCheck, AFormatWithoutANameIsCalledByItsFile) {
  // With one copy allowed, the 4 Lightning Bolts and the 4 Hurloon Minotaurs break a rule each,
  // while the 2 Mountains are exempt as basic lands: 2 rules broken.
  WriteFile(work_ + "/singles.fmt", "copies: 1\r\n");
  WriteFile(work_ + "/deck.tek", "CARDVAULT\r\n" + kLegal);
  // The ending and the folder must both be dropped from the name shown. The first two are written
  // as std::string because a braced list in a range-for needs elements of one type.
  for (const std::string& format : {std::string("singles"), std::string("singles.fmt"), work_ + "/singles.fmt"}) {
    Outcome o = Run({"--format", format, "deck.tek"});
    EXPECT_EQ(o.status, 4) << format;
    EXPECT_TRUE(o.out.ends_with("\nNot legal in singles: 2 rules broken.\n")) << o.out;
  }
}

TEST_F(DeckCheck, ShippedFormatIsTheDefault) {
  // The format is found along PATH, as the other data files are.
  ProgramRun run;
  run.program = "deckcheck";
  // No --format is given, and the test.fmt lying in the folder must not be picked up in its place.
  run.args = {"deck.tek"};
  run.folder = work_;
  run.path = testing::SourceDir() + "/data/formats";
  // The deck has 1 + 2 + 57 = 60 cards, which draws no complaint about size, so the second Time
  // Walk is the only finding.
  WriteFile(work_ + "/deck.tek", "CARDVAULT\r\nBlack Lotus| 1|\r\nTime Walk| 2|\r\nMountain| 57|\r\n");
  Outcome o = testing::RunProgram(run);
  EXPECT_EQ(o.out, "line 3: Time Walk: 2 copies, restricted to 1\nNot legal in Old School (Cardmarket): 1 rule broken.\n");
  EXPECT_EQ(o.status, 4);
}

// Stands outside the fixture because the database here has to come from the tools themselves. The
// order is fixed: cardimport reads the JSON, dbbuild runs on what it left in the folder, and
// deckcheck comes last, all in the same folder.
TEST(DeckCheckFromCardimport, PrintingsListOfCardimportTellsTheSets) {
  // Serra Angel was printed in 4th Edition only: its letter "g" (Alpha to 4th
  // Edition) would call it legal, the list does not. The long name is written
  // in full in the list and shortened in the database.
  const std::string cards =
      "[{\"name\": \"Lightning Bolt\", \"set\": \"lea\", \"type_line\": \"Instant\", \"rarity\": \"common\"},\n"
      " {\"name\": \"Lightning Bolt\", \"set\": \"2ed\", \"type_line\": \"Instant\", \"rarity\": \"common\"},\n"
      " {\"name\": \"Serra Angel\", \"set\": \"4ed\", \"type_line\": \"Creature \u2014 Angel\", \"rarity\": \"uncommon\"},\n"
      " {\"name\": \"Circle of Protection: Artifacts\", \"set\": \"atq\", \"type_line\": \"Enchantment\",\n"
      "  \"rarity\": \"uncommon\"}]";
  testing::FilesFolder root;
  std::string work = root.Path("work");
  std::filesystem::create_directory(work);
  WriteFile(work + "/cards.json", cards);
  // Lightning Bolt is legal through LEA although its other printing, 2ED, is not listed; one legal
  // set is enough. The JSON writes the set codes in small letters and the format in capitals, so
  // they must meet regardless of case.
  WriteFile(work + "/small.fmt", "name: Small\r\nsets: LEA; ATQ\r\ndeck: 1-\r\n");
  WriteFile(work + "/deck.tek", "CARDVAULT\r\nLightning Bolt| 1|\r\nSerra Angel| 1|\r\n"
                                "Circle of Protection: Artifacts| 1|\r\n");
  auto run = [&](const char* program, std::vector<std::string> args) {
    ProgramRun r;
    r.program = program;
    r.args = std::move(args);
    r.folder = work;
    return testing::RunProgram(r);
  };
  Outcome o = run("cardimport", {"cards.json"});
  // Stops the test here, as the later programs would only fail for lack of their input.
  ASSERT_EQ(o.status, 0) << o.out;
  ASSERT_EQ(run("dbbuild", {"x", "x"}).status, 0);
  o = run("deckcheck", {"--format", "small", "deck.tek"});
  // The missing line for Circle of Protection: Artifacts matters as much as the one shown: its row
  // found the card and its ATQ printing.
  EXPECT_EQ(o.out, "line 3: Serra Angel: not printed in a legal set\nNot legal in Small: 1 rule broken.\n");
  EXPECT_EQ(o.status, 4);
}

}  // namespace
}  // namespace cv
