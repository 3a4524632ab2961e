// The exchange file and the printed report of a small deck, byte for byte,
// their append question, the printer's pages, and files that an interrupted
// write leaves whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/exchange_file.h"
#include "deck/deck_statistics.h"
#include "files/report.h"
#include "screen/text_screen.h"
#include "tests/files/temp_folder.h"
#include "tests/grid/grid_fixture.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::ReadFileText;

// A grid of three cards, a folder of its own and the deck name "mydeck", on top of the console,
// settings and table of GridFixture. Between them the rows hold a filled and an empty comment, an
// overlong name, a letter beyond ASCII and a tag. The tests rely on the sums: 4 + 1 + 3 = 8 cards,
// and 4 x 0.10 + 1 x 2.50 + 3 x 15.00 = 47.90.
struct SmallDeck : testing::GridFixture {
  testing::FilesFolder folder;
  DeckValues deck;
  SmallDeck() {
    deck.directory = folder.path().string() + "/";
    deck.name = "mydeck";
    Add({.name = "Llanowar Elves", .colour = 10, .comment = "M", .count = "4", .cost = "G", .rarity = "lC",
         .value = "$0.10"});
    // The name has 28 characters, two more than the exchange file and the report show, so both
    // must cut it to "Angus Mackenzie the Peacef".
    Add({.name = "Angus Mackenzie the Peaceful", .count = "1", .cost = "WUG", .rarity = "lR", .value = "$2.50"});
    Add({.name = "Dand\x83n", .count = "3", .type = "Land", .rarity = "aU", .value = "$15.00"});
    // Rows count from 1, so this is the Angus row; its tag is the \xFB in the expected texts.
    t.Rows[2].Tagged = true;
  }
  std::string File(std::string_view ext) const { return folder / ("mydeck" + std::string(ext)); }
  // Used to see that a write leaves no second file behind. The order is whatever the file system
  // gives, so compare whole lists only when one name is expected.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.push_back(e.path().filename());
    return names;
  }
};

// The file's name, then one line for each row: tag, name, comment, count, type, cost, rarity,
// value. An empty field keeps its comma.
const std::string kSection =
    "mydeck.dat\r\n"
    ",Llanowar Elves,M,4,Summon,G,lC,$0.10\r\n"
    "\xFB,Angus Mackenzie the Peacef,,1,Summon,WUG,lR,$2.50\r\n"
    ",Dand\x83n,,3,Land,,aU,$15.00\r\n";

TEST(ExchangeFile, SectionOfASmallDeck) {
  SmallDeck d;
  EXPECT_EQ(ExchangeSection(d.t, d.s, "mydeck.dat"), kSection);
}

TEST(ExchangeFile, TheAnswerToTheAppendQuestion) {
  struct Case {
    const char* what;
    KeyCode answer;
    std::string after;
    bool written;
  };
  const std::string old = "old.dat\r\n,Fog,,1,Instant,G,lC,$0.10\r\n";
  for (const Case& k : {Case{"Enter appends a section", kKeyEnter, old + kSection, true},
                        Case{"Y appends a section", 'y', old + kSection, true},
                        Case{"Esc leaves the file", kKeyEsc, old, false},
                        Case{"any other key writes it anew", 'n', kSection, true}}) {
    SCOPED_TRACE(k.what);
    SmallDeck d;
    d.folder.Write("mydeck.dat", old);
    // The answer is queued before the call, because the write asks its question and reads the key
    // before it returns.
    d.dev.Key(k.answer);
    EXPECT_EQ(WriteExchangeFile(d.c, d.status, d.t, d.s, d.deck), k.written);
    EXPECT_EQ(ReadFileText(d.File(".dat")), k.after);
    EXPECT_NE(RowText(d.c.video, 50).find("\".dat\" file exists: append?"), std::string::npos);
    // Whether appended, replaced or refused, the folder holds the one file and no leftover of the
    // write.
    EXPECT_EQ(d.FolderNames().size(), 1u);
  }
}

