// The notes editor on the headless console: key sequences on a small buffer,
// the lines, cursor and changed flag they leave, the mouse and printing.
#include "screen/notes_editor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/crunched.h"
#include "screen/mouse.h"
#include "screen/stored_screens.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace cv {
namespace {

// Ctrl with a letter gives the letter's place in the alphabet, and Y is the 25th.
constexpr KeyCode kCtrlY = 25;

// Everything one call of EditNotes needs, on a headless device. The keys are queued in the device
// first, then the editor runs through them in one call, and the tests read the lines, the cursor
// and the screen that remain. The device is declared before the console because the console is
// built on it.
struct EditorRun {
  HeadlessDevice dev;
  Console c{dev};
  StatusSetup status;
  InsertMode insert;
  NoteLines lines;
  int cursorCol = 0, cursorRow = 0;  // where the editor left the cursor last

  // The text is copied into the buffer line by line without a check on the count, so a test must
  // not pass more lines than NoteLines holds.
  explicit EditorRun(const std::vector<std::string>& text, bool insertOn = false) {
    SetProgramMode(c);
    MouseInit(c, status.shifts);
    DrawCrunched(c, NotesScreen, 1);
    insert.on = insertOn;
    for (size_t k = 0; k < text.size(); ++k) lines[k] = text[k];
    // The callback holds this object's address, so an EditorRun must stay where it was built.
    dev.onPresent = [this](const VideoState& v) {
      // The save question stands in row 50. Leaving out rows from 48 on keeps its cursor from
      // replacing the last one of the page.
      if (v.cursorRow < 48) {
        cursorCol = v.cursorCol;
        cursorRow = v.cursorRow;
      }
    };
  }
  // Runs the editor: the keys, then Esc, then Enter for the save question if
  // it comes. Returns whether the notes are to be saved.
  bool Run(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) dev.Key(k);
    // Without a change no question comes, and the Enter stays in the script unread; KeysOfThePage
    // tests for that.
    dev.Keys({kKeyEsc, kKeyEnter});
    // Both corners belong to the page: columns 3 to 78 are 76 characters, rows 3 to 47 are 45
    // lines.
    return EditNotes(c, status, lines, 3, 3, 78, 47, insert);
  }
  // Empty lines at the end are dropped so that a case lists only its text; empty lines between
  // others stay. A test therefore cannot see how many blank lines follow the last text.
  std::vector<std::string> Text() const {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.str());
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
};

std::string Rep(char ch, size_t n) { return std::string(n, ch); }

struct EditCase {
  const char* what;
  std::vector<std::string> before;
  bool insert;
  std::vector<KeyCode> keys;
  std::vector<std::string> after;
  // Counted from 1 within the page, so 1, 1 is column 3, row 3 of the screen.
  int x, y;
  // Also the expected answer of Run, since its Enter says yes to the question that only a change
  // brings up.
  bool changed;
};

std::vector<std::string> NumberedLines(int from, int to) {
  std::vector<std::string> v;
  for (int k = from; k <= to; ++k) v.push_back("L" + std::to_string(k));
  return v;
}

// L1 to L10, an empty line, then L11 to L44: again 45 lines, with L45 pushed off the page.
std::vector<std::string> FullPageWithLine11Opened() {
  std::vector<std::string> v = NumberedLines(1, 10);
  v.push_back("");
  for (const std::string& s : NumberedLines(11, 44)) v.push_back(s);
  return v;
}

std::vector<std::string> Line45AndHidden() {
  std::vector<std::string> v(45);
  v[43] = "x";
  v[44] = "last";
  v.push_back("hidden");
  return v;
}

std::vector<KeyCode> Repeat(KeyCode k, int n) { return std::vector<KeyCode>(static_cast<size_t>(n), k); }

