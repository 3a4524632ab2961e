// The stored screens as the program needs them: a golden snapshot of each, the
// rows each one covers, and the fixed points that other parts of the program
// write into or test the mouse against.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "screen/stored_screens.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

// Draws packed screen images on a headless console and compares the resulting cells with tables
// written by hand. The table of screens drives the checks that hold for a whole image, while the
// later tables pin single buttons, texts and colours. Drawn gives each test its own screen state,
// so the tests share only constant tables and can run in any order. At and IsBlank then read that
// state by column and row, both counted from 1. One test leaves drawing out and walks the packed
// bytes themselves.
struct Stored {
  const char* name;
  // Tests recognise TitleScreen and MainScreen by comparing this pointer, so it has to hold the
  // address of the image object itself; a copy of the image would miss their special cases.
  const CrunchedScreen* image;
  // Both ends are inclusive, so 36 and 45 mean ten rows. A firstRow of 1 also marks an entry as a
  // full screen for the status line test.
  int firstRow, lastRow;  // drawn at firstRow
};

// An entry added here is picked up by the snapshot, line count and coverage tests. Its name is
// also part of the snapshot's path, so renaming an entry means renaming its golden file too.
const std::vector<Stored> kStoredScreens = {
    {"TitleScreen", &TitleScreen, 1, 50},
    {"MainScreen", &MainScreen, 1, 50},
    {"OptionsScreen", &OptionsScreen, 1, 50},
    {"NotesScreen", &NotesScreen, 1, 50},
    {"KeyHelpPanel", &KeyHelpPanel, 36, 45},
    {"ColorExamplePanel", &ColorExamplePanel, 36, 45},
    {"TypeTablePanel", &TypeTablePanel, 36, 45},
    {"CardTextPanel", &CardTextPanel, 36, 45},
    {"DrawHandPanel", &DrawHandPanel, 36, 45},
    {"SortMethodPanel", &SortMethodPanel, 36, 45},
    {"TagMethodPanel", &TagMethodPanel, 36, 45},
    {"DeckSelectPanel", &DeckSelectPanel, 36, 45},
    {"FindPanel", &FindPanel, 36, 45},
    {"ManaInfoPanel", &ManaInfoPanel, 36, 45},
};

// A marker for cells that nobody has written. An image that drew this very character in this very
// attribute would be counted as having left the cell alone, so the pair must stay one that no
// screen uses.
constexpr Cell kUntouched{'~', 0x5A};

// The screen after drawing the image over blank cells, glyphs loaded as the program runs.
VideoState Drawn(const CrunchedScreen& image, int row, Cell background = Cell{' ', 0}) {
  // Device and console live only for this call. The video state is returned by value, so the
  // caller's result does not depend on them and nothing carries over from one drawing to the next.
  HeadlessDevice dev;
  Console c(dev);
  c.video.customGlyphs = true;
  // The fill has to come before the drawing: whatever the image skips keeps this background, which
  // is how the coverage test tells skipped cells from written ones.
  c.video.cells.fill(background);
  DrawCrunched(c, image, row);
  return c.video;
}

// The reference points into v, so the state must be kept in a variable while the cell is in use.
// There is no range check here; callers stay within the screen.
const Cell& At(const VideoState& v, int col, int row) { return v.cells[CellIndex(col, row)]; }
// A space shows only its background (and must not blink).
bool IsBlank(const Cell& cell, int background) {
  // The foreground in the low four bits is ignored, since a space does not show it. The whole high
  // half is compared, blink bit included: for background 7, attributes 0x70, 0x78 and 0x7F pass,
  // while 0xF0 fails.
  return cell.ch == ' ' && (cell.attr & 0xF0) == background << 4;
}

TEST(StoredScreens, MatchTheirGoldenSnapshots) {
  for (const Stored& s : kStoredScreens) {
    SCOPED_TRACE(s.name);
    // Panels are drawn at their own first row and not at row 1, so their snapshots hold them at
    // the place the other tests use.
    EXPECT_GOLDEN(ScreenSnapshot(Drawn(*s.image, s.firstRow)), std::string("screens/") + s.name + ".txt");
  }
}

// Every image is whole lines: it ends with a new line code, has one a row it
// covers, and leaves no run unfinished at its end.
TEST(StoredScreens, AreWholeLinesOfTheirRows) {
  for (const Stored& s : kStoredScreens) {
    SCOPED_TRACE(s.name);
    const uint8_t* p = s.image->data;
    const uint8_t* end = p + s.image->length;
    int lines = 0;
    // Steps from code to code and not from byte to byte. The operands of a run must be skipped, or
    // a count that happens to equal the new line code would be taken for a line.
    while (p < end) {
      uint8_t code = *p++;
      // A space run carries one more byte and a character run two; every other code is treated as
      // a single byte. The tests look at the saved code, so moving p in one of them does not
      // affect the next.
      if (code == crunch::kSpaceRun) ++p;
      if (code == crunch::kCharRun) p += 2;
      if (code == crunch::kNewLine) ++lines;
    }
    EXPECT_EQ(p, end) << "a run reaches past the length";
    // Must come before the next check, which reads the last byte at length - 1 and would index
    // outside the data of an empty image. Being an ASSERT, it ends the whole test, so the
    // remaining screens are not looked at.
    ASSERT_GT(s.image->length, 0u);
    EXPECT_EQ(s.image->data[s.image->length - 1], crunch::kNewLine);
    // Both ends count, hence the + 1: a panel on rows 36 to 45 needs 10 new line codes and a full
    // screen 50, the last row having one as well.
    EXPECT_EQ(lines, s.lastRow - s.firstRow + 1);
  }
}

