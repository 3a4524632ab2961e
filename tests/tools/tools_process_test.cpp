// dbbuild and valmerge run as processes in a fresh folder: the databases
// they write, byte for byte, and what they print, line for line.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/card_record.h"
#include "tests/files/temp_folder.h"
#include "tests/support/golden.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::InChild;
using testing::LimitFileSize;
using testing::MakeReadOnlyInChild;
using testing::CanWriteAnyway;
using testing::Outcome;
using testing::ReadFileText;
using testing::ProgramRun;
using testing::RunProgram;
using testing::SourceDir;
using testing::FilesFolder;
using testing::WriteFile;

// The introduction ends with the key prompt, and it is expected in full even from runs whose two
// arguments skip the wait, so the expected dbbuild outputs below start with it.
const std::string kDbBuildIntro =
    "CARDVAULT Datafile \".cvx\" Text Update Utility\n"
    "\n"
    "     \"card.lst\", the card text file, must exist. \n"
    "     Data is automatically updated each time you load a deck.\n"
    "     About 2 megabytes of temp files are used and deleted.\n"
    "\n"
    "     Approx. 2 min. to convert text and 3 sec. to sort the data\n"
    "     on a 386/33mhz. (with \"dblspace\", no \"smartdrv\")\n"
    "     Approx. 5 seconds total on a pentium 60 with \"smartdrv\".\n"
    "\n"
    "     Note: The $ values are zeroed out.  So run \"valmerge\" again.\n"
    "     (load \"smartdrv.exe\" for fastest speed)\n"
    "\n"
    "Press \"Enter\" to continue or anything else to abort...\n";

// Like the dbbuild introduction, this comes out before valmerge looks for its files: the
// missing-file messages are expected after it, not instead of it.
const std::string kValMergeIntro =
    "CARDVAULT Price Update Utility\n"
    "\n"
    "     \"cardvlt.cvx\", the datafile and \"price.lst\", the price text file,\n"
    "     must exist.  The values in first column are the ones added.\n"
    "     Data is automatically updated when you load the \".tek\" format.\n"
    "     The prices are an Internet News Group's average:\n"
    "     Note: if you get the list off a UNIX account, use DOS edit\n"
    "           to trim off the top and SAVE it to add ^M returns.\n"
    "\n"
    "     This takes around 1 min. on a 386/33mhz...\n"
    "     (load \"smartdrv.exe\" for fastest speed)\n"
    "\n"
    "Press \"Enter\" to continue or anything else to abort...\n";

// Printed on standard output straight after the introduction, together with exit status 1.
const std::string kMissingList = "ERROR: Missing \"card.lst\", make sure you are in the right dir.\n";
// valmerge looks for the database before the price list, so this is the message when both are
// absent.
const std::string kMissingDatabase =
    "ERROR: Missing \"cardvlt.cvx\", make sure you are in the right dir.\n";
const std::string kMissingPrices =
    "ERROR: Missing \"price.lst\", make sure you are in the right dir.\n";

// Four cards whose names of equal length the quicksort reorders.
const std::string kFourCards =
    "Card: Lure @10\r\nType: Enchant\r\nCost: 1GG\r\nRarity: gU\r\nComment:\r\n"
    "Every creature able to block must block it.\r\n---\r\n"
    "Card: Web @10\r\nType: Enchant\r\nCost: G\r\nRarity: gR\r\nComment: F\r\n"
    "+0/+2 and it may block flyers.\r\n`Sticky.\r\n---\r\n"
    "Card: Fear @8\r\nType: Enchant\r\nCost: BB\r\nRarity: gC\r\nComment:\r\n---\r\n"
    "Card: Fog @10\r\nType: Instant\r\nCost: G\r\nRarity: gC\r\nComment:\r\n"
    "No combat damage this turn.\r\n---\r\n";

// Builds the record a tool is expected to write. The value defaults to $0.00 because dbbuild
// zeroes the prices and leaves them for valmerge to fill in.
CardRecord Record(const std::string& name, uint8_t colour, const std::string& type,
                  const std::string& cost, const std::string& rarity, const std::string& comment,
                  std::vector<std::string> text, const std::string& value = "$0.00") {
  CardRecord r;
  r.Name = name;
  r.NameColour = colour;
  r.CardType = type;
  r.Cost = cost;
  r.Rarity = rarity;
  r.Comment = comment;
  r.Value = value;
  // Lines past the end of text keep what a new CardRecord holds. The caller must not pass more
  // lines than TextLines has room for.
  for (size_t i = 0; i < text.size(); ++i) r.TextLines[i] = text[i];
  return r;
}

