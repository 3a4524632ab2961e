// The card text box: the markup drawing, the keyword rule and the window,
// one card text per table row with the cells and attributes that must result.
#include "deck/card_text_box.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

// Letters for the attributes the cases expect.
const std::map<char, uint8_t> kAttr = {
    {'t', 0x07},  // text map default
    {'m', 0x05},  // the six markup characters in their own map colour
    {'q', 0x0E},  // inside double quotes (line 54)
    {'b', 0x0D},  // inside backquotes (line 55)
    {'k', 0x0B},  // inside square brackets (line 53)
    {'c', 0x0A},  // inside curly braces (line 52)
    {'9', 0x0F},  // the map's own colour of "9"
    {'h', 0x08},  // the half blocks of "<" and ">"
    {'2', 0x6E},  // mana "2": 14 on 6
    {'R', 0x4C},  // mana "R": 12 on 4
    {'T', 0x3B},  // mana "T": 11 on 3
    {'U', 0x19},  // mana "U" and any other symbol: 9 on 1
    {'B', 0x08},  // mana "B": 8 on 0
    {'W', 0x7F},  // mana "W": 15 on 7
    {'X', 0x6E},  // mana "X": as the digits
    {'K', 0x0C},  // keyword "flying"
    {'L', 0x09},  // keyword "trample"
    {'_', 0x00},  // blanked
};

Settings TextSettings() {
  Settings s;
  FillColourMap(s.TextMap, 0x07);
  for (char ch : std::string("{}[]\"`")) s.TextMap[static_cast<uint8_t>(ch)] = 0x05;
  s.TextMap['9'] = 0x0F;
  s.BraceColour = 0x0A;
  s.BracketColour = 0x0B;
  s.QuoteColour = 0x0E;
  s.BackquoteColour = 0x0D;
  s.Keywords.Entries[0].Text = "flying";
  s.Keywords.Entries[0].Attr = 0x0C;
  s.Keywords.Entries[1].Text = "trample";
  s.Keywords.Entries[1].Attr = 0x09;
  s.Keywords.Count = 2;
  return s;
}

CardRecord CardOf(const std::vector<std::string>& lines) {
  CardRecord r;
  for (size_t i = 0; i < lines.size(); ++i) r.TextLines[i] = lines[i];
  return r;
}

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Line " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return lines;
}

struct RowCheck {
  int row;
  std::string cells;  // CP437 from column 3
  std::string attrs;  // one letter of kAttr a cell
};

struct TextCase {
  const char* what;
  std::vector<std::string> lines;
  int16_t lineIn;
  int16_t lineOut;
  std::vector<RowCheck> rows;
};

const std::vector<TextCase> kCases = {
    {"plain text, no flavour line: no keywords",
     {"Flying 9."}, 1, 1,
     {{37, "Flying 9.  ", "ttttttt9ttt"}, {38, "    ", "____"}, {44, "    ", "____"}}},
    {"mana symbols between half blocks",
     {"Pay <2R>: <T><U><B><W><X/>"}, 1, 1,
     {{37, "Pay \xDE" "2R\xDD: \xDET\xDD\xDEU\xDD\xDE" "B\xDD\xDEW\xDD\xDEX/\xDD",
       "tttth2Rhtth" "Thh" "Uhh" "Bhh" "Whh" "XUh"}}},
    {"a double quote opened on one line colours the next until it closes",
     {"a \"b", "c\" d 9"}, 1, 1,
     {{37, "a \"b ", "ttmqq"}, {38, "c\" d 9", "qmttt9"}}},
    {"quotes win over brackets; the marks keep their own colour",
     {"\"[x]\" [y {z}] {w}"}, 1, 1,
     {{37, "\"[x]\" [y {z}] {w} ", "mmqmmtmkkmkmmtmcmt"}}},
    {"backquotes close and open again",
     {"`a` b `c", "d` e"}, 1, 1,
     {{37, "`a` b `c", "mbmtttmb"}, {38, "d` e", "bmtt"}}},
    {"keywords on the rules lines before the flavour line, first occurrence only, lower case",
     {"Flying, FLYING.", "Trample; flying", "{Flying flavour}", "Flying again"}, 1, 1,
     {{37, "flying, FLYING.", "KKKKKKttttttttt"},
      {38, "trample; flying", "LLLLLLLttKKKKKK"},
      {39, "{Flying", "mcccccc"},
      {40, "Flying", "tttttt"}}},
    {"a backquote line also ends the keyword lines",
     {"Flying", "`Words`"}, 1, 1,
     {{37, "flying", "KKKKKK"}, {38, "`Words`", "mbbbbbm"}}},
    {"a brace on line 1 alone gives no keywords at all",
     {"{Flying}", "Flying"}, 1, 1,
     {{37, "{Flying}", "mccccccm"}, {38, "Flying", "tttttt"}}},
    {"a short card always shows from line 1",
     Numbered(3), 5, 1,
     {{37, "Line 01", "ttttttt"}, {39, "Line 03", "ttttttt"}, {40, "       ", "_______"},
      {44, "       ", "_______"}}},
    {"a 16-line card at line 9 shows lines 9 to 16",
     Numbered(16), 9, 9, {{37, "Line 09", "tttttt9"}, {44, "Line 16", "ttttttt"}}},
    {"a 12-line card at line 9 ends with its last line",
     Numbered(12), 9, 5, {{37, "Line 05", "ttttttt"}, {44, "Line 12", "ttttttt"}}},
    {"the window stays where it fits",
     Numbered(16), 3, 3, {{37, "Line 03", "ttttttt"}}},
    {"keywords only on the lines inside the window",
     {"Flying 1", "Flying 2", "Flying 3", "Flying 4", "Flying 5", "Flying 6", "Flying 7", "Flying 8",
      "Flying 9", "{End}"},
     2, 2, {{36, "CARD TEXT", "kkkkkkkkk"}, {37, "flying 2", "KKKKKKtt"}, {44, "flying 9", "KKKKKKt9"}}},
    {"counting stops at the first empty line",
     {"One", "", "Three"}, 1, 1, {{37, "One", "ttt"}, {38, "     ", "_____"}, {39, "     ", "_____"}}},
};