// Full screens write every cell of rows 1-50 (the title leaves rows 33-40 as
// the mode switch left them); panels write every cell of rows 36-45 and none
// elsewhere.
TEST(StoredScreens, WriteExactlyTheirRows) {
  for (const Stored& s : kStoredScreens) {
    SCOPED_TRACE(s.name);
    // Drawn over the marker and not over blanks, because a blank written by the image must count
    // as written.
    VideoState v = Drawn(*s.image, s.firstRow, kUntouched);
    for (int row = 1; row <= kScreenRows; ++row) {
      // For the title, rows 33 to 40 are expected to have no written cell at all. Even black
      // spaces drawn there would fail the test.
      bool covered = row >= s.firstRow && row <= s.lastRow && !(s.image == &TitleScreen && row >= 33 && row <= 40);
      int written = 0;
      // Counting a row instead of checking each cell gives one message per row. Only 80 or 0 can
      // pass, so a partly written row fails whether it is covered or not.
      for (int col = 1; col <= kScreenCols; ++col) written += At(v, col, row) == kUntouched ? 0 : 1;
      EXPECT_EQ(written, covered ? kScreenCols : 0) << "row " << row;
    }
  }
}

// Rows 49-50 of every full screen: the counter field (3-6) and the message
// field (10-78), black between their bars, on light grey.
TEST(StoredScreens, FullScreensCarryTheStatusLineFrame) {
  for (const Stored& s : kStoredScreens) {
    // Panels start at row 36 and have no status line of their own, so only the four full screens
    // go on.
    if (s.firstRow != 1) continue;
    SCOPED_TRACE(s.name);
    VideoState v = Drawn(*s.image, 1);
    for (int col = 1; col <= kScreenCols; ++col) {
      if (col == 8) {
        EXPECT_TRUE(IsBlank(At(v, col, 49), 7)) << "the gap over column 8";
      } else {
        // Code page 437 shape 220 fills the lower half of the cell, here dark grey on light grey.
        // That puts a dark edge directly above the black fields of row 50.
        EXPECT_EQ(At(v, col, 49), (Cell{220, 0x78})) << "row 49 column " << col;
      }
      const Cell& cell = At(v, col, 50);
      bool field = (col >= 3 && col <= 6) || (col >= 10 && col <= 78);
      if (field) {
        EXPECT_TRUE(IsBlank(cell, 0)) << "field column " << col;
      } else if (col == 2 || col == 9) {
        // Shape 221 fills the left half of the cell in dark grey and leaves the right half black,
        // so the field seems to begin in the middle of the bar's cell. The closing bars at 7 and
        // 79 mirror this with shape 222 in white.
        EXPECT_EQ(cell, (Cell{221, 0x08})) << "column " << col;
      } else if (col == 7 || col == 79) {
        EXPECT_EQ(cell, (Cell{222, 0x0F})) << "column " << col;
      } else if (col != 80) {
        // After the fields and bars only columns 1 and 8 arrive here. Column 80 is left out
        // because its content depends on the screen and is checked after the loop.
        EXPECT_TRUE(IsBlank(cell, 7)) << "column " << col;
      }
    }
    if (s.image == &MainScreen) {
      // MainScreen alone has a character in the last cell, black on light grey; the other full
      // screens must keep plain background there.
      EXPECT_EQ(At(v, 80, 50), (Cell{227, 0x70})) << "the hidden cell";
    } else {
      EXPECT_TRUE(IsBlank(At(v, 80, 50), 7));
    }
  }
}

// --- MainScreen ---

struct Button {
  const char* what;
  // The width is the distance from the left edge to the right edge, so a button covers width + 1
  // columns. QUIT at 4 with width 7 has its edges in columns 4 and 11, and SAVE follows at 12. The
  // row is that of the top edge; the label is one below and the bottom edge two below.
  int col, row, width;
  char letter;  // the red command letter; 0 for the panel-mode button
};

