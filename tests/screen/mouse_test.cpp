// The mouse primitives: the shifts, the waits, the hit tests and the thumb.
#include "screen/mouse.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace cv {
namespace {

TEST(Mouse, ShiftsFollowTheVideoMode) {
  struct Case {
    int mode, x, y;
  } cases[] = {{3, 3, 3}, {0, 3, 3}, {7, 3, 3}, {4, 1, 0}, {13, 1, 0}, {19, 1, 0}, {6, 0, 0}, {259, 0, 0}};
  for (const Case& k : cases) {
    MouseShifts s = ShiftsForMode(k.mode);
    EXPECT_EQ(s.x, k.x) << k.mode;
    EXPECT_EQ(s.y, k.y) << k.mode;
  }
}

TEST(Mouse, InitFindsTheMouseWithThePointerHidden) {
  HeadlessDevice dev;
  Console c(dev);
  MouseShifts shifts{0, 0};
  ASSERT_TRUE(MouseInit(c, shifts));
  EXPECT_EQ(shifts.x, 3);
  EXPECT_EQ(shifts.y, 3);
  EXPECT_FALSE(PointerShown(c));
  SetPointerWindow(c, shifts, 1, 1, 80, 50);
  SetPointer(c, shifts, 80, 50);
  ShowPointer(c);
  EXPECT_TRUE(PointerShown(c));
  EXPECT_EQ(PointerColumn(c, shifts), 80);
  EXPECT_EQ(PointerRow(c, shifts), 50);
  SetPointerWindow(c, shifts, 10, 5, 20, 8);  // the pointer is kept inside
  EXPECT_EQ(PointerColumn(c, shifts), 20);
  EXPECT_EQ(PointerRow(c, shifts), 8);
  HidePointer(c);
  EXPECT_FALSE(PointerShown(c));
}

TEST(Mouse, SwitchedOffOrMissingItIsNeverUsed) {
  for (bool switchedOff : {false, true}) {
    HeadlessDevice dev;
    dev.mouseAvailable = switchedOff;
    Console c(dev);
    MouseShifts shifts;
    MouseInit(c, shifts);
    if (switchedOff) MouseSwitchOff(c);
    ShowPointer(c);
    EXPECT_FALSE(PointerShown(c));
    // Buttons do not end the wait: only a key does, and it stays waiting.
    dev.MouseMove(5, 5);
    dev.MousePress();
    dev.Key('k');
    WaitForInput(c);
    EXPECT_FALSE(LeftButtonDown(c));
    EXPECT_EQ(ReadKey(c), 'k');
  }
}

TEST(Mouse, WaitForInputReturnsOnAButtonAndConsumesNothing) {
  HeadlessDevice dev;
  Console c(dev);
  MouseShifts shifts;
  MouseInit(c, shifts);
  dev.MouseMove(12, 7);
  dev.MousePress(false);
  dev.MouseRelease(false);
  WaitForInput(c);
  EXPECT_TRUE(RightButtonDown(c));
  EXPECT_FALSE(LeftButtonDown(c));
  EXPECT_EQ(PointerColumn(c, shifts), 12);
  EXPECT_EQ(PointerRow(c, shifts), 7);
  WaitForInput(c);  // still held: returns at once
  EXPECT_EQ(dev.ScriptLeft(), 1u);
  WaitButtonsReleased(c);
  EXPECT_FALSE(RightButtonDown(c));
  WaitButtonsReleased(c);  // nothing held: returns at once
  c.keys.push_back('z');
  WaitForInput(c);
  EXPECT_EQ(c.keys.size(), 1u);
}

TEST(Mouse, HitTests) {
  EXPECT_TRUE(InRect(3, 7, 3, 7, 30, 34));
  EXPECT_TRUE(InRect(30, 34, 3, 7, 30, 34));
  EXPECT_FALSE(InRect(31, 20, 3, 7, 30, 34));
  EXPECT_FALSE(InRect(10, 6, 3, 7, 30, 34));
  // A button of width 7 at column 4, row 2 covers columns 4-11 and rows 2-4.
  EXPECT_TRUE(InButton(4, 2, 4, 2, 7));
  EXPECT_TRUE(InButton(11, 4, 4, 2, 7));
  EXPECT_FALSE(InButton(12, 3, 4, 2, 7));
  EXPECT_FALSE(InButton(3, 3, 4, 2, 7));
  EXPECT_FALSE(InButton(5, 5, 4, 2, 7));
}

TEST(Mouse, ThumbRowRoundsHalfAwayFromZero) {
  struct Case {
    int index, last, row;
  } cases[] = {{0, 0, 8}, {0, 50, 8}, {25, 50, 21}, {50, 50, 33}, {1, 50, 9},  // 0.5 rounds up
               {1, 2, 21}, {3, 4000, 8}, {1, 1, 33},
               // exact halves that binary floating point puts just below .5
               {29, 50, 23}, {58, 100, 23}, {290, 500, 23}};
  for (const Case& k : cases) EXPECT_EQ(ThumbRow(k.index, k.last), k.row) << k.index << "/" << k.last;
}

}  // namespace
}  // namespace cv