// Gives the memory image of a record, which is also its form on disk. The database has no header
// or separators, so joining these strings gives a whole expected file. The bytes behind the length
// of a short string count in the comparison too.
std::string Bytes(const CardRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), kCardRecordSize);
}

// The redirected form of the progress counter: each figure overwrites the last through a carriage
// return, and one line feed ends it. Counter(3) is \r1\r2\r3\n, and Counter(0) is the line feed
// alone.
std::string Counter(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "\r" + std::to_string(i);
  return s + "\n";
}

// What dbbuild prints after the introduction for n cards that all convert.
std::string DbBuildRun(int n) {
  // The counter runs twice, once while the text is converted and once while the sorted records are
  // written, and both must reach the same n. The two bells come after the last line feed.
  return "Converting text, counting cards:\n" + Counter(n) + "Sorting datafile...!\n" +
         "Writing sorted datafile:\n" + Counter(n) + "Erasing file...!\nAll done!\n\a\a";
}

// Gives each test its own temporary folder with a subfolder "work" that the tools run in. Lists
// meant to be found only through the search path go beside "work", which keeps them out of what
// Files() reports.
class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(work_); }
  std::string At(const std::string& name) const { return work_ + "/" + name; }
  // Names only, without folders below. Comparing the whole set shows temporary files left behind
  // as well as files that are absent.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) names.insert(e.path().filename().string());
    return names;
  }
  // Runs a tool in the work folder and waits for its result. The default two arguments skip the
  // key wait, so an empty input does not abort the run. The search path names a folder that does
  // not exist, so a list can only be found in the work folder itself.
  Outcome Tool(const std::string& program, std::vector<std::string> args = {"x", "x"},
               const std::string& input = "") {
    return RunProgram(ProgramRun{program, std::move(args), work_, input, "/nonexistent", {}});
  }

  // root_ must stay declared before work_: members are initialised in order of declaration, and
  // the path of work_ is made from root_.
  FilesFolder root_;
  std::string work_ = root_ / "work";
};

TEST_F(ToolsTest, DbBuildWritesTheSortedDatabase) {
  WriteFile(At("card.lst"), kFourCards);
  Outcome o = Tool("dbbuild");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, kDbBuildIntro + DbBuildRun(4));
  // The records stand by name length, and the order within one length is the quicksort's own. The
  // list gives Lure, Web, Fear, Fog; the file holds Fog, Web, then Lure, Fear. Fog and Web have
  // changed places while Lure and Fear have not, so a stable sort would fail here.
  const std::string expected =
      Bytes(Record("Fog", 10, "Instant", "G", "gC", "", {"No combat damage this turn."})) +
      Bytes(Record("Web", 10, "Enchant", "G", "gR", "F", {"+0/+2 and it may block flyers.", "`Sticky."})) +
      Bytes(Record("Lure", 10, "Enchant", "1GG", "gU", "", {"Every creature able to block must block it."})) +
      Bytes(Record("Fear", 8, "Enchant", "BB", "gC", "", {}));
  // Comparing inside EXPECT_TRUE keeps a failure from dumping the binary records into the test
  // log.
  EXPECT_TRUE(ReadFileText(At("cardvlt.cvx")) == expected);
  // The temporary files that the introduction speaks of must be gone by the end.
  EXPECT_EQ(Files(), (std::set<std::string>{"card.lst", "cardvlt.cvx"}));
}

TEST_F(ToolsTest, DbBuildFindsTheListAlongPathAndReplacesTheOldDatabase) {
  fs::create_directories(root_ / "lists");
  // Cutting the text before "Card: Web" leaves the Lure card alone, hence the single step in the
  // expected counters. The upper-case file name must match "card.lst".
  WriteFile(root_ / "lists/CARD.LST", kFourCards.substr(0, kFourCards.find("Card: Web")));
  WriteFile(At("CardVlt.Cvx"), "an old database");  // the same name to DOS
  // The first folder on the path does not exist and has to be passed over, not end the search.
  Outcome o = RunProgram(ProgramRun{"dbbuild", {"x", "x"}, work_, "", "/nonexistent:" + (root_ / "lists"), {}});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, kDbBuildIntro + DbBuildRun(1));
  // The existing file keeps its spelling and gets the new content. A second file "cardvlt.cvx"
  // beside it would fail here, and so would a copy of the list.
  EXPECT_EQ(Files(), std::set<std::string>{"CardVlt.Cvx"});
  EXPECT_EQ(ReadFileText(At("CardVlt.Cvx")).size(), kCardRecordSize);
}

