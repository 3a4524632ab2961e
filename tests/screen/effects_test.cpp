// The palette effects on the DAC model: the fades, the fire and the bars.
#include "screen/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <utility>

#include "platform/headless.h"
#include "recording_device.h"
#include "screen/crunched.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

using testing::RecordingDevice;

TEST(Fades, FadeOutEndsWithEveryEntryBlack) {
  RecordingDevice dev;
  Console c(dev);
  SavedPalette saved;
  ReadPalette(c, saved);
  EXPECT_EQ(saved.dac, DefaultPalette());
  const uint64_t frames = c.frames;
  FadeOut(c, saved, 5);
  EXPECT_EQ(c.frames - frames, 64u);  // one step a retrace
  for (const Rgb6& e : c.video.dac) ASSERT_EQ(e, Rgb6{});
  EXPECT_EQ(dev.lastPresented.dac, c.video.dac);
  // Half way down white is half as bright.
  bool halfSeen = false;
  for (const VideoState& v : dev.frames) halfSeen |= v.dac[63] == Rgb6{31, 31, 31};
  EXPECT_TRUE(halfSeen);
}

TEST(Fades, FadeFromColourStartsFlatAndEndsOnTheSavedPalette) {
  RecordingDevice dev;
  Console c(dev);
  SavedPalette saved;
  ReadPalette(c, saved);
  FadeFromColour(c, saved, 60, 10, 20, 3);
  EXPECT_EQ(c.video.dac, saved.dac);
  // The first step shows the target colour everywhere.
  const VideoState* firstStep = nullptr;
  for (const VideoState& v : dev.frames)
    if (v.dac != DefaultPalette()) {
      firstStep = &v;
      break;
    }
  ASSERT_NE(firstStep, nullptr);
  for (const Rgb6& e : firstStep->dac) ASSERT_EQ(e, (Rgb6{60, 10, 20}));
  // Toward a target below the palette the step truncates toward zero:
  // entry 63 at level 1 is 63 + (1 * (10 - 63)) / 63 = 63.
  bool sawLevelOne = false;
  for (const VideoState& v : dev.frames) sawLevelOne |= v.dac[63] == Rgb6{63, 63, 63} && v.dac[0] == Rgb6{0, 0, 0};
  EXPECT_TRUE(sawLevelOne);
}

TEST(Fades, TargetEqualToTheSavedPaletteWritesTheSamePaletteEveryStep) {
  RecordingDevice dev;
  Console c(dev);
  c.video.dac.fill(Rgb6{10, 20, 30});
  SavedPalette saved;
  ReadPalette(c, saved);
  FadeFromColour(c, saved, 10, 20, 30, 10);
  EXPECT_EQ(c.frames, 64u);
  for (const VideoState& v : dev.frames) ASSERT_EQ(v.dac, saved.dac);
}

TEST(Fire, WritesOnlyAttributesUntilItClearsTheScreen) {
  RecordingDevice dev;
  Console c(dev);
  c.random.seed = 12345;
  for (int row = 1; row <= kScreenRows; ++row) WriteAt(c, 1, row, std::string(80, 'a' + row % 26), 7, 1);
  const VideoState before = c.video;

  FireEffect(c);

  size_t burning = 0;
  bool cleared = false, attributesChanged = false;
  for (const VideoState& v : dev.frames) {
    bool sameChars = true;
    for (size_t i = 0; i < v.cells.size(); ++i) sameChars &= v.cells[i].ch == before.cells[i].ch;
    if (!sameChars) {
      cleared = true;
      for (const Cell& cell : v.cells) ASSERT_EQ(cell.ch, ' ');
      continue;
    }
    ASSERT_FALSE(cleared) << "characters came back after the clear";
    ++burning;
    EXPECT_FALSE(v.blink);  // bit 7 gives bright backgrounds while it burns
    attributesChanged |= v.cells != before.cells;
    EXPECT_EQ(v.cells[CellIndex(1, 10)], before.cells[CellIndex(1, 10)]);  // column 1 never burns
    EXPECT_EQ(v.cells[CellIndex(5, 1)], before.cells[CellIndex(5, 1)]);    // nor does row 1
  }
  EXPECT_EQ(burning, static_cast<size_t>(kFirePhase1Frames + kFirePhase2Frames));
  EXPECT_TRUE(attributesChanged);
  EXPECT_TRUE(cleared);
  for (const Cell& cell : c.video.cells) ASSERT_EQ(cell, Cell{});
  EXPECT_TRUE(c.video.blink);
  EXPECT_EQ(c.video.dac[20], (Rgb6{53, 13, 0}));  // the fire palette stays
  EXPECT_EQ(c.video.dac[63], (Rgb6{63, 58, 53}));
  EXPECT_EQ(c.video.dac[6], DefaultPalette()[6]);
}