// The button table of the command loop: the mouse tests and the press
// animation use these very rectangles.
const std::vector<Button> kButtonTable = {
    {"QUIT", 4, 2, 7, 'Q'},    {"SAVE", 12, 2, 7, 'S'},  {"LOAD", 20, 2, 7, 'L'},
    {"FILE", 28, 2, 16, 'F'},  {"NOTES", 45, 2, 8, 'N'}, {"PRINT", 54, 2, 7, 'P'},
    {"TO", 62, 2, 8, 'T'},     {"CLEAR", 71, 2, 8, 'C'}, {"mode", 2, 46, 10, 0},
    {"MANA", 13, 46, 7, 'M'},  {"FIND", 21, 46, 7, 'I'}, {"TAG", 29, 46, 5, 'G'},
    {"BY", 35, 46, 9, 'B'},    {"1", 50, 46, 6, '1'},    {"2", 57, 46, 6, '2'},
    {"3", 64, 46, 7, '3'},     {"DRAW", 72, 46, 7, 'D'},
};

TEST(MainScreen, ButtonsRestInTheirRaisedLookOnTheirRectangles) {
  VideoState v = Drawn(MainScreen, 1);
  for (const Button& b : kButtonTable) {
    SCOPED_TRACE(b.what);
    // The column of the right edge itself, not one past it. The loop below therefore stops before
    // it and covers only the inside, columns 5 to 10 for QUIT.
    const int right = b.col + b.width;
    // The raised look comes from light falling from the upper left: thin white lines (0x7F) on the
    // top and left, double dark grey lines (0x78) on the right and bottom. A pressed button would
    // not match these cells.
    EXPECT_EQ(At(v, b.col, b.row), (Cell{218, 0x7F}));
    EXPECT_EQ(At(v, right, b.row), (Cell{183, 0x78}));
    EXPECT_EQ(At(v, b.col, b.row + 1), (Cell{179, 0x7F}));
    EXPECT_EQ(At(v, right, b.row + 1), (Cell{186, 0x78}));
    EXPECT_EQ(At(v, b.col, b.row + 2), (Cell{212, 0x7F}));
    EXPECT_EQ(At(v, right, b.row + 2), (Cell{188, 0x78}));
    int red = 0;
    for (int col = b.col + 1; col < right; ++col) {
      EXPECT_EQ(At(v, col, b.row), (Cell{196, 0x7F})) << "top edge at " << col;
      EXPECT_EQ(At(v, col, b.row + 2), (Cell{205, 0x78})) << "bottom edge at " << col;
      const Cell& label = At(v, col, b.row + 1);
      // Attribute 0x74 is red on light grey. Spaces are passed over because a red space looks like
      // any other and must not count as a red letter.
      if (label.attr == 0x74 && label.ch != ' ') {
        ++red;
        EXPECT_EQ(label.ch, b.letter) << "the red letter";
      } else if (b.letter != 0 && label.ch >= 'A' && label.ch <= 'Z') {
        // Only capitals are held to black. The label row also holds fields, bars and other shapes,
        // such as the deck name inside the FILE button, which have colours of their own.
        EXPECT_EQ(label.attr, 0x70) << "the other letters are black, at " << col;
      }
    }
    // Catches what the loop cannot: a label without any red letter, or one with the right letter
    // in red twice. The mode button must have none.
    EXPECT_EQ(red, b.letter == 0 ? 0 : 1);
  }
}

TEST(MainScreen, FieldsForTheDynamicLabelsAreBlack) {
  VideoState v = Drawn(MainScreen, 1);
  struct Field {
    const char* what;
    int col, row, width;
  };
  for (const Field& f : std::vector<Field>{{"deck name", 35, 3, 8}, {"print target", 66, 3, 3},
                                           {"tag method", 39, 47, 4}, {"sort key 1", 52, 47, 4},
                                           {"sort key 2", 59, 47, 4}, {"sort key 3", 66, 47, 4},
                                           {"counter", 3, 50, 4}}) {
    SCOPED_TRACE(f.what);
    for (int col = f.col; col < f.col + f.width; ++col) EXPECT_TRUE(IsBlank(At(v, col, f.row), 0)) << col;
    // Together with the next check this fixes the exact extent of the field. For the counter at 3
    // with width 4, columns 3 to 6 are black blanks while 2 and 7 must be something else; a field
    // that grew or moved by one column fails.
    EXPECT_FALSE(IsBlank(At(v, f.col - 1, f.row), 0)) << "the field starts at " << f.col;
    EXPECT_FALSE(IsBlank(At(v, f.col + f.width, f.row), 0)) << "the field is " << f.width << " wide";
  }
  // The bars have their coloured half towards the field, dark on the left and white on the right.
  // That is the reverse of a button's edges and makes the field look sunken.
  EXPECT_EQ(At(v, 34, 3), (Cell{222, 0x78}));  // the FILE field between its bars
  EXPECT_EQ(At(v, 43, 3), (Cell{221, 0x7F}));
}