// Both tools share one rule: with exactly two arguments they start at once, with any other number
// tried here (none, one, three) they read a key and go on only for Enter.
TEST_F(ToolsTest, KeyWaitTakesOnlyEnter) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    bool proceeds;
  };
  // Enter counts with or without a carriage return before it. Another character aborts even when a
  // line feed follows it, and so does input that ends before any key arrives.
  const std::vector<Case> cases = {
      {{}, "\n", true},        {{}, "\r\n", true},  {{"a"}, "\n", true},
      {{}, "x\n", false},      {{}, "", false},     {{"a", "b", "c"}, " ", false},
      {{"a", "b"}, "", true},  // two arguments skip the wait
  };
  for (const char* program : {"dbbuild", "valmerge"}) {
    for (const Case& c : cases) {
      // The folder is rebuilt for each case, because a run that proceeds rewrites the database and
      // the next case must find the original one.
      fs::remove_all(work_);
      fs::create_directories(work_);
      WriteFile(At("card.lst"), kFourCards);
      WriteFile(At("cardvlt.cvx"), Bytes(Record("Fog", 10, "Instant", "G", "gC", "", {})));
      WriteFile(At("price.lst"), "Fog,0.10,1,1,1,1,1,1\r\n");
      Outcome o = Tool(program, c.args, c.input);
      const std::string& intro = std::string(program) == "dbbuild" ? kDbBuildIntro : kValMergeIntro;
      // Aborting is the user's choice and not a failure, so the status is 0 on both branches.
      EXPECT_EQ(o.status, 0);
      if (c.proceeds) {
        EXPECT_NE(o.out.find("All done!\n"), std::string::npos) << program << " " << c.input;
      } else {
        // Nothing may follow the abort message, and the files must be exactly those that were
        // there before.
        EXPECT_EQ(o.out, intro + "Aborted!\n") << program;
        EXPECT_EQ(Files(), (std::set<std::string>{"card.lst", "cardvlt.cvx", "price.lst"}));
        EXPECT_TRUE(ReadFileText(At("cardvlt.cvx")) ==
                    Bytes(Record("Fog", 10, "Instant", "G", "gC", "", {})));
      }
    }
  }
}

// With a pseudo-terminal as its input, dbbuild must act on a single key press. The keys are a
// letter, the three bytes of the up arrow, and Enter, which a terminal sends as a carriage return.
// The first two abort, so the list is still waiting to be converted when Enter comes last.
TEST_F(ToolsTest, KeyWaitOnATerminalNeedsNoEnter) {
  WriteFile(At("card.lst"), kFourCards);
  for (const char* key : {"q", "\x1b[A", "\r"}) {
    int master = -1;
    // Worked out before the fork, so the child has little left to do but change folder and start
    // the program.
    std::string program = testing::ProgramPath("dbbuild");
    pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
      // The child leaves through _exit so that it never runs on into the test code or the parent's
      // exit handlers; 90 and 91 tell a failed chdir from a failed exec.
      if (::chdir(work_.c_str()) != 0) ::_exit(90);
      ::execl(program.c_str(), program.c_str(), nullptr);
      ::_exit(91);
    }
    ASSERT_GT(pid, 0);
    std::string out;
    bool sent = false;
    char buffer[4096];
    // Each round waits at most 20 ms for output, so a program that says nothing holds the test for
    // about ten seconds and not for ever.
    for (int rounds = 0; rounds < 500; ++rounds) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        ssize_t n = ::read(master, buffer, sizeof buffer);
        // Reading the master side fails once the program has ended and closed the terminal, which
        // is the normal way out of the loop.
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
      }
      termios mode{};
      // The key goes in once the program reads keys one by one.
      if (!sent && out.find("abort...") != std::string::npos && ::tcgetattr(master, &mode) == 0 &&
          (mode.c_lflag & ICANON) == 0) {
        // Sent once only, and as a whole, so the arrow's three bytes arrive together as they would
        // from a keyboard.
        ASSERT_GT(::write(master, key, std::strlen(key)), 0);
        sent = true;
      }
    }
    int status = 0;
    pid_t done = 0;
    // Allows about three seconds for the exit (300 rounds of 10 ms) without blocking in waitpid.
    for (int rounds = 0; rounds < 300 && done == 0; ++rounds) {
      done = ::waitpid(pid, &status, WNOHANG);
      if (done == 0) ::poll(nullptr, 0, 10);
    }
    // A program that hangs is killed and reaped, so that the failure is reported and no child
    // outlives the test.
    if (done == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "dbbuild still waits after the key " << key << " output: " << out;
    }
    ::close(master);
    bool enter = std::string(key) == "\r";
    EXPECT_EQ(out.find("Aborted!") != std::string::npos, !enter) << out;
    EXPECT_EQ(out.find("All done!") != std::string::npos, enter) << out;
    // The escape byte alone decides the abort. The "[A" behind it must be swallowed too, or it
    // would turn up as typed text.
    EXPECT_EQ(out.find("[A"), std::string::npos) << "the rest of the key spilled";
  }
}

