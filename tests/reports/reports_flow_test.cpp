// F7, Alt+P and Alt+N in the command loop on the headless console: the
// exchange file turned into a page by the real webtab, the notes of a deck
// file edited and saved, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/startup.h"
#include "files/deck_notes.h"
#include "tests/app/app_fixture.h"
#include "tests/files/temp_folder.h"
#include "tests/support/golden.h"
#include "tests/support/quick_config.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessRun;
using testing::ReadFileText;

// Plays commands into a command loop on a headless console, then checks the files they leave in a
// temporary folder and the messages they showed on the way. The sample tests let the tools prepare
// a copy of the data, load each deck and compare the page from webtab with the deck still in
// memory. ReportFlow records screen row 50 at each present, because a message may be gone by the
// time the command returns. Keys that a command will ask for must be queued on the device before
// it runs. The last test calls the notes rewrite directly.
testing::Outcome RunTool(const std::string& program, std::vector<std::string> args, const std::string& folder) {
  testing::ProgramRun r;
  r.program = program;
  r.args = std::move(args);
  r.folder = folder;
  return testing::RunProgram(r);
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The sample workspace in a fresh folder, its database built by dbbuild.
class SampleWorkspace : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(fs::path(testing::SourceDir()) / "data"))
      if (e.is_regular_file() && e.path().filename() != "README.md")
        fs::copy_file(e.path(), folder_.path() / e.path().filename());
    // The tools work on the copied files, so the copying comes first. A failed assertion here ends
    // SetUp, and the test body is then skipped.
    for (const char* tool : {"dbbuild", "valmerge"})
      ASSERT_EQ(RunTool(tool, {"x", "x"}, folder_.path()).status, 0);
    folder_.Write("cardvlt.cfg", testing::QuickConfig(ReadFileText(folder_ / "cardvlt.cfg")));
  }
  testing::AppFolder folder_;
};

TEST_F(SampleWorkspace, WebtabMakesAPageWithEveryRowOfEverySampleDeck) {
  for (const auto& e : fs::directory_iterator(folder_.path())) {
    if (e.path().extension() != ".tek") continue;
    const std::string deck = e.path().stem();
    SCOPED_TRACE(deck);
    HeadlessRun run;
    Workspace& w = *run.w;
    ASSERT_TRUE(StartUp(w, {deck + ".tek"}));
    StartCommandLoop(w);
    ASSERT_GT(w.cards.DeckCount, 0);
    RunCommand(w, kKeyF7);
    const std::string dat = folder_ / (deck + ".dat");
    ASSERT_TRUE(fs::exists(dat));
    testing::Outcome o = RunTool("webtab", {deck + ".dat"}, folder_.path());
    EXPECT_EQ(o.out, "Wrote: " + deck + ".html\n");
    const std::string html = ReadFileText(folder_ / (deck + ".html"));
    EXPECT_EQ(Occurrences(html, "<tr>"), w.cards.DeckCount);
    EXPECT_EQ(Occurrences(html, "</tr>\r\n"), w.cards.DeckCount);
    // Row by row in display order: the name cell, and the value as the last cell.
    size_t at = 0;
    for (int s = 1; s <= w.cards.DeckCount; ++s) {
      const std::string name = w.cards.NameOfSlot(s).str();
      // Names the page writes otherwise (escaped, or letters beyond ASCII) are passed over.
      if (name.find_first_of("<>&\"'") != std::string::npos ||
          std::any_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
        continue;
      size_t row = html.find("<tr><td> " + name.substr(0, 26) + " </td>", at);
      ASSERT_NE(row, std::string::npos) << name;
      size_t end = html.find("</tr>", row);
      EXPECT_NE(html.rfind("<td> " + w.cards.Rows[s].Value.str() + " </td></tr>", end), std::string::npos);
      at = end;
    }
  }
}

class ReportFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteAll();
    ASSERT_TRUE(StartUp(W(), {}));
    StartCommandLoop(W());
    // Hooked up after the start, so messages from StartUp and StartCommandLoop are not in the
    // list.
    run_.dev.onPresent = [this](const VideoState& v) { statuses_.push_back(RowText(v, 50)); };
  }
  Workspace& W() { return *run_.w; }
  void Run(KeyCode key) { RunCommand(W(), key); }
  // Looks through everything recorded since SetUp. The list is not cleared between commands, so a
  // negative check means that the text has not appeared on row 50 at any time in the test.
  bool Showed(const std::string& text) const {
    for (const std::string& s : statuses_)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  testing::AppFolder folder_;
  HeadlessRun run_;
  std::vector<std::string> statuses_;
};