std::vector<KeyCode> Concat(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Two cases traced: with 75 letters End goes to column 76, Z lands there, the cursor cannot move
// on, and Q replaces Z. Joining 70 and 10 letters makes 80, so 4 are lost, 6 of the b's stay, and
// the cursor stands at the seam, column 71.
const std::vector<EditCase> kCases = {
    {"insert types into the line", {"abc"}, true, {kKeyRight, 'X'}, {"aXbc"}, 3, 1, true},
    {"overwrite replaces", {"abc"}, false, {kKeyRight, 'X'}, {"aXc"}, 3, 1, true},
    {"Ins switches to insert", {"abc"}, false, {kKeyIns, kKeyRight, 'X'}, {"aXbc"}, 3, 1, true},
    {"overwrite in column 76 stays there", {Rep('a', 75)}, false, {kKeyEnd, 'Z', 'Q'},
     {Rep('a', 75) + "Q"}, 76, 1, true},
    {"insert in column 76 overwrites", {Rep('a', 75) + "b"}, true, {kKeyEnd, 'Z'}, {Rep('a', 75) + "Z"}, 76,
     1, true},
    {"insert into a full line drops its last character", {Rep('a', 75) + "b"}, true, {'X'},
     {"X" + Rep('a', 75)}, 2, 1, true},
    {"Tab in overwrite only moves", {"abcdefgh"}, false, {kKeyTab}, {"abcdefgh"}, 6, 1, false},
    {"Tab stops behind the text", {"ab"}, false, {kKeyTab}, {"ab"}, 3, 1, false},
    {"Tab in insert puts five spaces", {"ab"}, true, {kKeyRight, kKeyTab}, {"a     b"}, 7, 1, true},
    {"Enter in overwrite moves down but counts as a change", {"abc", "def"}, false,
     {kKeyRight, kKeyEnter}, {"abc", "def"}, 1, 2, true},
    {"Enter in insert splits the line", {"abcdef", "ghi"}, true, {kKeyRight, kKeyRight, kKeyEnter},
     {"ab", "cdef", "ghi"}, 1, 2, true},
    {"Enter at the end opens an empty line", {"ab", "cd"}, true, {kKeyEnd, kKeyEnter}, {"ab", "", "cd"}, 1,
     2, true},
    {"Enter on line 10 of a full page loses line 45", NumberedLines(1, 45), true,
     Concat(Repeat(kKeyDown, 9), {kKeyEnd, kKeyEnter}), FullPageWithLine11Opened(), 1, 11, true},
    {"Enter in insert on line 45 stays", NumberedLines(1, 45), true, {kKeyPgDn, kKeyHome, kKeyEnter},
     NumberedLines(1, 45), 1, 45, true},
    {"Backspace removes the character before the cursor", {"abc"}, false, {kKeyEnd, kKeyBackspace}, {"ab"},
     3, 1, true},
    {"Backspace at a line start joins it to the line above", {"abc", "def", "ghi"}, false,
     {kKeyDown, kKeyBackspace}, {"abcdef", "ghi"}, 4, 1, true},
    {"a join longer than 76 loses the excess", {Rep('a', 70), Rep('b', 10)}, false,
     {kKeyDown, kKeyBackspace}, {Rep('a', 70) + Rep('b', 6)}, 71, 1, true},
    {"a join onto a full line leaves the cursor in column 76", {Rep('a', 76), "b"}, false,
     {kKeyDown, kKeyBackspace}, {Rep('a', 76)}, 76, 1, true},
    {"Backspace at the top left does nothing but counts", {"abc"}, false, {kKeyBackspace}, {"abc"}, 1, 1,
     true},
    {"Del removes the character under the cursor", {"abc"}, false, {kKeyDel}, {"bc"}, 1, 1, true},
    {"Del behind the end joins the next line", {"abc", "def", "ghi"}, false, {kKeyEnd, kKeyDel},
     {"abcdef", "ghi"}, 4, 1, true},
    {"Del behind the end of line 45 does nothing", Line45AndHidden(), false, {kKeyPgDn, kKeyDel},
     Line45AndHidden(), 5, 45, false},
    {"Ctrl+Y deletes the line", {"a", "bbbb", "c"}, false, {kKeyDown, kKeyEnd, kCtrlY}, {"a", "c"}, 2, 2,
     true},
    {"Up and Down keep the cursor behind the text", {"abcdef", "ab"}, false, {kKeyEnd, kKeyDown}, {"abcdef", "ab"},
     3, 2, false},
    {"PgDn goes to the end of the last line", {"a", "", "abc"}, false, {kKeyPgDn}, {"a", "", "abc"}, 4, 3,
     false},
    {"PgUp goes to the top left", {"a", "", "abc"}, false, {kKeyPgDn, kKeyPgUp}, {"a", "", "abc"}, 1, 1,
     false},
    {"lines are cut to 76 at the start", {Rep('a', 80)}, false, {}, {Rep('a', 76)}, 1, 1, false},
};

TEST(NotesEditor, KeysOfThePage) {
  for (const EditCase& e : kCases) {
    SCOPED_TRACE(e.what);
    EditorRun run(e.before, e.insert);
    bool saved = run.Run(e.keys);
    EXPECT_EQ(run.Text(), e.after);
    // The page starts at screen column 3 and row 3, hence 2 more than the case's own numbers.
    EXPECT_EQ(run.cursorCol, e.x + 2);
    EXPECT_EQ(run.cursorRow, e.y + 2);
    // The save question comes only after a change; it takes the Enter.
    EXPECT_EQ(saved, e.changed);
    EXPECT_EQ(run.dev.ScriptEmpty(), e.changed);
  }
}

TEST(NotesEditor, PageShowsTextOnDots) {
  EditorRun run({"Burn", "", "them all"});
  run.Run({});
  // "Burn" fills columns 3 to 6, so column 7 is the first dot and has the dots' colour, not the
  // text's.
  EXPECT_EQ(CellText(run.c.video, 3, 3, 6), "Burn\xFA\xFA");
  EXPECT_EQ(AttrAt(run.c.video, 3, 3), 11);
  EXPECT_EQ(AttrAt(run.c.video, 7, 3), 1);
  EXPECT_EQ(CellText(run.c.video, 3, 4, 76), std::string(76, '\xFA'));
  EXPECT_EQ(CellText(run.c.video, 3, 47, 76), std::string(76, '\xFA'));
  EXPECT_EQ(CellText(run.c.video, 3, 5, 9), "them all\xFA");
}

TEST(NotesEditor, DecliningTheQuestionDoesNotSave) {
  EditorRun run({"abc"});
  // The first Esc ends the edit and the second answers the question. Run is not used here because
  // its Enter would say yes.
  run.dev.Keys({'x', kKeyEsc, kKeyEsc});
  EXPECT_FALSE(EditNotes(run.c, run.status, run.lines, 3, 3, 78, 47, run.insert));
  EXPECT_EQ(run.Text(), std::vector<std::string>{"xbc"});  // the buffer keeps the edit; the file does not
}

TEST(NotesEditor, EscDoneTabEndsTheEditAndPrintTabDoesNothing) {
  EditorRun run({"abc"});
  // Had this click ended the edit, nothing would have been changed yet and EditNotes would return
  // false.
  run.dev.Click(60, 48);  // "Alt+P Print"
  run.dev.Key('x');
  run.dev.Click(70, 48);  // "Esc Done"
  run.dev.Key(kKeyEnter);
  EXPECT_TRUE(EditNotes(run.c, run.status, run.lines, 3, 3, 78, 47, run.insert));
  EXPECT_EQ(run.Text(), std::vector<std::string>{"xbc"});
  EXPECT_TRUE(run.dev.ScriptEmpty());
}

// The tab's text fills columns 69 to 76 of row 48; a click beside it is no Esc.
TEST(NotesEditor, EscDoneTabEndsTheEditOnlyWithinItsColumns) {
  // Both edges of the tab and the two columns beyond each of them.
  for (int col : {67, 68, 69, 76, 77, 78}) {
    SCOPED_TRACE(col);
    const bool onTab = col >= 69 && col <= 76;
    EditorRun run({"abc"});
    run.dev.Key('x');
    run.dev.Click(col, 48);
    // After the tab, "q" answers the save question no; else it is typed.
    run.dev.Keys({'q', kKeyEsc, kKeyEnter});
    // On the tab the click ends the edit and "q" declines, so "xbc" stays and the result is false.
    // Beside it "q" is typed after the "x", giving "xqc", and Esc and Enter then save.
    EXPECT_EQ(EditNotes(run.c, run.status, run.lines, 3, 3, 78, 47, run.insert), !onTab);
    EXPECT_EQ(run.Text(), std::vector<std::string>{onTab ? "xbc" : "xqc"});
  }
}

// Points the printer variable at a file in a temporary folder for each test and removes it
// afterwards, so later tests do not print there. The folder is declared before the path because
// the path is made from it.
class PrinterFile : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("CARDVAULT_PRINTER", printer_.c_str(), 1); }
  void TearDown() override { ::unsetenv("CARDVAULT_PRINTER"); }
  // For a test that needs another target; call it after SetUp, which would otherwise overwrite it.
  // TearDown clears it just the same.
  void Use(const std::string& path) { ::setenv("CARDVAULT_PRINTER", path.c_str(), 1); }
  testing::TempFolder folder_;
  std::string printer_ = folder_ / "printer.txt";
};

