// The shared text routines: their exact rules decide name matching.
#include "common/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cv {
namespace {

// Calls each text routine with fixed input and compares the result with the exact text expected.
// Two tests collect their calls in tables of this type, whose entries are evaluated while the
// table is built and compared in a loop that reports the index of a failing one. The number parser
// has its own test, as it can also return nothing.
struct Case {
  std::string got, want;
};

TEST(TextRoutines, TrimmingAndCasing) {
  const std::vector<Case> cases = {
      {TrimSpaces("  Zombie Master  "), "Zombie Master"},
      {TrimSpaces("\tTab\t "), "\tTab\t"},  // only spaces go
      {TrimSpaces("    "), ""},
      {TrimSpaces(""), ""},
      {TrimLeft("xxab", 'x'), "ab"},
      {TrimLeft("xxx", 'x'), "x"},  // never shorter than one character
      {TrimLeft("", 'x'), ""},
      {TrimRight("abxx", 'x'), "ab"},
      {TrimRight("xxx", 'x'), ""},
      {UpperAscii("ifh-b\xa1" "ff efreet"), "IFH-B\xa1" "FF EFREET"},  // accented letters stay
      {UpperAscii("\x81z{"), "\x81Z{"},
      {LowerAscii("Ifh-B\xa1" "FF @Z["), "ifh-b\xa1" "ff @z["},
      {RemoveChar("a-b-c-", '-'), "abc"},
      {RemoveChar("Swords", 's'), "Sword"},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(TextRoutines, PartsAndPadding) {
  std::string s = "ab";
  AppendChar(s, 3, 'c');
  AppendChar(s, 3, 'd');
  // The limit of 3 lets "c" in and drops "d". SubTrim takes first and last positions counted from
  // 1: positions 1 to 8 of the padded text are "  hello ", trimmed to "hello", and 3 to 2 is
  // empty. A count of 128 gives an empty part, while 9 gives the whole short string.
  const std::vector<Case> cases = {
      {s, "abc"},
      {PadLeft("42", 4), "  42"},
      {PadLeft("12345", 4), "12345"},
      {PadRight("ab", 4), "ab  "},
      {PadRight("abcdef", 4), "abcdef"},
      {Spaces(3), "   "},
      {SubTrim("  hello world  ", 1, 8), "hello"},
      {SubTrim("abc", 2, 99), "bc"},
      {SubTrim("abc", 3, 2), ""},
      {SubTrim("abc", 5, 9), ""},
      {LeftPart("abcdef", 2), "ab"},
      {LeftPart("abc", 0), ""},
      {LeftPart("abc", 128), ""},
      {LeftPart("", 1), ""},
      {LeftPart("abc", 9), "abc"},  // never beyond the string
      {RightPart("abcdef", 2), "ef"},
      {RightPart("abc", 128), ""},
      {RightPart("abc", 9), "abc"},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(TextRoutines, DecimalNumbers) {
  EXPECT_EQ(ParseDecimal("12"), 12);
  EXPECT_EQ(ParseDecimal("-5"), -5);
  EXPECT_EQ(ParseDecimal("+7"), 7);
  // The whole string must be a number that fits: blanks, trailing letters, a lone sign and
  // overflow all give no value.
  for (const char* bad : {"", " 7", "1 a", "1a", "-", "0x1", "99999999999999999999999"})
    EXPECT_FALSE(ParseDecimal(bad)) << bad;
}

}  // namespace
}  // namespace cv