TEST(MainScreen, GridOutline) {
  VideoState v = Drawn(MainScreen, 1);
  for (int col = 1; col <= 80; ++col) {
    // Shape 220 colours the lower half of row 6 dark grey and shape 223 the upper half of row 35
    // white, so both edges touch the grid on rows 7 to 34.
    EXPECT_EQ(At(v, col, 6), (Cell{220, 0x78})) << "row 6 column " << col;
    EXPECT_EQ(At(v, col, 35), (Cell{223, 0x7F})) << "row 35 column " << col;
  }
  // Each separator stands one column before its header in kMarks: 2 before Name at 3, 31 before
  // Comment at 32, and so on to 73 before Value at 74. Moving a column means changing both tables.
  const std::vector<int> separators = {2, 31, 42, 45, 54, 62, 73};
  for (int row = 7; row <= 34; ++row) {
    // Stops at 79 because column 80 is the scroll bar, checked below.
    for (int col = 1; col <= 79; ++col) {
      const Cell& cell = At(v, col, row);
      bool separator = std::find(separators.begin(), separators.end(), col) != separators.end();
      if (separator) {
        EXPECT_EQ(cell, (Cell{221, 0x08})) << col << "," << row;
      } else {
        EXPECT_TRUE(IsBlank(cell, 0)) << col << "," << row;
      }
    }
  }
  // The scroll bar from top to bottom: up arrow on row 7, the slider in its highest position on
  // row 8, 25 rows of track, and the down arrow on row 34, the last row of the grid.
  EXPECT_EQ(At(v, 80, 7), (Cell{30, 0x78}));
  EXPECT_EQ(At(v, 80, 8), (Cell{254, 0x78}));
  for (int row = 9; row <= 33; ++row) EXPECT_EQ(At(v, 80, row), (Cell{177, 0x08})) << "track row " << row;
  EXPECT_EQ(At(v, 80, 34), (Cell{31, 0x78}));
  // The ten rows where the panels are drawn stay empty and black in the main screen itself.
  for (int row = 36; row <= 45; ++row)
    for (int col = 1; col <= 80; ++col) EXPECT_TRUE(IsBlank(At(v, col, row), 0)) << col << "," << row;
}

// --- fixed points of every screen ---

struct Mark {
  const CrunchedScreen* screen;
  // Positions on the whole screen, for panels too: the first line of a panel is row 36, not row 1.
  int col, row;
  // A string and not a plain pointer, since some marks are built as runs of spaces. After
  // conversion each character takes one cell, although "▌" is three bytes in UTF-8.
  std::string text;  // UTF-8 with the code page 437 shapes
  // Text in several colours gets one mark with -1 for its characters and more marks for chosen
  // cells. "0-9,+/-" starts at column 4, so its plus sign is at 8 and its slash at 9, each with a
  // mark and an attribute of its own.
  int attr;          // every cell of the text in this attribute (spaces: its background); -1: not checked
};