TEST(ExchangeFile, ANewFileIsWrittenWithoutAQuestionInTheNameOfAnyCase) {
  SmallDeck d;
  d.deck.name = "my dk";
  // No key is queued: with no such file yet there is nothing to ask.
  EXPECT_TRUE(WriteExchangeFile(d.c, d.status, d.t, d.s, d.deck));
  std::string section = kSection;
  // The first six characters are "mydeck"; the file name drops the space of "my dk".
  section.replace(0, 6, "mydk");
  EXPECT_EQ(ReadFileText(d.folder / "mydk.dat"), section);
  // An existing file in another letter case is the one asked about and replaced.
  d.folder.Write("MYDK.DAT", "old\r\n");
  std::filesystem::remove(d.folder / "mydk.dat");
  // Neither Enter, Y nor Esc, so the "old" line goes and the section stands alone, still under the
  // capital name.
  d.dev.Key('n');
  EXPECT_TRUE(WriteExchangeFile(d.c, d.status, d.t, d.s, d.deck));
  EXPECT_EQ(ReadFileText(d.folder / "MYDK.DAT"), section);
}

TEST(ExchangeFile, AnInterruptedRewriteLeavesTheOldFileWhole) {
  SmallDeck d;
  const std::string old = "old.dat\r\n" + std::string(100, 'x') + "\r\n";
  d.folder.Write("mydeck.dat", old);
  std::string big(200000, 'y');
  // The size limit is set within the function given to InChild, and the outcome comes back as a
  // number, where 0 would mean that the write went through.
  int code = testing::InChild([&] {
    testing::LimitFileSize(4096);  // the disk fills up part-way
    // The 200000 bytes are far beyond the limit of 4096, so the write must fail before its end.
    return testing::ErrorOf([&] { WriteExchangeSection(d.File(".dat"), WriteMode::Replace, big); });
  });
  EXPECT_NE(code, 0);
  EXPECT_EQ(ReadFileText(d.File(".dat")), old);
  // The half-written data must not stay behind under another name either.
  EXPECT_EQ(d.FolderNames(), std::vector<std::string>{"mydeck.dat"});
}

TEST(Report, RowLinesInBothStyles) {
  SmallDeck d;
  EXPECT_EQ(ReportRowLine(d.t, d.s, 1),
            " \xDDLlanowar Elves            \xB3M         \xB3 4\xB3Summon  \xB3      G\xB3        lC\xB3 $0.10\xDE");
  // The literal is split after \xDD because a hex escape takes in every hex digit that follows,
  // and the A of Angus is one.
  EXPECT_EQ(ReportRowLine(d.t, d.s, 2),
            "\xFB\xDD""Angus Mackenzie the Peacef\xB3          \xB3 1\xB3Summon  \xB3    WUG\xB3        lR\xB3 $2.50\xDE");
  d.s.AsciiFrames = true;
  EXPECT_EQ(ReportRowLine(d.t, d.s, 3),
            " |Dand\x83n                    |          | 3|Land    |       |        aU|$15.00|");
  // Tag 1, name 26, comment 10, count 2, type 8, cost 7, rarity 10 and value 6 make 70, and the 8
  // frame characters bring it to 78.
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(ReportRowLine(d.t, d.s, slot).size(), 78u);
}

TEST(Report, DeckValueCountsOnlyNumbers) {
  SmallDeck d;
  // The second argument is the number of rows to add up.
  EXPECT_NEAR(DeckValue(d.t, 3), 47.90, 1e-9);
  d.Add({.name = "Odd", .count = "2", .value = "$n/a"});
  // Neither new row may move the sum: "$n/a" is no number, and 0 times 99.00 is nothing.
  d.Add({.name = "None", .count = "0", .value = "$99.00"});
  EXPECT_NEAR(DeckValue(d.t, 5), 47.90, 1e-9);
  // Texts a C number reader would take: they count 0, as in the statistics' "$" table.
  for (const char* odd : {"$nan", "$inf", "$1e3", "$0x10", "$ 5"}) {
    SCOPED_TRACE(odd);
    // Row 4 is "Odd" with a count of 2, so a text wrongly read as a number shows in the sum:
    // "$1e3" would add 2000.
    d.t.Rows[4].Value = odd;
    EXPECT_EQ(ValueAmount(odd), 0.0);
    EXPECT_NEAR(DeckValue(d.t, 5), 47.90, 1e-9);
  }
}

// A value of whole dollars, as a price list may give it, counts in full.
TEST(Report, TotalValueCountsWholeDollars) {
  SmallDeck d;
  d.Add({.name = "Fog", .count = "2", .value = "$5"});
  d.s.AsciiFrames = true;
  EXPECT_TRUE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
  // Two cards at 5 dollars add 10.00 to the 47.90 and 2 to the 8 cards.
  EXPECT_NE(ReadFileText(d.File(".txt")).find("Total number of cards: 10     Total value: $57.90\r\n"),
            std::string::npos);
}