TEST(Fire, ScreenCellShowsTheGridCellUpAndLeftOfIt) {
  RecordingDevice dev;
  Console c(dev);
  FireEffect(c);
  // In the first frame screen cell (x + 1, y + 1) still shows grid cell
  // (x, y) as filled: 63 in rows 2-49, the seeded embers (1-255) in row 50.
  const VideoState& first = dev.frames.front();
  for (int col = 2; col <= 80; ++col) {
    for (int row = 2; row <= 49; ++row) ASSERT_EQ(AttrAt(first, col, row), 63) << col << "," << row;
    ASSERT_NE(AttrAt(first, col, 50), 0) << col;
  }
}

TEST(Bars, WithAKeyWaitingReturnAfterTwoFramesAndLeaveTheKey) {
  RecordingDevice dev;
  Console c(dev);
  c.keys.push_back('k');
  const Rgb6 red = c.video.dac[4];
  RasterBars(c);
  EXPECT_EQ(c.frames, 2u);
  ASSERT_EQ(c.keys.size(), 1u);
  EXPECT_EQ(c.keys.front(), 'k');
  // The second frame: level 0 has grown to 1 and moved on into level 1.
  ASSERT_EQ(dev.frames.size(), 3u);
  const VideoState& second = dev.frames[1];
  EXPECT_TRUE(second.bandsOn);
  EXPECT_EQ(second.bands[0], (Rgb6{1, 1, 0}));
  EXPECT_EQ(second.bands[1], (Rgb6{1, 0, 0}));
  EXPECT_EQ(second.bands[2], (Rgb6{0, 0, 0}));
  EXPECT_FALSE(c.video.bandsOn);
  EXPECT_EQ(c.video.dac[4], red);
  EXPECT_FALSE(dev.frames.back().bandsOn) << "the end shows colour 4 as itself";
}

TEST(Bars, RunUntilAKeyArrivesWhileTheBrightBandMovesDown) {
  RecordingDevice dev;
  Console c(dev);
  dev.At(1000);
  dev.Key(kKeyEnter);
  RasterBars(c);
  EXPECT_GE(c.frames, 60u);
  const VideoState& last = dev.frames.back();
  // Level 0 grows by one a frame and every level moves one band down.
  EXPECT_GT(last.bands[0].r, last.bands[20].r);
  EXPECT_EQ(last.bands[0].g, last.bands[1].r);
  EXPECT_EQ(c.keys.front(), kKeyEnter);
}

TEST(Effects, WithoutTrueColourThePaletteIsLeftAndTheFlowIsTheSame) {
  RecordingDevice dev;
  dev.trueColour = false;
  Console c(dev);
  WriteAt(c, 1, 1, "text", 7, 0);
  SavedPalette saved;
  ReadPalette(c, saved);
  FadeFromColour(c, saved, 60, 60, 60, 10);
  FadeOut(c, saved, 5);
  LoadFirePalette(c);
  FireEffect(c);
  EXPECT_EQ(c.video.dac, DefaultPalette());
  for (const Cell& cell : c.video.cells) ASSERT_EQ(cell, Cell{});  // the fire still ends cleared
  EXPECT_TRUE(c.video.blink);
  c.keys.push_back('k');
  RasterBars(c);
  EXPECT_EQ(c.frames, 2u);
  for (const VideoState& v : dev.frames) EXPECT_FALSE(v.bandsOn);
  EXPECT_EQ(c.keys.size(), 1u);
}