TEST_F(ToolsTest, MissingFilesChangeNothing) {
  // The message, and a status that tells a script it failed.
  Outcome o = Tool("dbbuild");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, kDbBuildIntro + kMissingList);
  // Neither file exists here, which pins the order of the checks: the database is asked for first.
  o = Tool("valmerge");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, kValMergeIntro + kMissingDatabase);
  // A failed run must not leave an empty database or a temporary file behind.
  EXPECT_TRUE(Files().empty());

  const std::string db = Bytes(Record("Fog", 10, "Instant", "G", "gC", "", {}));
  WriteFile(At("cardvlt.cvx"), db);
  o = Tool("valmerge");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, kValMergeIntro + kMissingPrices);
  EXPECT_TRUE(ReadFileText(At("cardvlt.cvx")) == db);
}

TEST_F(ToolsTest, EmptyAndGarbageLists) {
  // An empty list is valid: it gives no cards, a counter line without figures, an empty database
  // and status 0.
  WriteFile(At("card.lst"), "");
  Outcome o = Tool("dbbuild");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, kDbBuildIntro + DbBuildRun(0));
  EXPECT_EQ(ReadFileText(At("cardvlt.cvx")), "");

  std::string garbage;
  // A fixed seed gives the same garbage on every run, so a failure can be repeated. The unsigned
  // arithmetic wraps modulo 2^32 by definition.
  uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Bits 16 to 23 are taken because the low bits of such a generator repeat after a short
    // period.
    garbage.push_back(static_cast<char>((seed >> 16) & 0xFF));
    // A separator goes in after every 97th byte, about 2060 in all, so the garbage falls into many
    // cards and not one endless one.
    if (i % 97 == 0) garbage += "\r\n---\r\n";
    // Now and then 400 of the character that sets off the colour in a card line, as one run far
    // longer than a normal line.
    if (i % 1003 == 0) garbage += std::string(400, '@');
  }
  // Byte 0x1A is the DOS end-of-file mark. Left in, it could end the reading early and most of the
  // garbage would never be parsed.
  garbage.erase(std::remove(garbage.begin(), garbage.end(), '\x1a'), garbage.end());
  WriteFile(At("card.lst"), garbage);
  o = Tool("dbbuild");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("All done!\n"), std::string::npos);
  size_t size = ReadFileText(At("cardvlt.cvx")).size();
  EXPECT_GT(size, 0u);
  // Whatever the text holds, only whole records may be written.
  EXPECT_EQ(size % kCardRecordSize, 0u);
  WriteFile(At("price.lst"), garbage);
  o = Tool("valmerge");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("All done!\n"), std::string::npos);
  // valmerge changes values in place, so even a garbage price list must leave the number of
  // records as it was.
  EXPECT_EQ(ReadFileText(At("cardvlt.cvx")).size(), size);
}