// The whole report as a file: block style copies the grid header and the
// lower panel from the screen; the notes come from the deck file.
TEST(Report, BlockStyleFileWithNotesAndTheShownPanel) {
  SmallDeck d;
  d.s.PrintNotes = true;
  // The report copies the panel from the screen, so it has to be drawn, and the card text written
  // into it, before the print.
  DrawCrunched(d.c, CardTextPanel, kPanelRow);
  WriteAt(d.c, 3, 37, "Tap: add G to your mana pool.", 7, 0);
  // The notes are the "//" lines above CARDVAULT; the "//" after the card line lies in the card
  // part.
  d.folder.Write("mydeck.tek", "//Elves first\r\n//\r\n//  then the rest\r\nCARDVAULT\r\nFog| 1| |*\r\n//\r\n");
  EXPECT_TRUE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
  EXPECT_GOLDEN(ReadFileText(d.File(".txt")), "reports/block_report.txt");
}

TEST(Report, AsciiStyleWithoutADeckFileAndTheAppendQuestion) {
  SmallDeck d;
  d.s.PrintNotes = true;
  // Set before the expected text is built, since ReportRowLine reads the same setting.
  d.s.AsciiFrames = true;
  const std::string dashes(78, '-');
  // Notes are asked for, but the folder has no mydeck.tek, hence "No notes found.".
  // RowLinesInBothStyles holds the row lines to literal texts, so they can be reused here.
  const std::string report =
      "\r\nCARDVAULT REPORT\r\n"
      "\r\nList: mydeck.txt     Total number of cards: 8     Total value: $47.90\r\n\r\n"
      "Notes:\r\n\r\nNo notes found.\r\n\r\n" +
      dashes + "\r\n" + ReportRowLine(d.t, d.s, 1) + "\r\n" + ReportRowLine(d.t, d.s, 2) + "\r\n" +
      ReportRowLine(d.t, d.s, 3) + "\r\n" + dashes + "\r\n";
  EXPECT_TRUE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
  EXPECT_EQ(ReadFileText(d.File(".txt")), report);
  // From here on the file exists and each print asks: Enter appends a second report, Esc leaves
  // both and returns false, and any other key, here x, starts the file anew.
  d.dev.Key(kKeyEnter);
  EXPECT_TRUE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
  EXPECT_EQ(ReadFileText(d.File(".txt")), report + report);
  d.dev.Key(kKeyEsc);
  EXPECT_FALSE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
  EXPECT_EQ(ReadFileText(d.File(".txt")), report + report);
  d.dev.Key('x');
  EXPECT_TRUE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
  EXPECT_EQ(ReadFileText(d.File(".txt")), report);
}

// Prints decks to a file that stands in for the printer and takes the result apart: Print returns
// the lines, PageEnds finds where the pages end. The folder is declared before the path that is
// made from it.
class PrinterReport : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("CARDVAULT_PRINTER", printer_.c_str(), 1); }
  void TearDown() override { ::unsetenv("CARDVAULT_PRINTER"); }
  // The printed lines of a deck of n numbered rows.
  std::vector<std::string> Print(int n, bool ascii) {
    testing::GridFixture d;
    d.AddNumbered(n);
    d.s.PrintToPrinter = true;
    d.s.PrintNotes = true;
    d.s.AsciiFrames = ascii;
    DeckValues deck;
    deck.directory = folder_.path().string() + "/";
    deck.name = "pages";
    EXPECT_TRUE(PrintReport(d.c, d.status, d.t, d.s, deck));
    std::string text = ReadFileText(printer_);
    // Removed so that a second Print in the same test sees only its own pages.
    std::filesystem::remove(printer_);
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < text.size(); at = end + 2) {
      // The split needs the text to end in "\r\n"; a last line without it would not be found and
      // would break the walk.
      end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  }
  // The lines that are a form feed, each named by the line before it.
  static std::vector<std::string> PageEnds(const std::vector<std::string>& lines) {
    std::vector<std::string> before;
    // Starts at 1 because each find looks at the line before. A form feed counts only when it has
    // a line to itself.
    for (size_t i = 1; i < lines.size(); ++i)
      if (lines[i] == "\f") before.push_back(lines[i - 1].substr(0, 12));
    return before;
  }
  testing::FilesFolder folder_;
  std::string printer_ = folder_ / "lpt.txt";
};