// A mark made of spaces states that a stretch is empty on a given background: 36 spaces at column
// 3 cover columns 3 to 38 of an entry line. Texts with a leading space count it in their column,
// so " Done" at 72 follows directly on "Esc" at 69.
const std::vector<Mark> kMarks = {
    // MainScreen: title, emblem corner, column headers, bottom labels
    {&MainScreen, 4, 1, "▌", 0x08}, {&MainScreen, 5, 1, "CARDV", 0x0F}, {&MainScreen, 10, 1, "AULT", 0x0B},
    {&MainScreen, 14, 1, "▐", 0x0F}, {&MainScreen, 15, 1, "▀", 0x7F}, {&MainScreen, 80, 1, "▀", 0x7F},
    {&MainScreen, 1, 3, "¥", 0x02}, {&MainScreen, 2, 2, "▐", 0x0F}, {&MainScreen, 2, 3, "▐", 0x0F},
    {&MainScreen, 3, 5, "Name", 0x71}, {&MainScreen, 32, 5, "Comment", 0x71}, {&MainScreen, 43, 5, "#", 0x71},
    {&MainScreen, 46, 5, "Type", 0x71}, {&MainScreen, 55, 5, "Cost", 0x71}, {&MainScreen, 63, 5, "Rarity", 0x71},
    {&MainScreen, 74, 5, "Value", 0x71},
    {&MainScreen, 3, 47, "?", 0x79}, {&MainScreen, 4, 47, " #%$ TXT", 0x78}, {&MainScreen, 46, 47, "SORT", 0x70},
    // OptionsScreen and NotesScreen: title tab on row 2, key tabs on row 48, the black page
    {&OptionsScreen, 2, 2, "▌", 0x08}, {&OptionsScreen, 3, 2, "GENERAL OPTIONS", 0x0B}, {&OptionsScreen, 18, 2, "▐", 0x0F},
    {&OptionsScreen, 68, 48, "▌", 0x08}, {&OptionsScreen, 69, 48, "Esc", 0x0C}, {&OptionsScreen, 72, 48, " Done", 0x04},
    {&OptionsScreen, 77, 48, "▐", 0x0F}, {&OptionsScreen, 2, 3, "▌", 0x08}, {&OptionsScreen, 79, 47, "▐", 0x0F},
    {&NotesScreen, 3, 2, "GENERAL COMMENTS", 0x0B}, {&NotesScreen, 54, 48, "▌", 0x08},
    {&NotesScreen, 55, 48, "Alt", 0x0C}, {&NotesScreen, 58, 48, "+", 0x04}, {&NotesScreen, 59, 48, "P", 0x0C},
    {&NotesScreen, 60, 48, " Print", 0x04}, {&NotesScreen, 66, 48, "▐", 0x0F},
    {&NotesScreen, 68, 48, "▌", 0x08}, {&NotesScreen, 69, 48, "Esc", 0x0C}, {&NotesScreen, 77, 48, "▐", 0x0F},
    // KeyHelpPanel: the twelve pairs, keys light blue, separators blue, actions light grey
    {&KeyHelpPanel, 3, 36, "KEYBOARD COMMANDS", 0x0B},
    {&KeyHelpPanel, 4, 38, "Shift", 0x09}, {&KeyHelpPanel, 9, 38, "+", 0x01}, {&KeyHelpPanel, 10, 38, "Tab", 0x09},
    {&KeyHelpPanel, 14, 38, "≡", 0x08}, {&KeyHelpPanel, 16, 38, "Toggle mode of view", 0x07},
    {&KeyHelpPanel, 43, 38, "?,#,%,$,T,Tab", -1}, {&KeyHelpPanel, 44, 38, ",", 0x01}, {&KeyHelpPanel, 59, 38, "≡", 0x08},
    {&KeyHelpPanel, 61, 38, "Change grid", 0x07},
    {&KeyHelpPanel, 4, 39, "Space,Esc", -1}, {&KeyHelpPanel, 16, 39, "Tag current/untag all", 0x07},
    {&KeyHelpPanel, 43, 39, "Alt+O", -1}, {&KeyHelpPanel, 61, 39, "Toggle all tags", 0x07},
    {&KeyHelpPanel, 4, 40, "Delete", 0x09}, {&KeyHelpPanel, 16, 40, "Delete current/tagged", 0x07},
    {&KeyHelpPanel, 43, 40, "Insert,Enter", -1}, {&KeyHelpPanel, 61, 40, "Jump add new/edit", 0x07},
    {&KeyHelpPanel, 4, 41, "0-9,+/-", -1}, {&KeyHelpPanel, 8, 41, "+", 0x09}, {&KeyHelpPanel, 9, 41, "/", 0x01},
    {&KeyHelpPanel, 16, 41, "Change # of current/tagged", 0x07},
    {&KeyHelpPanel, 43, 41, "F1", 0x09}, {&KeyHelpPanel, 61, 41, "Options", 0x07},
    {&KeyHelpPanel, 4, 42, "↑", 0x09}, {&KeyHelpPanel, 6, 42, "↔", 0x09}, {&KeyHelpPanel, 8, 42, "↓", 0x09},
    {&KeyHelpPanel, 16, 42, "Move select bar", 0x07}, {&KeyHelpPanel, 43, 42, "F5", 0x09},
    {&KeyHelpPanel, 61, 42, "Fast add all cards", 0x07},
    {&KeyHelpPanel, 4, 43, "s/x,a/z", -1}, {&KeyHelpPanel, 16, 43, "Scroll text box up/down", 0x07},
    {&KeyHelpPanel, 43, 43, "F7", 0x09}, {&KeyHelpPanel, 61, 43, "Print to .DAT file", 0x07},
    {&KeyHelpPanel, 67, 45, "▌", 0x08}, {&KeyHelpPanel, 68, 45, "Shift", 0x0C}, {&KeyHelpPanel, 73, 45, "+", 0x04},
    {&KeyHelpPanel, 74, 45, "Tab", 0x0C}, {&KeyHelpPanel, 77, 45, "▐", 0x0F},
    // ColorExamplePanel: labels, the "≡", first and continuation lines
    {&ColorExamplePanel, 3, 36, "EXAMPLE COLOR SETTINGS", 0x0B},
    {&ColorExamplePanel, 4, 37, "Printing Colors", 0x09}, {&ColorExamplePanel, 21, 37, "≡", -1},
    {&ColorExamplePanel, 23, 37, "arabian nights", -1},
    {&ColorExamplePanel, 4, 40, "Rarity Colors", 0x09}, {&ColorExamplePanel, 23, 40, "X ultra-common", -1},
    {&ColorExamplePanel, 4, 42, "Comment Colors", 0x09}, {&ColorExamplePanel, 23, 42, "Flying", -1},
    {&ColorExamplePanel, 68, 45, "Shift", 0x0C},
    // TypeTablePanel: headers, row labels in their band colours, the rule, the total row
    {&TypeTablePanel, 10, 36, "ENCHNT", 0x09}, {&TypeTablePanel, 19, 36, "INSTNT", 0x09},
    {&TypeTablePanel, 28, 36, "INTRPT", 0x09}, {&TypeTablePanel, 37, 36, "SORCRY", 0x09},
    {&TypeTablePanel, 46, 36, "SUMMON", 0x09}, {&TypeTablePanel, 57, 36, "LAND", 0x09},
    {&TypeTablePanel, 64, 36, "ARTFCT", 0x09}, {&TypeTablePanel, 74, 36, "TOTAL", 0x0B},
    {&TypeTablePanel, 17, 36, "│", 0x08}, {&TypeTablePanel, 71, 36, "│", 0x08},
    {&TypeTablePanel, 3, 36, "    ", 0x00},
    {&TypeTablePanel, 3, 37, "white", 0x7F}, {&TypeTablePanel, 3, 38, "blue", 0x19},
    {&TypeTablePanel, 3, 39, "black", 0x08}, {&TypeTablePanel, 3, 40, "red", 0x4C},
    {&TypeTablePanel, 3, 41, "green", 0x2A}, {&TypeTablePanel, 3, 42, "clear", 0x6E},
    {&TypeTablePanel, 16, 43, "─┼─", 0x08}, {&TypeTablePanel, 70, 43, "─┼─", 0x08},
    {&TypeTablePanel, 3, 44, "TOTAL", 0x0B}, {&TypeTablePanel, 68, 45, "Shift+Tab", -1},
    // CardTextPanel: the scroll marks of the text box in column 80
    {&CardTextPanel, 3, 36, "CARD TEXT", 0x0B}, {&CardTextPanel, 80, 37, "▲", 0x78},
    {&CardTextPanel, 80, 38, "S", 0x7C}, {&CardTextPanel, 80, 39, "A", 0x7C}, {&CardTextPanel, 80, 40, "▀", -1},
    {&CardTextPanel, 80, 41, "▄", -1}, {&CardTextPanel, 80, 42, "Z", 0x7C}, {&CardTextPanel, 80, 43, "X", 0x7C},
    {&CardTextPanel, 80, 44, "▼", 0x78}, {&CardTextPanel, 3, 37, std::string(76, ' '), 0x00},
    // DrawHandPanel: two title tabs
    {&DrawHandPanel, 2, 36, "▌", 0x08}, {&DrawHandPanel, 3, 36, "YOUR HAND", 0x0B}, {&DrawHandPanel, 12, 36, "▐", 0x0F},
    {&DrawHandPanel, 41, 36, "▌", 0x08}, {&DrawHandPanel, 42, 36, "NEXT 8 CARDS", 0x0B},
    {&DrawHandPanel, 54, 36, "▐", 0x0F},
    // SortMethodPanel and TagMethodPanel: light grey rows, a box, eight entries
    {&SortMethodPanel, 51, 36, "SELECT SORT METHOD", 0x0B}, {&SortMethodPanel, 50, 37, "▌", 0x08},
    {&SortMethodPanel, 71, 37, "▐", 0x0F},
    {&SortMethodPanel, 51, 37, "Color", 0x09}, {&SortMethodPanel, 51, 38, "Number", 0x09},
    {&SortMethodPanel, 51, 39, "Type", 0x09}, {&SortMethodPanel, 51, 40, "Casting Cost", 0x09},
    {&SortMethodPanel, 51, 41, "Rarity", 0x09}, {&SortMethodPanel, 51, 42, "Value", 0x09},
    {&SortMethodPanel, 51, 43, "Alphabetical", 0x09}, {&SortMethodPanel, 51, 44, "Comment", 0x09},
    {&SortMethodPanel, 1, 40, std::string(49, ' '), 0x70},
    {&TagMethodPanel, 30, 36, "SELECT TAG METHOD", 0x0B}, {&TagMethodPanel, 29, 37, "▌", 0x08},
    {&TagMethodPanel, 50, 37, "▐", 0x0F},
    {&TagMethodPanel, 30, 37, "Color", 0x09}, {&TagMethodPanel, 30, 38, "Comment", 0x09},
    {&TagMethodPanel, 30, 39, "Number", 0x09}, {&TagMethodPanel, 30, 40, "Type", 0x09},
    {&TagMethodPanel, 30, 41, "Casting Cost", 0x09}, {&TagMethodPanel, 30, 42, "Printing", 0x09},
    {&TagMethodPanel, 30, 43, "Printing and Rarity", 0x09}, {&TagMethodPanel, 30, 44, "Toggle", 0x09},
    {&TagMethodPanel, 51, 40, std::string(30, ' '), 0x70},
    // DeckSelectPanel: the 8 x 8 name cells between their bars
    {&DeckSelectPanel, 3, 36, "SELECT DECK TO LOAD", 0x0B},
    {&DeckSelectPanel, 2, 37, "▌        ▌        ▌        ▌        ▌        ▌        ▌        ▌        ▐", -1},
    {&DeckSelectPanel, 2, 44, "▌        ▌        ▌        ▌        ▌        ▌        ▌        ▌        ▐", -1},
    // FindPanel: entry lines above label lines, the counts at columns 13 and 53
    {&FindPanel, 3, 37, "····································", 0x01},
    {&FindPanel, 3, 38, "# cards ", 0x70}, {&FindPanel, 11, 38, "≡", 0x79}, {&FindPanel, 13, 38, "0", 0x7B},
    {&FindPanel, 20, 38, "Find in ", 0x70}, {&FindPanel, 28, 38, "Text", 0x71}, {&FindPanel, 32, 38, "...", 0x70},
    {&FindPanel, 28, 40, "Text", 0x71}, {&FindPanel, 28, 42, "Text", 0x71}, {&FindPanel, 28, 44, "Comment", 0x71},
    {&FindPanel, 13, 44, "0", 0x7B},
    {&FindPanel, 43, 38, "# cards ", 0x70}, {&FindPanel, 51, 38, "≡", 0x79}, {&FindPanel, 53, 38, "0", 0x7B},
    {&FindPanel, 60, 38, "Find in ", 0x70}, {&FindPanel, 68, 38, "Name", 0x71}, {&FindPanel, 68, 40, "Type", 0x71},
    {&FindPanel, 68, 42, "Cost", 0x71}, {&FindPanel, 68, 44, "Rarity", 0x71}, {&FindPanel, 53, 44, "0", 0x7B},
    {&FindPanel, 3, 39, std::string(36, ' '), 0x00}, {&FindPanel, 43, 37, std::string(36, ' '), 0x00},
    {&FindPanel, 43, 43, std::string(36, ' '), 0x00},
    // ManaInfoPanel: text, headers, the fixed figures where the averages are written
    {&ManaInfoPanel, 3, 36, "MANA INFO", 0x0B},
    {&ManaInfoPanel, 4, 38, "Percentages of mana", 0x07}, {&ManaInfoPanel, 4, 42, "cards by color.", 0x07},
    {&ManaInfoPanel, 25, 37, "MANA", 0x09}, {&ManaInfoPanel, 25, 38, "PRODUCTN", 0x09},
    {&ManaInfoPanel, 34, 37, "CASTING", 0x09}, {&ManaInfoPanel, 34, 38, "COSTS", 0x09},
    {&ManaInfoPanel, 43, 37, "% OF #", 0x09}, {&ManaInfoPanel, 43, 38, "OF COLOR", 0x09},
    {&ManaInfoPanel, 54, 38, "Avg. Production", 0x09}, {&ManaInfoPanel, 72, 38, "≡ 0", -1},
    {&ManaInfoPanel, 74, 38, "0", 0x0B}, {&ManaInfoPanel, 54, 39, "Avg. Casting Cost", 0x09},
    {&ManaInfoPanel, 74, 39, "0", 0x0B}, {&ManaInfoPanel, 54, 41, "Approach 30%", -1},
    {&ManaInfoPanel, 54, 42, "% of mana cards", 0x09}, {&ManaInfoPanel, 72, 42, "0%", 0x0B},
};

