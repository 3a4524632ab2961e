#pragma once
// A deck without a database for the statistics and the test draw: the grid
// fixture with the sample configuration's type and name colours, so that
// every card lands in a known column and colour row.
#include <string>

#include "tests/grid/grid_fixture.h"

namespace cv::testing {

// Type colours of the sample configuration (lines 30-37).
constexpr uint8_t kEnchantment = 5, kInstant = 11, kInterrupt = 3, kSorcery = 13, kSummon = 14,
                  kArtifact = 7, kArtifact2 = 8, kLand = 6;
// Name colours (lines 38-45).
constexpr uint8_t kBlue = 9, kRed = 12, kBlack = 8, kGreen = 10, kWhite = 15, kClear = 7,
                  kLandColour = 6, kClear2 = 14;

struct StatsFixture : GridFixture {
  StatsFixture() {
    s.TypeColourInstant = kInstant;
    s.TypeColourSorcery = kSorcery;
    s.TypeColourInterrupt = kInterrupt;
    s.TypeColourEnchantment = kEnchantment;
    s.TypeColourSummon = kSummon;
    s.TypeColourArtifact1 = kArtifact;
    s.TypeColourArtifact2 = kArtifact2;
    s.TypeColourLand = kLand;
    s.NameColourBlue = kBlue;
    s.NameColourRed = kRed;
    s.NameColourBlack = kBlack;
    s.NameColourGreen = kGreen;
    s.NameColourWhite = kWhite;
    s.NameColourColourless1 = kClear;
    s.NameColourLand = kLandColour;
    s.NameColourColourless2 = kClear2;
    s.XValue = 1;
  }
};

}  // namespace cv::testing
