// The character set of a deck file: UTF-8 from a modern editor is told from
// the code page's bytes and converted, never into codes that end or break a file.
#include "common/deck_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace cv {
namespace {

TEST(DeckText, Utf8IsAWholeValidFileWithAMultiByteSequenceOrAByteOrderMark) {
  const struct {
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"CARDVAULT\r\nIfh-B\xC3\x8D" "ff Efreet| 1\r\n", true},
      {"\xEF\xBB\xBF" "CARDVAULT\r\nSol Ring| 1\r\n", true},  // a byte-order mark, ASCII after it
      {"CARDVAULT\r\nSol Ring| 1\r\n", false},                 // ASCII: the same either way
      {"CARDVAULT\r\nIfh-B\xA1" "ff Efreet| 1\r\n", false},     // CP437
      {"Caf\xC3\xA9\r\nIfh-B\xA1" "ff\r\n", false},             // one byte that is no UTF-8 spoils the file
      {"\xC0\xAF", false},                                      // an overlong form
      {"\xED\xA0\x80", false},                                  // a surrogate
      {"\xF4\x90\x80\x80", false},                              // past U+10FFFF
      {"\xE2\x82", false},                                      // cut short
      {"\xF0\x9F\x82\xA1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.bytes;
}

TEST(DeckText, ConversionGivesTheCodePageAndNoControlCodes) {
  EXPECT_EQ(Utf8TextToCp437("\xEF\xBB\xBF\xC3\x86ther Adept"), "\x92ther Adept");
  EXPECT_EQ(Utf8TextToCp437("Jun\xC3\xBAn Efreet"), "Jun\xA3n Efreet");
  EXPECT_EQ(Utf8TextToCp437("Nevinyrral\xE2\x80\x99s Disk \xE2\x80\x94 \xC2\xA0x"), "Nevinyrral's Disk -  x");
  // The arrow and the circle are CP437's 26 and 10: in a file they would end it or break the line.
  EXPECT_EQ(Utf8TextToCp437("a \xE2\x86\x92 b \xE2\x97\x99 c \xE2\x99\xA5"), "a ? b ? c ?");
  EXPECT_EQ(Utf8TextToCp437("\xF0\x9F\x82\xA1 card"), "? card");       // outside the code page
  EXPECT_EQ(Utf8TextToCp437("B\xA1" "ff"), "B\xA1" "ff");               // not UTF-8: kept as CP437
  // A lead byte before ASCII is kept alone; the next character stays.
  EXPECT_EQ(Utf8TextToCp437("\xC3" "A\xE2" "BC\xF0" "DEF\xFF" "G"), "\xC3" "A\xE2" "BC\xF0" "DEF\xFF" "G");
  EXPECT_EQ(FileNameShown("lat\xE9in.tek"), "lat?in.tek");
  EXPECT_EQ(FileNameShown("caf\xC3\xA9"), "caf\x82");
}

TEST(DeckText, ADeckFileOpensInCp437) {
  testing::TempFolder folder;
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"//caf\xC3\xA9\r\nCARDVAULT\r\n\xC3\x86ther Adept| 2\r\n", {"//caf\x82", "CARDVAULT", "\x92ther Adept| 2"}},
      {"//caf\x82\r\nCARDVAULT\r\n\x92ther Adept| 2\r\n\x1A" "after", {"//caf\x82", "CARDVAULT", "\x92ther Adept| 2"}},
      // What follows a Ctrl+Z does not spoil the UTF-8 of the text before it.
      {"CARDVAULT\r\n\xC3\x86ther Adept| 2\r\n\x1A\xFF\xFE", {"CARDVAULT", "\x92ther Adept| 2"}},
  };
  for (const auto& c : cases) {
    TextReader in;
    OpenDeckFile(in, folder.Write("deck.tek", c.bytes));
    std::vector<std::string> lines;
    std::string line;
    while (in.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace cv