TEST_F(PrinterFile, AltPPrintsTheNotesUpToTheLastLineAndChangesNothing) {
  EditorRun run({"First", "", "Third", "", ""});
  // Printing is no change, so the Esc brings no question and the result is false. The second job
  // lands behind the first in the same file.
  EXPECT_FALSE(run.Run({AltKey('p'), AltKey('p')}));
  // The two empty lines after "Third" are not printed; the form feed follows the last line with
  // text.
  const std::string job = "CARDVAULT NOTES\r\n\r\nFirst\r\n\r\nThird\r\n\f\r\n";
  EXPECT_EQ(testing::ReadFileText(printer_), job + job);
}

TEST_F(PrinterFile, PrinterNotReadyIsANoticeAndEditingGoesOn) {
  // The folder does not exist, so no printer file can be opened or created there.
  Use(folder_ / "no-such-folder/printer");
  EditorRun run({"abc"});
  bool noticed = false, hintAgain = false;
  // This replaces the callback set by EditorRun, so cursorCol and cursorRow are not followed in
  // this test.
  run.dev.onPresent = [&](const VideoState& v) {
    const std::string status = RowText(v, 50);
    if (status.find("Printer not ready...") != std::string::npos) noticed = true;
    // The hint counts only once the notice has been seen, as it also stands there before the
    // print.
    if (noticed && status.find("Enter comments on deck or collection...") != std::string::npos) hintAgain = true;
  };
  EXPECT_TRUE(run.Run({AltKey('p'), 'x'}));
  EXPECT_TRUE(noticed);
  EXPECT_TRUE(hintAgain);
  EXPECT_EQ(run.Text(), std::vector<std::string>{"xbc"});
}

}  // namespace
}  // namespace cv