const char* NameOf(const CrunchedScreen* screen) {
  // Looks the image up by address. The name only labels failure messages, so an image that is not
  // in the table gives "?" and fails nothing.
  for (const Stored& s : kStoredScreens)
    if (s.image == screen) return s.name;
  return "?";
}

TEST(StoredScreens, FixedPoints) {
  for (const Mark& m : kMarks) {
    // The full screens used in kMarks are listed by hand, and whatever is not listed is drawn at
    // the panel row. A mark on another full screen needs that screen added here first.
    int row = m.screen == &MainScreen || m.screen == &OptionsScreen || m.screen == &NotesScreen ? 1 : kPanelRow;
    VideoState v = Drawn(*m.screen, row);
    // Converted before its size is taken, because the size serves as the number of cells to read
    // and to check. The UTF-8 length would be too large for the line shapes.
    std::string want = Utf8ToCp437(m.text);
    SCOPED_TRACE(std::string(NameOf(m.screen)) + " at " + std::to_string(m.col) + "," + std::to_string(m.row));
    std::string got = CellText(v, m.col, m.row, static_cast<int>(want.size()));
    // Compared in code page 437, but shown as UTF-8 so that the message is readable in a terminal.
    EXPECT_EQ(got, want) << "shows " << Cp437ToUtf8(got) << " for " << m.text;
    if (m.attr < 0) continue;
    for (size_t i = 0; i < want.size(); ++i) {
      // Steps to the right by index, which relies on the cells of a row lying next to each other.
      // The text of a mark must therefore end by column 80.
      const Cell& cell = v.cells[CellIndex(m.col, m.row) + i];
      if (cell.ch == ' ') {
        // Only the background bits of the expected attribute are used. For " Done" in 0x04 the
        // leading space needs a black background, whatever its foreground, while the letters must
        // match 0x04 exactly.
        EXPECT_TRUE(IsBlank(cell, (m.attr >> 4) & 7)) << "background of cell " << i;
      } else {
        EXPECT_EQ(cell.attr, m.attr) << "attribute of cell " << i;
      }
    }
  }
}

