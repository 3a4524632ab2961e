// The artwork files and the cruncher that turns them into stored screens.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/art/art_codec.h"
#include "screen/crunched.h"

namespace cv {
namespace {

// Whatever the cells, drawing the crunched image gives them back exactly, and
// leaves the cells the image does not write alone.
TEST(Crunch, DrawsBackEveryCellItWasGiven) {
  // A fixed seed makes each failure repeatable: the standard fixes the output of mt19937, and
  // taking remainders avoids the distributions, whose results differ between libraries.
  std::mt19937 rng(20240601);
  // Codes 24, 30 and 31 must come back as characters although the decoder takes bare bytes below
  // 32 as commands; the repeated space makes space runs more frequent.
  const uint8_t alphabet[] = {' ', ' ', ' ', 'a', 'a', 'b', 24, 30, 31, 220, 221, 223, 227, 254, 255};
  const uint8_t attrs[] = {0x00, 0x07, 0x70, 0x78, 0x7F, 0x08, 0x8F, 0x89, 0xC1, 0x0B};
  for (int round = 0; round < 300; ++round) {
    art::ArtImage image;
    image.row = 1 + static_cast<int>(rng() % 50);
    // The line count stays within the screen: an image at row 50 gets one line, one at row 1 up to
    // 50.
    int lines = 1 + static_cast<int>(rng() % static_cast<unsigned>(kScreenRows - image.row + 1));
    for (int l = 0; l < lines; ++l) {
      // Lengths run from 0 to 80, so empty and full-width lines can both occur.
      std::vector<Cell> line(rng() % 81);
      Cell cell{' ', 0};
      for (Cell& c : line) {
        if (rng() % 3 == 0) cell.ch = alphabet[rng() % sizeof alphabet];  // runs are common
        if (rng() % 4 == 0) cell.attr = attrs[rng() % sizeof attrs];
        c = cell;
      }
      image.lines.push_back(line);
    }
    std::vector<uint8_t> bytes = art::Crunch(image);
    HeadlessDevice dev;
    Console c(dev);
    // Neither '~' nor 0x5A is in the tables above, so a cell still holding this pair was not
    // written.
    c.video.cells.fill(Cell{'~', 0x5A});
    DrawCrunched(c, CrunchedScreen{bytes.data(), bytes.size()}, image.row);
    for (int l = 0; l < lines; ++l) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const Cell& got = c.video.cells[CellIndex(col, image.row + l)];
        const std::vector<Cell>& line = image.lines[static_cast<size_t>(l)];
        Cell want = col <= static_cast<int>(line.size()) ? line[static_cast<size_t>(col - 1)] : Cell{'~', 0x5A};
        ASSERT_EQ(got, want) << "round " << round << ", cell " << col << "," << image.row + l;
      }
    }
  }
}

TEST(Crunch, UsesRunsForRepeatsAndControlCharacters) {
  art::ArtImage image;
  image.lines.push_back({Cell{' ', 0}, Cell{' ', 0}, Cell{' ', 0}, Cell{'x', 0}, Cell{'x', 0}, Cell{'x', 0},
                         Cell{24, 0}, Cell{'y', 0x9E}});
  // Three spaces become 25, 2, the count being one less than the length. Three x stay literal, as
  // a run would also take three bytes. The character 24 needs the run 26, 0, 24 because a bare 24
  // ends the line. For 0x9E, 27 sets the blink bit, 14 the foreground and 17 the background 1:
  // 0x80 + 0x10 + 0x0E.
  EXPECT_EQ(art::Crunch(image), (std::vector<uint8_t>{25, 2, 'x', 'x', 'x', 26, 0, 24, 27, 14, 16 + 1, 'y', 24}));
}

// An art file of one line: the text layer and the colour layer given.
std::string ArtText(const std::string& text, const std::string& colour, const std::string& extra = "") {
  // The extra text lands between the header and the legend, so a test can repeat a header line or
  // open an earlier legend.
  return "# a test\nname TestScreen\nrow 3\n" + extra + "legend\nW 7F white on light grey\n. 00 black\n" +
         "text\n|" + text + "|\ncolour\n|" + colour + "|\n";
}

TEST(ParseArt, ReadsCharactersAsCodePage437AndColoursByKey) {
  std::string text = "▌π↑ab" + std::string(75, ' ');
  // The layer has 5 + 70 + 5 = 80 cells; a space as the colour key marks an unwritten cell, so the
  // line ends after 75.
  std::string colour = "WW.W." + std::string(70, '.') + "     ";
  art::ArtImage image;
  std::string error;
  ASSERT_TRUE(art::ParseArt(ArtText(text, colour), image, error)) << error;
  EXPECT_EQ(image.name, "TestScreen");
  EXPECT_EQ(image.row, 3);
  ASSERT_EQ(image.lines.size(), 1u);
  ASSERT_EQ(image.lines[0].size(), 75u);  // the five unwritten cells at the end are not part of it
  EXPECT_EQ(image.lines[0][0], (Cell{221, 0x7F}));
  EXPECT_EQ(image.lines[0][1], (Cell{227, 0x7F}));
  EXPECT_EQ(image.lines[0][2], (Cell{24, 0x00}));
  EXPECT_EQ(image.lines[0][3], (Cell{'a', 0x7F}));
}

TEST(ParseArt, RefusesBrokenArtworkWithTheReason) {
  const std::string blank(80, ' '), black(80, '.');
  struct Bad {
    std::string art;
    const char* reason;
  };
  const std::vector<Bad> cases = {
      {ArtText(blank.substr(1), black.substr(1)), "80 cells"},
      {"name X\nlegend\n. 00\ntext\n|" + blank + "\ncolour\n|" + black + "|\n", "between two bars"},
      {ArtText(blank, "?" + black.substr(1)), "not in the legend"},
      {ArtText(blank, " " + black.substr(1)), "after an unwritten one"},
      {ArtText("x" + blank.substr(1), " " + std::string(79, ' ')), "text in an unwritten cell"},
      {ArtText("€" + blank.substr(1), black), "outside code page 437"},
      {ArtText(blank, black, "row 51\n"), "row out of 1-50"},
      {ArtText(blank, black) + "text\n|" + blank + "|\n", "the colour layer 1"},
      {"row 1\nlegend\n. 00\ntext\n|" + blank + "|\ncolour\n|" + black + "|\n", "no name"},
      {ArtText(blank, black, "legend\nW 7F again\n"), "key used twice"},
  };
  for (const Bad& b : cases) {
    art::ArtImage image;
    std::string error;
    EXPECT_FALSE(art::ParseArt(b.art, image, error)) << b.reason;
    EXPECT_NE(error.find(b.reason), std::string::npos) << "error was: " << error;
    // With position 0, rfind matches only at the start, so each message has to open with the word
    // "line".
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace cv