// Around the sizes the tables were once made for (3000 cards, 5001 price
// lines): every card is built and the last price line still counts, with
// the same output as below those sizes.
TEST_F(ToolsTest, MoreCardsAndPriceLinesThanTheTablesReserve) {
  const struct {
    int cards;
    int priceLines;  // the last one prices the last card
  } cases[] = {{2999, 5000}, {3000, 5001}, {3001, 5002}, {3005, 6001}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.cards);
    std::string list, prices;
    for (int i = 0; i < k.cards; ++i)
      list += "Card: Card " + std::to_string(i) + " @7\r\nType: Artifact\r\nCost: 1\r\nRarity: gC\r\nComment:\r\n---\r\n";
    // Writes priceLines - 1 lines that match no card, so the one real price is the very last line
    // of the list.
    for (int i = 1; i < k.priceLines; ++i) prices += "Other " + std::to_string(i) + ",0.01,a,b,c,d,e,f\r\n";
    // Written with a small c, so this match also depends on letter case being ignored.
    prices += "card " + std::to_string(k.cards - 1) + ",4.00,a,b,c,d,e,f\r\n";
    WriteFile(At("card.lst"), list);
    WriteFile(At("price.lst"), prices);
    Outcome o = Tool("dbbuild");
    ASSERT_EQ(o.status, 0);
    // Compared as a bool, since a mismatch would otherwise print thousands of counter steps.
    EXPECT_TRUE(o.out == kDbBuildIntro + DbBuildRun(k.cards));
    EXPECT_EQ(ReadFileText(At("cardvlt.cvx")).size(), static_cast<size_t>(k.cards) * kCardRecordSize);
    o = Tool("valmerge");
    EXPECT_EQ(o.status, 0);
    const std::string last = "Name: Card " + std::to_string(k.cards - 1) + " ";
    // The last card is matched and so must not be listed, while card 0 has no price and must be.
    EXPECT_EQ(o.out.find(last), std::string::npos);
    EXPECT_NE(o.out.find("Name: Card 0 "), std::string::npos);
    // Counts the listed cards. Every card but the last is unmatched, so 2999 cards give 2998
    // entries.
    size_t listed = 0;
    for (size_t at = o.out.find(" Name: "); at != std::string::npos; at = o.out.find(" Name: ", at + 1)) ++listed;
    EXPECT_EQ(listed, static_cast<size_t>(k.cards - 1));
    // The closing text is 11 characters long with its leading space and line feed.
    EXPECT_EQ(o.out.substr(o.out.size() - 11), " All done!\n");
  }
}

TEST_F(ToolsTest, FullDiskLeavesTheOldDatabase) {
  // Three copies of the list make twelve cards, four times what the limit of three records lets
  // into one file.
  WriteFile(At("card.lst"), std::string(kFourCards) + kFourCards + kFourCards);
  WriteFile(At("cardvlt.cvx"), "the old database");
  Outcome o = RunProgram(ProgramRun{"dbbuild", {"x", "x"}, work_, "", "/nonexistent",
                             [] { LimitFileSize(3 * kCardRecordSize); }});
  EXPECT_EQ(o.status, 101);
  EXPECT_EQ(o.out.substr(0, kDbBuildIntro.size()), kDbBuildIntro);
  EXPECT_NE(o.out.find("\nRuntime error 101\n"), std::string::npos) << o.out;
  // The old file survives whole, so the failure has to come before dbbuild touches it, and the
  // unfinished output must be removed.
  EXPECT_EQ(ReadFileText(At("cardvlt.cvx")), "the old database");
  EXPECT_EQ(Files(), (std::set<std::string>{"card.lst", "cardvlt.cvx"}));
}

TEST_F(ToolsTest, LowDiskSpaceStopsBeforeAnyFileIsMade) {
  fs::create_directories(root_ / "lists");
  WriteFile(root_ / "lists/card.lst", kFourCards);
  // A local copy, so that the lambda owns the path and does not reach through the fixture.
  std::string folder = work_;
  auto smallDisk = [folder] {
    // A 4 MB file system over the folder, in a mount namespace of the child's own.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") != 0)
      ::_exit(77);
  };
  // The list is reached through the search path because the mount hides whatever lies in the work
  // folder. The mount is made in the child before dbbuild starts.
  Outcome o = RunProgram(ProgramRun{"dbbuild", {"x", "x"}, work_, "", root_ / "lists", smallDisk});
  // Making a namespace and mounting need privileges. Status 77 comes from the lambda and means
  // that dbbuild was never started.
  if (o.status == 77) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(o.status, 101);  // as a full disk
  // The run ends right behind the introduction; no converting line may appear.
  EXPECT_EQ(o.out, kDbBuildIntro + "ERROR: Low disk space...\n");
}