TEST_F(ReportFlow, EmptyDeckWritesNothing) {
  Run(kKeyF7);
  Run(AltKey('p'));
  EXPECT_TRUE(Showed("No cards, adjust the # values or add more..."));
  EXPECT_FALSE(fs::exists(folder_ / "noname.dat"));
  EXPECT_FALSE(fs::exists(folder_ / "noname.txt"));
}

TEST_F(ReportFlow, AltPFollowsThePrintTarget) {
  const std::string printer = folder_ / "lpt.txt";
  ::setenv("CARDVAULT_PRINTER", printer.c_str(), 1);
  // The deck is empty after SetUp; these two commands give it the 8 cards that the report counts.
  Run('1');
  Run(kKeyF5);
  Run(AltKey('p'));  // the plain configuration prints to a file
  EXPECT_TRUE(Showed("Printing deck and grid..."));
  std::string report = ReadFileText(folder_ / "noname.txt");
  EXPECT_NE(report.find("List: noname.txt     Total number of cards: 8     Total value: $18.10"),
            std::string::npos);
  // The key help is the panel below the grid; its arrow glyphs print as spaces.
  EXPECT_NE(report.find("\r\n \xDD           \xF0 Move select bar"), std::string::npos);
  // The variable already names the printer, but it must have no effect while the target is a file.
  EXPECT_FALSE(fs::exists(printer));
  Run(AltKey('t'));  // to the printer: no question, no file
  Run(AltKey('p'));
  ::unsetenv("CARDVAULT_PRINTER");
  // The same report, with a page after the notes and one at the end.
  std::string paged = report;
  // The 19 characters are the 15 of the sentence and two line ends. The empty line after the notes
  // becomes a line holding a form feed; nothing else in the body differs.
  paged.replace(paged.find("No notes found.\r\n\r\n"), 19, "No notes found.\r\n\f\r\n");
  EXPECT_EQ(ReadFileText(printer), paged + "\f\r\n");
  EXPECT_EQ(ReadFileText(folder_ / "noname.txt"), report);
}

TEST_F(ReportFlow, NotesOnADeckWithoutAFileAreRefused) {
  Run(AltKey('n'));
  EXPECT_TRUE(Showed("Must SAVE or LOAD before editing notes..."));
  EXPECT_FALSE(Showed("GENERAL COMMENTS"));
  EXPECT_NE(RowText(run_.console.video, 3).find("QUIT"), std::string::npos);  // the grid stays
}

TEST_F(ReportFlow, SavedNotesReplaceTheOldOnesAndKeepEveryCardLine) {
  // Unlike in the refusal above, the deck now gets a name and a file to go with it.
  W().deck.name = "elves";
  const std::string deck =
      "//old note\r\n"
      "//second\r\n"
      "  CARDVAULT  \r\n"
      "Llanowar Elves| 4| M\r\n"
      "\r\n"
      "Forest| 10| |*  // behind a card\r\n"
      "Sol Ring| 1| \r\n"
      "//\r\n";
  folder_.Write("elves.tek", deck);
  // End and "!" make "old note!". Down, Home and two Dels turn "second" into "cond". Esc leaves
  // the editor and Enter accepts the question about saving.
  run_.dev.Keys({kKeyEnd, '!', kKeyDown, kKeyHome, kKeyDel, kKeyDel, kKeyEsc, kKeyEnter});
  Run(AltKey('n'));
  EXPECT_TRUE(Showed("Enter comments on deck or collection..."));
  EXPECT_TRUE(Showed("Comments: save changes?"));
  // The comment behind the Forest card has moved up to the other notes, and its card line stays
  // without it. Spaces around the lines are trimmed, the blank line between the cards is gone, and
  // an empty line stands where the lone "//" was.
  EXPECT_EQ(ReadFileText(folder_ / "elves.tek"),
            "//old note!\r\n"
            "//cond\r\n"
            "// behind a card\r\n"
            "CARDVAULT\r\n"
            "Llanowar Elves| 4| M\r\n"
            "Forest| 10| |*\r\n"
            "Sol Ring| 1|\r\n"
            "\r\n");
  EXPECT_NE(RowText(run_.console.video, 3).find("QUIT"), std::string::npos);  // the main screen again
  for (const auto& e : fs::directory_iterator(folder_.path()))
    EXPECT_NE(e.path().filename().string().front(), '.') << e.path();  // no temporary file left
}