// The colour bands of the statistics: the cells that the counts are written
// into stand on the band of their colour row.
TEST(StoredScreens, TypeTableCellsCarryTheirColours) {
  VideoState v = Drawn(TypeTablePanel, kPanelRow);
  // Background colours in the order of the row labels: white, blue, black, red, green, clear. They
  // agree with the label attributes in kMarks, for example 0x4C for red with background 4.
  const int bands[6] = {7, 1, 0, 4, 2, 6};
  for (int j = 0; j <= 6; ++j) {
    // Colour rows are 37 to 42 and the totals are on 44. Row 43 holds the rule between them and is
    // skipped.
    int row = j < 6 ? 37 + j : 44;
    for (int i = 0; i < 8; ++i) {
      // The totals row is black and has no entry in bands, which holds six values, so index 6 must
      // not reach the array.
      int background = j == 6 ? 0 : bands[j];
      // Seven columns for each of the seven card types and the total: 9 to 15 for the first, 72 to
      // 78 for the last. The two columns left between neighbours hold the vertical lines at 17 and
      // 71.
      for (int col = 9 * i + 9; col <= 9 * i + 15; ++col)
        EXPECT_TRUE(IsBlank(At(v, col, row), background)) << "cell " << i << "," << j << " column " << col;
    }
  }
  // The mana panel uses the same six bands, but on rows 39 to 44 below its two header lines. The
  // columns come in pairs that begin under the headers at 25, 34 and 43.
  VideoState mana = Drawn(ManaInfoPanel, kPanelRow);
  for (int j = 0; j < 6; ++j)
    for (int col : {25, 31, 34, 40, 43, 49})
      EXPECT_TRUE(IsBlank(At(mana, col, 39 + j), bands[j])) << "mana band " << j << " column " << col;
}