TEST_F(ToolsTest, ReadOnlyDatabaseIsReportedBeforeAnyChange) {
  const std::string db = Bytes(Record("Fog", 10, "Instant", "G", "gC", "", {}));
  WriteFile(At("cardvlt.cvx"), db);
  WriteFile(At("card.lst"), kFourCards);
  WriteFile(At("price.lst"), "Fog,0.10,1,1,1,1,1,1\r\n");
  // Takes away every write permission, which stops an ordinary user but not root; the branch below
  // handles root.
  fs::permissions(At("cardvlt.cvx"), fs::perms::owner_read | fs::perms::group_read);
  std::function<void()> prepare;
  int expected = 5;
  // The mount is tried in a throwaway child first, so the test can be skipped before either tool
  // runs. A refused write then comes from the file system and not from the permissions, which is
  // why another error number is expected.
  if (CanWriteAnyway(At("cardvlt.cvx"))) {
    // Root writes through permissions: a read-only mount of the folder instead.
    if (InChild([&] { return MakeReadOnlyInChild(work_) ? 0 : 1; }) != 0)
      GTEST_SKIP() << "root can write the file and no read-only mount is possible";
    std::string folder = work_;
    prepare = [folder] {
      if (!MakeReadOnlyInChild(folder)) ::_exit(92);
    };
    expected = 150;
  }
  // Both tools must find out that they cannot write before they start work: neither the converting
  // line nor the list of unmatched cards may appear.
  for (const char* program : {"valmerge", "dbbuild"}) {
    Outcome o = RunProgram(ProgramRun{program, {"x", "x"}, work_, "", "/nonexistent", prepare});
    EXPECT_EQ(o.status, expected) << program;
    EXPECT_NE(o.out.find("Runtime error " + std::to_string(expected) + "\n"), std::string::npos)
        << o.out;
    EXPECT_EQ(o.out.find("Converting"), std::string::npos);
    EXPECT_EQ(o.out.find("Cards listed"), std::string::npos);
  }
  EXPECT_TRUE(ReadFileText(At("cardvlt.cvx")) == db);
  EXPECT_EQ(Files(), (std::set<std::string>{"card.lst", "cardvlt.cvx", "price.lst"}));
}

TEST_F(ToolsTest, ValMergeSetsMatchedValuesAndListsTheRest) {
  CardRecord zombie = Record("Zombie Master", 8, "Summon", "1BB", "gR", "WB G", {"text"});
  // The literal is split after \xa1 because the two letters f are hexadecimal digits and would
  // otherwise become part of the escape.
  CardRecord efreet = Record("Ifh-B\xa1" "ff Efreet", 10, "Summon", "2GG", "nR", "F", {});
  CardRecord bolt = Record("Lightning Bolt", 12, "Instant", "R", "gC", "!3", {});
  CardRecord wisp = Record("Will-o'-the-Wisp", 8, "Summon", "B", "gR", "F G", {});
  CardRecord stone = Record("Stone Rain", 12, "Sorcery", "2R", "gC", "", {});
  // Bytes behind the lengths that a record not rewritten keeps.
  bolt.Value = "$9.99";
  // The shorter text leaves the last 9 of "$9.99" behind the new length. The price list gives the
  // same 0.5, so the record must not be rewritten and that stray byte has to survive.
  bolt.Value = "$0.5";
  const std::string before = Bytes(zombie) + Bytes(efreet) + Bytes(bolt) + Bytes(wisp) + Bytes(stone);
  // Seven bytes too few to make a record: they are not counted as a sixth card and must still be
  // there afterwards.
  WriteFile(At("cardvlt.cvx"), before + "partial");
  // Names match without regard to letter case, to a small plural s, or to hyphens and apostrophes.
  // The first line for a name wins, so Zombie Master gets 2.5 and not 7.00. Blank lines are passed
  // over.
  WriteFile(At("price.lst"),
            "\r\n"
            "zombie masters, 2.5,1,1,1,1,1,1\r\n"  // a plural in other letter case

            "Zombie Master,7.00,1,1,1,1,1,1\r\n"  // a later line for the same key
            "lightning bolt,0.5,1,1,1,1,1,1\r\n"
            "Will o the Wisp,1.25,1,1,1,1,1,1\r\n"
            "tone Rain,0.10,1,1,1,1,1,1\r\n"  // an upper-case S is not dropped
            "   \r\n");
  Outcome o = Tool("valmerge");
  EXPECT_EQ(o.status, 0);
  // A matched card shows only its number, which the next carriage return overwrites. An unmatched
  // one adds its name and value and ends the line. Byte 0xA1 of code page 437 comes out as the
  // matching Unicode letter.
  EXPECT_EQ(o.out, kValMergeIntro +
                       "Cards listed are not matched in the price list:\n"
                       "\r   1)"
                       "\r   2) Name: Ifh-B\u00edff Efreet     Value: $0.00\n"
                       "\r   3)\r   4)"
                       "\r   5) Name: Stone Rain     Value: $0.00\n"
                       " All done!\n");
  CardRecord zombieAfter = zombie, wispAfter = wisp;
  zombieAfter.Value = "$2.5";
  // "$2.5" is shorter than the old "$0.00". A rewritten value has zeros behind its length, so the
  // bytes are cleared before the text is set again. "$1.25" is as long as the old value and needs
  // no clearing.
  zombieAfter.Value.bytes.fill(0);
  zombieAfter.Value = "$2.5";
  wispAfter.Value = "$1.25";
  const std::string after = Bytes(zombieAfter) + Bytes(efreet) + Bytes(bolt) + Bytes(wispAfter) +
                            Bytes(stone) + "partial";
  EXPECT_TRUE(ReadFileText(At("cardvlt.cvx")) == after);
  // A second run with the same prices must leave every byte as it is.
  o = Tool("valmerge");
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(ReadFileText(At("cardvlt.cvx")) == after);

  // With no prices all cards are listed, each with the value it already has; an unmatched card is
  // not set back to $0.00.
  WriteFile(At("price.lst"), "");
  o = Tool("valmerge");
  EXPECT_NE(o.out.find("\r   1) Name: Zombie Master     Value: $2.5\n"), std::string::npos);
  EXPECT_NE(o.out.find("\r   5) Name: Stone Rain     Value: $0.00\n All done!\n"), std::string::npos);
  EXPECT_TRUE(ReadFileText(At("cardvlt.cvx")) == after);
}

