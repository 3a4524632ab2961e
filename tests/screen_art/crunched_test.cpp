// The crunched screen decoder, code by code.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/headless.h"
#include "screen/crunched.h"
#include "screen/mouse.h"

namespace cv {
namespace {

// A cell no image writes, so every change is seen.
constexpr Cell kUntouched{'~', 0x5A};

struct Spot {
  int col, row;
  uint8_t ch, attr;
};

struct DecodeCase {
  const char* what;
  std::vector<uint8_t> bytes;
  int length;  // -1: all the bytes
  int col, row;
  std::vector<Spot> spots;  // cells that must hold these
  // Comparing the total as well catches writes outside the listed spots.
  int changed;              // how many cells the image changes in all
};

// Foreground codes are the colour itself and background codes the colour plus 16, so 27, 20, 9
// goes 0x80, 0xC0, 0xC9. Run counts are one less than the length: 25, 255 writes 256 spaces, three
// full rows of 80 and 16 cells of row 4. Started on row 50, the same run has room for 80 cells and
// the rest is lost, as is the z after the new line.
const std::vector<DecodeCase> kCases = {
    {"a character run of count 0 writes one character", {26, 0, 'x'}, -1, 1, 1, {{1, 1, 'x', 0}}, 1},
    {"a space run of count 255 writes 256 spaces on into the next rows",
     {25, 255}, -1, 1, 1, {{80, 1, ' ', 0}, {1, 2, ' ', 0}, {16, 4, ' ', 0}}, 256},
    {"a character run stores control codes such as the arrows",
     {26, 2, 24, 26, 0, 31}, -1, 1, 1, {{1, 1, 24, 0}, {3, 1, 24, 0}, {4, 1, 31, 0}}, 4},
    {"codes 28 to 31 are consumed and write nothing", {28, 29, 30, 31, 'a'}, -1, 1, 1, {{1, 1, 'a', 0}}, 1},
    {"a foreground change keeps background and blink", {27, 20, 9, 'a'}, -1, 1, 1, {{1, 1, 'a', 0xC9}}, 1},
    {"a background change keeps foreground and blink", {27, 12, 17, 'a'}, -1, 1, 1, {{1, 1, 'a', 0x9C}}, 1},
    {"two blink toggles restore the attribute", {14, 18, 27, 27, 'a'}, -1, 1, 1, {{1, 1, 'a', 0x2E}}, 1},
    {"the blink bit survives later colour changes", {27, 3, 'a', 23, 15, 'b'}, -1, 1, 1,
     {{1, 1, 'a', 0x83}, {2, 1, 'b', 0xFF}}, 2},
    {"a new line returns to the column the image started at", {'a', 'b', 24, 'c', 24, 24, 'd'}, -1, 5, 10,
     {{5, 10, 'a', 0}, {6, 10, 'b', 0}, {5, 11, 'c', 0}, {5, 13, 'd', 0}}, 4},
    {"a line longer than the screen runs on into the next row", {'a', 'b', 'c'}, -1, 79, 1,
     {{79, 1, 'a', 0}, {80, 1, 'b', 0}, {1, 2, 'c', 0}}, 3},
    {"length 0 draws nothing", {'a'}, 0, 1, 1, {}, 0},
    {"the image ends at its length", {'a', 'b'}, 1, 1, 1, {{1, 1, 'a', 0}}, 1},
    {"a character run cut off by the length writes nothing", {'a', 26, 5}, -1, 1, 1, {{1, 1, 'a', 0}}, 1},
    {"a space run cut off by the length writes nothing", {'a', 25}, -1, 1, 1, {{1, 1, 'a', 0}}, 1},
    {"cells past the end of the screen are dropped", {25, 255, 24, 'z'}, -1, 1, 50,
     {{1, 50, ' ', 0}, {80, 50, ' ', 0}}, 80},
    {"a destination below the screen draws nothing", {'a'}, -1, 1, 51, {}, 0},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DecodeCase. It puts the description into the report, as the generated names carry only an
// index.
void PrintTo(const DecodeCase& t, std::ostream* os) { *os << t.what; }

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, WritesExactlyTheseCells) {
  const DecodeCase& t = GetParam();
  HeadlessDevice dev;
  Console c(dev);
  c.video.cells.fill(kUntouched);
  // The full size is asked for with -1 because 0 is a real length with a case of its own.
  CrunchedScreen image{t.bytes.data(), t.length < 0 ? t.bytes.size() : static_cast<size_t>(t.length)};
  // DrawCrunched takes the row before the column, while CellIndex takes the column first; swapped
  // arguments would still compile.
  DrawCrunched(c, image, t.row, t.col);
  for (const Spot& s : t.spots) {
    const Cell& cell = c.video.cells[CellIndex(s.col, s.row)];
    EXPECT_EQ(cell.ch, s.ch) << "character at " << s.col << "," << s.row;
    EXPECT_EQ(cell.attr, s.attr) << "attribute at " << s.col << "," << s.row;
  }
  int changed = 0;
  for (const Cell& cell : c.video.cells) changed += cell == kUntouched ? 0 : 1;
  EXPECT_EQ(changed, t.changed);
}

INSTANTIATE_TEST_SUITE_P(Codes, Decode, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& param) {
                           // Test names allow only letters, digits and underscores, which rules
                           // out the descriptions. The index follows the table order, so a case
                           // inserted in the middle renumbers those behind it.
                           return "case" + std::to_string(param.index);
                         });

TEST(DrawCrunched, EveryImageStartsBlackOnBlack) {
  HeadlessDevice dev;
  Console c(dev);
  const uint8_t first[] = {14, 20, 27, 'a'};
  const uint8_t second[] = {'b'};
  DrawCrunched(c, CrunchedScreen{first, sizeof first}, 1);
  // The first image ends with 0x0E + 0x40 + 0x80 = 0xCE in force; drawing the second on the same
  // console shows that no attribute carries over between calls.
  DrawCrunched(c, CrunchedScreen{second, sizeof second}, 2);
  EXPECT_EQ(c.video.cells[CellIndex(1, 1)].attr, 0xCE);
  EXPECT_EQ(c.video.cells[CellIndex(1, 2)].attr, 0x00);
}

// The pointer is hidden only around the writes: the draw leaves it as it found it.
TEST(DrawCrunched, LeavesThePointerAsItWas) {
  const uint8_t image[] = {'a'};
  for (bool present : {false, true}) {
    for (bool shown : {false, true}) {
      HeadlessDevice dev;
      dev.mouseAvailable = present;
      Console c(dev);
      MouseShifts shifts;
      // The result is not asserted because half of the rounds have no mouse. ShowPointer must then
      // have no effect, so the pointer counts as shown only when present and shown are both true.
      MouseInit(c, shifts);
      if (shown) ShowPointer(c);
      DrawCrunched(c, CrunchedScreen{image, sizeof image}, 1);
      EXPECT_EQ(PointerShown(c), present && shown) << "present " << present << ", shown " << shown;
      EXPECT_EQ(c.mouse.shown, present && shown);
    }
  }
}

}  // namespace
}  // namespace cv