// One letter of each example term stands in its example colour.
TEST(StoredScreens, ColourExamplesShowTheirKeyLetters) {
  VideoState v = Drawn(ColorExamplePanel, kPanelRow);
  std::string text;
  std::vector<size_t> rowStart;
  for (int row = 37; row <= 44; ++row) {
    // Rows 37 to 44 are joined into one string so that a term can be found without giving its
    // position. The offset at which each row begins is kept to turn a hit back into a column and
    // row.
    rowStart.push_back(text.size());
    text += CellText(v, 1, row, 80);
  }
  struct Key {
    const char* term;
    // Counted from 0 within the term, spaces and signs included: in "arabian nights" 8 is the n of
    // the second word, and in "Protection+Color" 11 is the C.
    size_t letter;
    uint8_t attr;
  };
  const std::vector<Key> keys = {
      {"arabian nights", 8, 0x0C}, {"antiquities", 4, 0x06}, {"legends", 0, 0x0E}, {"dark,", 0, 0x08},
      {"fallen empires", 0, 0x0A}, {"ice age", 0, 0x09}, {"chronicles", 0, 0x04}, {"homelands", 0, 0x02},
      {"promo", 0, 0x03}, {"gathering+(4th ed, revised, unlimited/BETA/ALPHA)", 0, 0x0F},
      {"X ultra-common", 0, 0x08}, {" Common", 1, 0x01}, {"Uncommon", 0, 0x09}, {"Rare", 0, 0x0B},
      {"Promo", 0, 0x03}, {"- not in printing", 0, 0x04}, {"1, 2, 3, 4, 5, etc. # per sheet", 0, 0x0B},
      {"1, 2, 3, 4, 5, etc. # per sheet", 3, 0x09}, {"1, 2, 3, 4, 5, etc. # per sheet", 6, 0x01},
      {"Flying", 0, 0x0E}, {"Banding", 0, 0x03}, {"Rampage+#", 0, 0x04}, {"Rampage+#", 8, 0x0E},
      {"Protection+Color", 0, 0x0F}, {"Protection+Color", 11, 0x0C}, {"Protection+Color", 15, 0x0F},
      {"Trample", 0, 0x02}, {"Discard", 0, 0x08}, {"first Strike", 6, 0x0B}, {"land Walk+Color", 5, 0x0A},
      {"land Walk+Color", 12, 0x0A}, {"reGenerate", 2, 0x02}, {"Mana+Color", 0, 0x05},
      {"Mana+Color", 6, 0x09}, {"! direct damage+#", 0, 0x04}, {"! direct damage+#", 16, 0x0E},
      {"Cumulative upkeep", 0, 0x09},
  };
  for (const Key& k : keys) {
    // Takes the first hit and respects case, so "promo" and "Promo" are different terms. The
    // leading space in " Common" is part of the search, which is why its letter index is 1.
    size_t at = text.find(k.term);
    ASSERT_NE(at, std::string::npos) << k.term;
    size_t cell = at + k.letter;
    size_t line = 0;
    while (line + 1 < rowStart.size() && rowStart[line + 1] <= cell) ++line;
    EXPECT_EQ(At(v, static_cast<int>(cell - rowStart[line]) + 1, 37 + static_cast<int>(line)).attr, k.attr)
        << k.term << " letter " << k.letter;
  }
}

}  // namespace
}  // namespace cv