// A name from the database holding control codes (an escape sequence that
// would retitle the terminal) is shown with their graphic characters.
TEST_F(ToolsTest, ControlCodesInNamesNeverReachTheTerminal) {
  CardRecord odd = Record("Evil\x1b]0;pwned\x07\x01\x7f", 8, "Summon", "B", "gR", "", {});
  WriteFile(At("cardvlt.cvx"), Bytes(odd));
  WriteFile(At("price.lst"), "");
  Outcome o = Tool("valmerge");
  EXPECT_EQ(o.status, 0);
  // Escape, bell, 0x01 and 0x7F each appear as the symbol that code page 437 draws for them,
  // written here as Unicode characters.
  EXPECT_NE(o.out.find("\r   1) Name: Evil\u2190]0;pwned\u2022\u263a\u2302     Value: $0.00\n"),
            std::string::npos)
      << o.out;
  EXPECT_EQ(o.out.find('\x1b'), std::string::npos);
  // This check fits valmerge, which rings no bell; dbbuild ends its output with two.
  EXPECT_EQ(o.out.find('\x07'), std::string::npos);
}

TEST_F(ToolsTest, EmptyDatabaseChangesNothing) {
  WriteFile(At("cardvlt.cvx"), "");
  WriteFile(At("price.lst"), "Fog,0.10,1,1,1,1,1,1\r\n");
  Outcome o = Tool("valmerge");
  EXPECT_EQ(o.status, 0);
  // No card means no counter, so the closing line follows the heading directly.
  EXPECT_EQ(o.out, kValMergeIntro + "Cards listed are not matched in the price list:\n All done!\n");
  EXPECT_EQ(ReadFileText(At("cardvlt.cvx")), "");
}