TEST(CardTextBox, DrawsEveryCaseAsItsTableRow) {
  const Settings s = TextSettings();
  for (const TextCase& tc : kCases) {
    SCOPED_TRACE(tc.what);
    HeadlessDevice dev;
    Console c(dev);
    SetProgramMode(c);
    DrawCrunched(c, CardTextPanel, kPanelRow);
    // Something old in the box, so that blanking shows.
    for (int row = 37; row <= 44; ++row) WriteAt(c, 3, row, std::string(76, '#'), 0x0F, 0);
    int16_t line = tc.lineIn;
    DrawCardText(c, s, CardOf(tc.lines), line);
    EXPECT_EQ(line, tc.lineOut);
    for (const RowCheck& rc : tc.rows) {
      SCOPED_TRACE("row " + std::to_string(rc.row));
      ASSERT_EQ(rc.cells.size(), rc.attrs.size());
      EXPECT_EQ(CellText(c.video, 3, rc.row, static_cast<int>(rc.cells.size())), rc.cells);
      std::string attrs;
      for (size_t i = 0; i < rc.attrs.size(); ++i) {
        const uint8_t a = AttrAt(c.video, 3 + static_cast<int>(i), rc.row);
        char letter = '?';
        for (const auto& [l, v] : kAttr)
          if (v == a && (l == rc.attrs[i] || letter == '?')) letter = l;
        attrs += letter;
      }
      EXPECT_EQ(attrs, rc.attrs);
    }
    // The frame around the box is not touched.
    EXPECT_EQ(CellText(c.video, 80, 38, 1), "S");
  }
}

TEST(CardTextBox, ManaSymbolColours) {
  const std::string symbols = "0159XBGRTWU/x";
  const std::vector<int> colours = {6, 6, 6, 6, 6, 0, 2, 4, 3, 7, 1, 1, 1};
  for (size_t i = 0; i < symbols.size(); ++i)
    EXPECT_EQ(ManaSymbolColour(static_cast<uint8_t>(symbols[i])), colours[i]) << symbols[i];
}

TEST(CardTextBox, LineFullWidthFillsColumns3To78) {
  HeadlessDevice dev;
  Console c(dev);
  SetProgramMode(c);
  DrawCrunched(c, CardTextPanel, kPanelRow);
  std::string full(76, 'a');
  full.back() = 'z';
  int16_t line = 1;
  DrawCardText(c, TextSettings(), CardOf({full}), line);
  EXPECT_EQ(CellText(c.video, 3, 37, 76), full);
  EXPECT_EQ(CharAt(c.video, 79, 37), 222);  // the frame's right bar stays
}

TEST(CardTextBox, BlankLeavesEightEmptyLines) {
  HeadlessDevice dev;
  Console c(dev);
  SetProgramMode(c);
  for (int row = 36; row <= 45; ++row) WriteAt(c, 1, row, std::string(80, '#'), 0x0F, 0);
  BlankCardText(c);
  for (int row = 37; row <= 44; ++row) {
    EXPECT_EQ(CellText(c.video, 2, row, 78), "#" + std::string(76, ' ') + "#");
    EXPECT_EQ(AttrAt(c.video, 3, row), 0);
  }
  EXPECT_EQ(CellText(c.video, 3, 36, 1), "#");
  EXPECT_EQ(CellText(c.video, 3, 45, 1), "#");
}

}  // namespace
}  // namespace cv
