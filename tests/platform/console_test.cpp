// The console's BIOS semantics on the headless device.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/headless.h"

namespace cv {
namespace {

// Scripts keys, mouse changes and times on a headless device, then makes console calls and checks
// what they hand back. Each test builds its own device and console, so no state passes between
// them. The script is queued before the calls that consume it, and time is virtual, so waits end
// at exact clock values. The last test needs no console and checks the default palette.
TEST(Console, ExtendedKeyReadsAsZeroThenScanCode) {
  HeadlessDevice dev;
  Console c(dev);
  dev.Keys({'a', kKeyUp, AltKey('q')});
  EXPECT_EQ(ReadKey(c), 'a');
  EXPECT_EQ(ReadKey(c), 0);
  EXPECT_EQ(ReadKey(c), 72);
  // Alt+Q comes whole here, as 256 plus scan code 16, where ReadKey would give 0 and then 16.
  EXPECT_EQ(ReadKeyCode(c), 272);
  EXPECT_THROW(ReadKey(c), ScriptExhausted);
}

TEST(Console, LookTakesUntimedKeyOnlyAfterPatience) {
  HeadlessDevice dev;
  Console c(dev);
  dev.Key('x');
  EXPECT_FALSE(KeyPressed(c));  // a busy loop's look does not swallow it
  Delay(c, 600);
  EXPECT_TRUE(KeyPressed(c));
  FlushKeyboard(c);
  EXPECT_FALSE(KeyPressed(c));
}

TEST(Console, DelayAdvancesVirtualClockAndTakesTimedKeys) {
  HeadlessDevice dev;
  Console c(dev);
  dev.At(1000);
  dev.Key('k');
  Delay(c, 2000);
  EXPECT_EQ(NowMs(c), 2000u);
  EXPECT_TRUE(KeyPressed(c));
  EXPECT_EQ(ReadKey(c), 'k');
}

TEST(Console, RetracePacesSeventyFrames) {
  HeadlessDevice dev;
  Console c(dev);
  for (int i = 0; i < 70; ++i) WaitRetrace(c);
  EXPECT_EQ(c.frames, 70u);
  EXPECT_NEAR(static_cast<double>(NowMs(c)), 1000.0, 30.0);
}

TEST(Console, MouseEventsMoveThePointerWithinLimits) {
  HeadlessDevice dev;
  Console c(dev);
  ASSERT_TRUE(MouseReset(c));
  MouseSetLimits(c, 1, 1, 80, 50);
  dev.MouseMove(10, 20);
  dev.MousePress();
  WaitForEvent(c);
  WaitForEvent(c);
  EXPECT_EQ(c.mouse.col, 10);
  EXPECT_EQ(c.mouse.row, 20);
  EXPECT_TRUE(c.mouse.left);
  MouseSetLimits(c, 1, 1, 5, 5);
  EXPECT_EQ(c.mouse.col, 5);
}

TEST(Video, DefaultPaletteFollowsTheEgaRule) {
  Palette p = DefaultPalette();
  // Entry 20 is binary 010100: bit 2 adds 42 to red and bit 4 adds 21 to green, which makes brown.
  EXPECT_EQ(p[20], (Rgb6{42, 21, 0}));
  EXPECT_EQ(p[63], (Rgb6{63, 63, 63}));
  EXPECT_EQ(p[DacEntryOfColour(9)], (Rgb6{21, 21, 63}));
  EXPECT_EQ(p[64], (Rgb6{0, 0, 0}));
}

}  // namespace
}  // namespace cv