TEST_F(ToolsTest, SampleWorkspaceBuildsAndTakesItsPrices) {
  fs::copy_file(SourceDir() + "/data/card.lst", At("card.lst"));
  fs::copy_file(SourceDir() + "/data/price.lst", At("price.lst"));
  ASSERT_EQ(Tool("dbbuild").status, 0);
  Outcome o = Tool("valmerge");
  ASSERT_EQ(o.status, 0);
  std::string db = ReadFileText(At("cardvlt.cvx"));
  ASSERT_EQ(db.size() % kCardRecordSize, 0u);
  size_t cards = db.size() / kCardRecordSize;
  EXPECT_GE(cards, 100u);
  std::set<std::string> names, types;
  std::set<int> colours, textLines;
  size_t priced = 0, longNames = 0;
  size_t previousLength = 0;
  for (size_t i = 0; i < cards; ++i) {
    CardRecord r;
    // The bytes are copied into a real record because an offset in the string need not be aligned
    // for one.
    std::memcpy(static_cast<void*>(&r), db.data() + i * kCardRecordSize, kCardRecordSize);
    names.insert(r.Name.str());
    types.insert(r.CardType.str());
    colours.insert(r.NameColour);
    if (r.Value.view() != "$0.00") ++priced;
    if (r.Name.size() == 28) ++longNames;
    // Equal lengths are allowed, since names of one length follow no fixed order.
    EXPECT_GE(r.Name.size(), previousLength) << "records stand by name length";
    previousLength = r.Name.size();
    // Counts the lines up to the first empty one, which ends the card text.
    int lines = 0;
    while (lines < kCardTextLines && !r.TextLines[static_cast<size_t>(lines)].empty()) ++lines;
    textLines.insert(lines);
  }
  // A set drops duplicates, so equal counts mean that no name occurs twice.
  EXPECT_EQ(names.size(), cards);
  for (const char* name : {"Zombie Master", "Drop of Honey", "Fungusaur", "Ifh-B\xa1" "ff Efreet",
                           "Firestorm Phoenix"})
    EXPECT_EQ(names.count(name), 1u) << name;
  for (const char* type : {"Enchant", "Instant", "Interrup", "Sorcery", "Summon", "Land", "Artifact"})
    EXPECT_EQ(types.count(type), 1u) << type;
  EXPECT_EQ(colours, (std::set<int>{6, 7, 8, 9, 10, 12, 14, 15}));
  for (int n = 0; n <= 16; ++n) EXPECT_EQ(textLines.count(n), 1u) << n << " text lines";
  EXPECT_GE(longNames, 2u);
  // In whole numbers this asks for more than 80 percent: of 100 cards at least 81 must have a
  // price.
  EXPECT_GT(priced * 10, cards * 8) << "most cards have a price";
}

}  // namespace
}  // namespace cv

namespace cv {
namespace {

// A tool run on a terminal (a pseudo-terminal) in the folder: what it wrote
// and how long it took.
struct TerminalRun {
  std::string out;
  double seconds = 0;
};

// Starts the tool with two arguments, so it does not wait for a key, and reads until the terminal
// closes. The reading must not pause, or a full terminal buffer would block the tool and distort
// the time.
TerminalRun RunOnTerminal(const std::string& name, const std::string& folder) {
  TerminalRun run;
  const std::string program = testing::ProgramPath(name);
  const auto start = std::chrono::steady_clock::now();
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(90);
    ::execl(program.c_str(), program.c_str(), "x", "x", nullptr);
    ::_exit(91);
  }
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the program has ended
    run.out.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  // Wall-clock time from before the fork, so it includes the start of the program and can only
  // make the allowance for counter steps larger.
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

// On a terminal the counters show about 20 steps a second, and always their
// last figure; redirected, every step is written (the tests above).
TEST_F(ToolsTest, CountersOnATerminalArePacedAndEndOnTheLastFigure) {
  // Enough cards that a counter writing every step would go far beyond the limit: two counters of
  // dbbuild would give 60000 carriage returns.
  constexpr int kCards = 30000;
  std::string list, prices;
  for (int i = 0; i < kCards; ++i) {
    list += "Card: Card " + std::to_string(i) + " @7\r\nType: Artifact\r\nCost: 1\r\nRarity: gC\r\nComment:\r\n---\r\n";
    prices += "Card " + std::to_string(i) + ",1.00,a,b,c,d,e,f\r\n";
  }
  WriteFile(At("card.lst"), list);
  WriteFile(At("price.lst"), prices);
  for (const char* name : {"dbbuild", "valmerge"}) {
    SCOPED_TRACE(name);
    TerminalRun run = RunOnTerminal(name, work_);
    // The terminal turns each line feed into CR LF, so ordinary line ends are counted as well; the
    // fixed 40 in the limit leaves room for them.
    const size_t steps = static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\r'));
    // Two counters of dbbuild, one of valmerge, plus the line ends (CR LF on a terminal).
    EXPECT_LE(steps, static_cast<size_t>(run.seconds * 3 * 20) + 40) << run.seconds << " s";
    if (std::string(name) == "dbbuild") {
      // The last figure must be shown even when it falls between two paced steps.
      EXPECT_NE(run.out.find("\r30000\r\nSorting datafile...!"), std::string::npos);
      EXPECT_NE(run.out.find("\r30000\r\nErasing file...!"), std::string::npos);
    } else {
      // Every card has a price here, so no name is listed and the closing line follows the last
      // number directly.
      EXPECT_NE(run.out.find("30000) All done!"), std::string::npos);
    }
  }
  EXPECT_EQ(ReadFileText(At("cardvlt.cvx")).size(), kCards * kCardRecordSize);
}

}  // namespace
}  // namespace cv
