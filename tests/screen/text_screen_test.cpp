// The screen primitives: writes and their attribute arithmetic, the button
// press, the border flash and the closing line fade.
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "recording_device.h"
#include "screen/mouse.h"

namespace cv {
namespace {

using testing::RecordingDevice;

// The sum bg * 16 + fg is cut to one byte, so a foreground above 15 reaches into the background
// and blink bits: 137 on 0 stays 0x89, while 15 on 16 makes 271, and 271 - 256 leaves 0x0F.
TEST(WriteAt, AttributeIsBackgroundTimesSixteenPlusForegroundModulo256) {
  struct Case {
    int fg, bg;
    uint8_t attr;
  } cases[] = {
      {137, 0, 0x89},  // blinking light blue on black
      {15, 8, 0x8F},   // a bright background sets the blink bit
      {4, 7, 0x74},
      {0x84, 0, 0x84},
      {15, 16, 0x0F},  // the carry leaves the byte
  };
  for (const Case& k : cases) {
    HeadlessDevice dev;
    Console c(dev);
    WriteAt(c, 5, 3, "A", k.fg, k.bg);
    EXPECT_EQ(AttrAt(c.video, 5, 3), k.attr) << k.fg << " on " << k.bg;
  }
}

TEST(WriteAt, RunPastColumn80GoesOnInTheNextRowAndStopsAtTheEndOfTheScreen) {
  HeadlessDevice dev;
  Console c(dev);
  WriteAt(c, 79, 1, "abcd", 7, 0);
  EXPECT_EQ(CellText(c.video, 79, 1, 2), "ab");
  EXPECT_EQ(CellText(c.video, 1, 2, 2), "cd");

  const VideoState before = c.video;
  WriteAt(c, 79, 50, "XYZW", 7, 0);  // the last two cells, the rest is off the screen
  EXPECT_EQ(CellText(c.video, 79, 50, 2), "XY");
  // The bound i + 2 leaves out the last two cells, 3998 and 3999, which now hold X and Y; a wrap
  // of Z and W to the top of the screen would show up at cells 0 and 1.
  for (size_t i = 0; i + 2 < c.video.cells.size(); ++i) ASSERT_EQ(c.video.cells[i], before.cells[i]);

  // Row 0 would give index (0 - 1) * 80 + 0 = -80, so the write has to be dropped whole.
  WriteAt(c, 1, 0, "Q", 7, 0);  // before the first cell
  WriteAt(c, 5, 3, "", 15, 1);  // nothing at all
  for (size_t i = 0; i + 2 < c.video.cells.size(); ++i) ASSERT_EQ(c.video.cells[i], before.cells[i]);
}

TEST(WriteAt, PointerUnderTheRunIsShownAgainAfterTheWrite) {
  HeadlessDevice dev;
  Console c(dev);
  MouseShifts shifts;
  ASSERT_TRUE(MouseInit(c, shifts));
  SetPointer(c, shifts, 6, 3);
  ShowPointer(c);
  WriteAt(c, 5, 3, "abc", 7, 0);
  EXPECT_TRUE(PointerShown(c));
}

TEST(ReadCharAt, ReadsTheCellsOfTheWholeScreen) {
  HeadlessDevice dev;
  Console c(dev);
  c.video.cells[0].ch = 'F';
  c.video.cells[3999].ch = 'L';
  EXPECT_EQ(ReadCharAt(c, 1, 1), 'F');
  EXPECT_EQ(ReadCharAt(c, 80, 50), 'L');
  // Row 51 would start at index 4000, one past the last cell, and reads as 0.
  EXPECT_EQ(ReadCharAt(c, 1, 51), 0);
}

TEST(ClearScreen, FillsEveryCell) {
  HeadlessDevice dev;
  Console c(dev);
  WriteAt(c, 1, 1, "junk", 14, 3);
  // The attribute comes before the character here, the reverse of the order in Cell.
  ClearScreen(c, 0x1F, 177);
  for (const Cell& cell : c.video.cells) ASSERT_EQ(cell, (Cell{177, 0x1F}));
}

TEST(CustomGlyphs, LoadSwitchesTheScreenToTheSubstituteShapes) {
  HeadlessDevice dev;
  Console c(dev);
  WriteAt(c, 1, 1, "\xC0\xBA", 7, 0);
  // RowText returns UTF-8, where each of these box characters takes three bytes, so six bytes are
  // two columns. The cells are not written again below: only the customGlyphs flag changes what
  // the same codes read as.
  EXPECT_EQ(RowText(c.video, 1).substr(0, 6), "└║");
  LoadCustomGlyphs(c);
  EXPECT_TRUE(c.video.customGlyphs);
  EXPECT_EQ(RowText(c.video, 1).substr(0, 6), "╰┃");
  RestoreSavedMode(c);  // the adapter's own font comes back
  EXPECT_FALSE(c.video.customGlyphs);
}

TEST(CustomGlyphs, LoadingAnOrdinaryCodeChangesNothing) {
  HeadlessDevice dev;
  Console c(dev);
  const uint8_t pattern[8] = {};
  LoadGlyphs(c, pattern, 'A', 1, 8);
  EXPECT_FALSE(c.video.customGlyphs);
}

// The three rows of a button as (character, foreground) pairs of its edges.
std::string Edges(const VideoState& v, int col, int row, int width) {
  std::string out;
  for (int r = row; r <= row + 2; ++r) {
    for (int x = col; x <= col + width; ++x) {
      // The middle row gives only its two edge cells, so the expected strings do not depend on the
      // label.
      if (r == row + 1 && x != col && x != col + width) continue;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02X/%X ", CharAt(v, x, r), AttrAt(v, x, r) & 0x7F);
      out += buf;
    }
    out += "| ";
  }
  return out;
}

TEST(AnimateButton, ShowsThePressedLookDuringTheWaitThenTheRaisedLook) {
  RecordingDevice dev;
  Console c(dev);
  WriteAt(c, 5, 3, "QUIT  ", 0, 7);
  // With false as the last argument the press lasts a fixed time, 150 ms on the device's clock,
  // and needs no mouse. The first frame holds the pressed look; the raised look is read from
  // c.video after the return.
  AnimateButton(c, 4, 2, 7, false);
  EXPECT_EQ(NowMs(c), 150u);
  ASSERT_FALSE(dev.frames.empty());
  // Width 7 at column 4 covers columns 4-11; light from the bottom right.
  EXPECT_EQ(Edges(dev.frames.front(), 4, 2, 7),
            "DA/78 C4/78 C4/78 C4/78 C4/78 C4/78 C4/78 BF/7F | B3/78 B3/7F | "
            "C0/78 C4/7F C4/7F C4/7F C4/7F C4/7F C4/7F D9/7F | ");
  EXPECT_EQ(Edges(c.video, 4, 2, 7),
            "DA/7F C4/7F C4/7F C4/7F C4/7F C4/7F C4/7F B7/78 | B3/7F BA/78 | "
            "D4/7F CD/78 CD/78 CD/78 CD/78 CD/78 CD/78 BC/78 | ");
  EXPECT_EQ(CellText(c.video, 5, 3, 6), "QUIT  ");  // the label stays
  EXPECT_EQ(CharAt(c.video, 12, 2), ' ');           // nothing beyond column 11
}

TEST(AnimateButton, WithTheMouseHeldWaitsForTheRelease) {
  HeadlessDevice dev;
  Console c(dev);
  MouseShifts shifts;
  MouseInit(c, shifts);
  dev.MouseMove(6, 3);
  dev.MousePress();
  // WaitForInput takes the press out of the script, so the button is already down when
  // AnimateButton starts; the release queued after it is left for the wait inside AnimateButton,
  // which then replaces the 150 ms.
  WaitForInput(c);
  ASSERT_TRUE(LeftButtonDown(c));
  dev.MouseRelease();
  AnimateButton(c, 4, 2, 7, true);
  EXPECT_FALSE(LeftButtonDown(c));
  EXPECT_TRUE(dev.ScriptEmpty());
  EXPECT_EQ(NowMs(c), 0u);
  EXPECT_EQ(CharAt(c.video, 11, 2), 183);
}

TEST(FlashBorder, CyclesTheColoursAndEndsBlack) {
  RecordingDevice dev;
  Console c(dev);
  FlashBorder(c);
  std::vector<int> shown;
  for (const VideoState& v : dev.frames) shown.push_back(v.border);
  // Black has no frame of its own: the fourth and last frame shows 13, and the border is 0 only in
  // the state left behind.
  EXPECT_EQ(shown, (std::vector<int>{11, 15, 11, 13}));
  EXPECT_EQ(c.video.border, 0);
  EXPECT_EQ(NowMs(c), 80u);
}

TEST(FadeInLine, OnTheProgramScreenWritesFourColoursAndMovesTheCursorDown) {
  RecordingDevice dev;
  Console c(dev);
  SetProgramMode(c);
  FadeInLine(c, "\"Quote", 3);
  std::vector<int> colours;
  for (const VideoState& v : dev.frames) colours.push_back(AttrAt(v, 2, 3));
  EXPECT_EQ(colours, (std::vector<int>{1, 9, 11, 15}));
  EXPECT_EQ(CellText(c.video, 1, 3, 8), " \"Quote ");
  EXPECT_EQ(AttrAt(c.video, 7, 3), 15);
  EXPECT_EQ(c.video.cursorCol, 1);
  EXPECT_EQ(c.video.cursorRow, 4);
  EXPECT_EQ(NowMs(c), 120u);
}

TEST(FadeInLine, OnTheOrdinaryConsoleRewritesTheLineFromColumnTwoAndEndsIt) {
  RecordingDevice dev;
  Console c(dev);
  SetProgramMode(c);
  RestoreSavedMode(c);
  FadeInLine(c, "\"Quote", 1);
  FadeInLine(c, "  -Source", 2);
  using W = std::pair<std::string, int>;
  // Each \r returns to the start of the line so that the next colour overwrites the last one; the
  // line feed comes once, in colour 7, after the final pass.
  const std::vector<W> expected = {
      {"\r \"Quote", 1}, {"\r \"Quote", 9}, {"\r \"Quote", 11}, {"\r \"Quote", 15}, {"\n", 7},
      {"\r   -Source", 1}, {"\r   -Source", 9}, {"\r   -Source", 11}, {"\r   -Source", 15}, {"\n", 7},
  };
  EXPECT_EQ(dev.consoleWrites, expected);
  for (const Cell& cell : c.video.cells) ASSERT_EQ(cell, Cell{});  // the 80x50 screen is untouched
}

TEST(FadeInLine, AConsoleThatIsNoTerminalGetsEachLineOnce) {
  RecordingDevice dev;
  dev.consoleIsTerminal = false;  // standard output redirected to a file
  Console c(dev);
  FadeInLine(c, "\"Quote", 1);
  FadeInLine(c, "  -Source", 2);
  using W = std::pair<std::string, int>;
  // In a file a carriage return would overwrite nothing, so the text goes out once in the last
  // colour, 15, with its line feed in the same write.
  const std::vector<W> expected = {{" \"Quote\n", 15}, {"   -Source\n", 15}};
  EXPECT_EQ(dev.consoleWrites, expected);
}

}  // namespace
}  // namespace cv