// Through the terminal's palette a fade step is the palette alone: no cell
// is sent again, and the 16 colours take one string.
TEST(Effects, ThroughThePaletteAFadeStepIsPaletteOnly) {
  HeadlessDevice dev;
  dev.trueColour = false;
  dev.palette = true;
  dev.countBytes = true;
  Console c(dev);
  SetProgramMode(c);
  DrawCrunched(c, TitleScreen, 1);
  Present(c);
  std::vector<std::string> steps;
  dev.onPresent = [&](const VideoState&) { steps.push_back(dev.lastBytes); };
  SavedPalette saved;
  ReadPalette(c, saved);
  FadeOut(c, saved, 5);
  ASSERT_GE(steps.size(), 64u);
  for (const std::string& bytes : steps) {
    if (bytes.empty()) continue;  // a frame with nothing new
    ASSERT_EQ(bytes.rfind("\x1b]4;", 0), 0u) << bytes;
    ASSERT_EQ(bytes.find("\x1b["), std::string::npos) << "a cell sent again: " << bytes;
    ASSERT_LE(bytes.size(), 350u);
  }
  // Half way: white (text colour 15, the terminal's 15) at half its brightness.
  EXPECT_NE(std::find_if(steps.begin(), steps.end(),
                         [](const std::string& b) {
                           return b.find(";15;rgb:7d/7d/7d") != std::string::npos;
                         }),
            steps.end());
  // The last step that sends anything ends white at black; black itself was never sent again.
  std::erase(steps, std::string());
  EXPECT_NE(steps.back().find(";15;rgb:00/00/00\a"), std::string::npos) << steps.back();
  EXPECT_EQ(steps.back().find("4;0;"), std::string::npos) << steps.back();
}

// Over a slow link an effect shows fewer steps in fewer bytes, takes the same
// time and ends on the same screen.
TEST(Effects, ASlowLinkSeesFewerStepsAndTheSameEnd) {
  struct Run {
    HeadlessDevice dev;
    Console c{dev};
    uint64_t ms = 0;
  };
  const std::pair<const char*, std::function<void(Console&)>> effects[] = {
      {"fade in", [](Console& c) {
         SavedPalette saved;
         ReadPalette(c, saved);
         FadeFromColour(c, saved, 60, 60, 60, 10);
       }},
      {"fire", [](Console& c) { FireEffect(c); }},
      {"fade out", [](Console& c) {
         SavedPalette saved;
         ReadPalette(c, saved);
         FadeOut(c, saved, 5);
       }},
  };
  for (const auto& [name, effect] : effects) {
    SCOPED_TRACE(name);
    Run fast, slow;
    slow.dev.linkBytesPerSecond = 1'000'000;
    fast.dev.countBytes = true;
    for (Run* r : {&fast, &slow}) {
      SetProgramMode(r->c);
      r->c.random.seed = 99;
      DrawCrunched(r->c, TitleScreen, 1);
      Present(r->c);
      effect(r->c);
      r->ms = NowMs(r->c);
    }
    EXPECT_EQ(slow.ms, fast.ms) << "the same duration";
    EXPECT_GT(slow.dev.stepsLeftOut, 0u);
    EXPECT_EQ(fast.dev.stepsLeftOut, 0u);
    EXPECT_LT(slow.dev.presents, fast.dev.presents);
    EXPECT_LT(slow.dev.bytesSent, fast.dev.bytesSent);
    EXPECT_LT(slow.dev.bytesSent, 200'000u);
    EXPECT_EQ(ScreenSnapshot(slow.dev.lastPresented), ScreenSnapshot(fast.dev.lastPresented));
    EXPECT_EQ(slow.dev.lastPresented.dac, fast.dev.lastPresented.dac);
    EXPECT_EQ(slow.dev.lastPresented.blink, fast.dev.lastPresented.blink);
  }
}

}  // namespace
}  // namespace cv