TEST_F(ReportFlow, NotesLeftWithoutAChangeLeaveTheFileAsItWas) {
  W().deck.name = "elves";
  const std::string deck = "//" + std::string(79, 'n') + "\r\nCARDVAULT\r\nForest| 1|\r\n";
  folder_.Write("elves.tek", deck);
  // Esc is the only key queued: without a change there must be no question to answer.
  run_.dev.Key(kKeyEsc);
  Run(AltKey('n'));
  EXPECT_FALSE(Showed("Comments: save changes?"));
  EXPECT_EQ(ReadFileText(folder_ / "elves.tek"), deck);
}

// A hand-written file with more note lines than the editor's 45: the editor
// changes the first 45, the lines after them are written back as they stood
// and stay after the 45th, wherever the edited ones end.
TEST_F(ReportFlow, NotesPastTheFortyFifthLineAreWrittenBackAsTheyStood) {
  W().deck.name = "long";
  std::string deck;
  for (int i = 1; i <= 45; ++i) deck += i <= 2 ? "//n" + std::to_string(i) + "\r\n" : "//\r\n";
  const std::string past = "//not found: Kird Ape| 4\r\n//" + std::string(120, 'p') + "\r\n//line 48\r\n";
  deck += past + "CARDVAULT\r\nForest| 1|\r\n";
  folder_.Write("long.tek", deck);
  run_.dev.Keys({kKeyEnd, '!', kKeyEsc, kKeyEnter});
  Run(AltKey('n'));
  std::string want = "//n1!\r\n//n2\r\n";
  for (int i = 3; i <= 45; ++i) want += "//\r\n";
  want += past + "CARDVAULT\r\nForest| 1|\r\n";
  EXPECT_EQ(ReadFileText(folder_ / "long.tek"), want);
}

// A note line wider than the editor's 76 columns (a long "not found"
// line) keeps its end when the editor left it as it was; an edited line is
// what the editor holds.
TEST_F(ReportFlow, NotesWiderThanTheEditorKeepTheirEndUnlessEdited) {
  W().deck.name = "wide";
  const std::string wide = "not found: " + std::string(200, 'w');
  folder_.Write("wide.tek", "//" + wide + "\r\n//n2\r\n//" + wide + "\r\nCARDVAULT\r\nForest| 1|\r\n");
  run_.dev.Keys({kKeyDown, kKeyEnd, '!', kKeyDown, kKeyHome, kKeyDel, kKeyEsc, kKeyEnter});
  Run(AltKey('n'));
  EXPECT_EQ(ReadFileText(folder_ / "wide.tek"),
            "//" + wide + "\r\n//n2!\r\n//" + wide.substr(1, 75) + "\r\nCARDVAULT\r\nForest| 1|\r\n");
}

TEST(NotesRewrite, ARewriteStoppedPartWayLeavesTheOldFileWhole) {
  testing::FilesFolder folder;
  std::string deck = "//note\r\nCARDVAULT\r\n";
  // The 2000 lines bring the file to about 43,000 bytes, far above the limit of 8192 set below.
  for (int i = 0; i < 2000; ++i) deck += "Forest| 1| card " + std::to_string(i) + "\r\n";
  const std::string path = folder.Write("big.tek", deck);
  NoteLines notes;
  notes[0] = "a new note";
  // The limit is set inside the child, so this process can still write the full file at the end of
  // the test.
  int code = testing::InChild([&] {
    testing::LimitFileSize(8192);  // the disk is full before the new file is
    return testing::ErrorOf([&] { RewriteDeckNotes(path, notes); });
  });
  EXPECT_NE(code, 0);
  EXPECT_EQ(ReadFileText(path), deck);
  // One entry in the folder means that the stopped rewrite left no partial file beside the deck.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  RewriteDeckNotes(path, notes);
  // The first 8 characters are "//note" and its line end. Everything after them must come through
  // unchanged, and the unused entries of the notes add no lines.
  EXPECT_EQ(ReadFileText(path), "//a new note\r\n" + deck.substr(8));
}

// Spaces that a card line reads as part of it stay: "|  " is a comment of one
// space, which keeps the database's default comment away at the next load;
// spaces before a name are part of it for the exact names of FAST LOAD.
TEST(NotesRewrite, CardLinesKeepTheSpacesOfTheirComment) {
  testing::FilesFolder folder;
  const std::string path = folder.Write(
      "d.tek", "//old\r\nCARDVAULT\r\nLlanowar Elves| 4|  // none of its own\r\n  Fog| 1| F\r\n");
  NoteLines notes;
  notes[0] = "new";
  RewriteDeckNotes(path, notes);
  EXPECT_EQ(ReadFileText(path), "//new\r\nCARDVAULT\r\nLlanowar Elves| 4|  \r\n  Fog| 1| F\r\n");
}

}  // namespace
}  // namespace cv