TEST_F(PrinterReport, FormFeedsAfterTheNotesEveryFiftyFiveRowsAndAtTheEnd) {
  std::vector<std::string> lines = Print(110, true);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "CARDVAULT REPORT");
  // 110 rows are two pages of 55, so feeds follow cards 55 and 110. The first feed closes the
  // notes, and the last comes after the line of dashes below the grid.
  EXPECT_EQ(PageEnds(lines), (std::vector<std::string>{"No notes fou", " |Card 55   ", " |Card 110  ", std::string(12, '-')}));
  // A deck of 30 rows makes no pages of its own.
  EXPECT_EQ(PageEnds(Print(30, true)), (std::vector<std::string>{"No notes fou", std::string(12, '-')}));
}

TEST_F(PrinterReport, APanelThatWouldStraddleAPageStartsOnANewOne) {
  std::vector<std::string> lines = Print(50, false);  // 50 rows leave no room for the 11 footer lines
  std::vector<std::string> ends = PageEnds(lines);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0], "No notes fou");
  EXPECT_EQ(ends[1], std::string("\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF"));  // the grid edge, row 35
  // 44 rows and 11 footer lines are just the 55 of a page, so only the feeds after the notes and
  // at the end remain; 50 and 11 make 61 and need one more.
  EXPECT_EQ(PageEnds(Print(44, false)).size(), 2u);
}

TEST_F(PrinterReport, PrinterNotReadyWritesNothing) {
  ::setenv("CARDVAULT_PRINTER", (folder_ / "gone/lpt").c_str(), 1);
  SmallDeck d;
  d.s.PrintToPrinter = true;
  bool noticed = false;
  d.dev.onPresent = [&](const VideoState& v) {
    if (RowText(v, 50).find("Printer not ready...") != std::string::npos) noticed = true;
  };
  EXPECT_FALSE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
  EXPECT_TRUE(noticed);
  // A printer that fails must not turn the print into a file.
  EXPECT_FALSE(std::filesystem::exists(d.File(".txt")));
}

// A printer pipe whose reader takes nothing more: the print gives up after a
// few seconds without progress, or at once on Esc; the session goes on.
TEST_F(PrinterReport, AStalledPipeGivesUpOrIsLeftWithEsc) {
  const std::string fifo = folder_ / "lp.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::setenv("CARDVAULT_PRINTER", fifo.c_str(), 1);
  // The reader comes first, as opening a pipe for writing without blocking fails while nobody
  // reads. It never reads, so what fills the pipe stays there for both cases.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  {  // another job fills the pipe to the brim
    const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const std::string block(4096, 'x');
    // Ends when the full pipe refuses a block: a write that may not block then returns -1.
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
  }
  struct Case {
    bool esc;
    const char* notice;
  };
  for (const Case& k : {Case{false, "Printer not ready..."}, Case{true, "Printing canceled..."}}) {
    SCOPED_TRACE(k.notice);
    SmallDeck d;
    d.s.PrintToPrinter = true;
    // Queued before the print, so the Esc is already there when the waiting begins.
    if (k.esc) d.dev.Key(kKeyEsc);
    bool noticed = false;
    d.dev.onPresent = [&](const VideoState& v) {
      if (RowText(v, 50).find(k.notice) != std::string::npos) noticed = true;
    };
    const uint64_t start = d.dev.NowMs();
    EXPECT_FALSE(PrintReport(d.c, d.status, d.t, d.s, d.deck));
    EXPECT_TRUE(noticed);
    // These are unsigned: a print that took less than the 2000 ms of the notice would wrap round
    // to a huge number, which the upper bound below then catches.
    const uint64_t waited = d.dev.NowMs() - start - 2000;  // the notice's own 2000 ms
    if (k.esc) EXPECT_LT(waited, kPrinterPatienceMs);
    else EXPECT_GE(waited, kPrinterPatienceMs);
    // Holds for both cases, so giving up may take at most a second more than the set patience.
    EXPECT_LT(waited, kPrinterPatienceMs + 1000);
  }
  ::close(reader);
}

}  // namespace
}  // namespace cv
