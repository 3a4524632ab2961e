// UTF-8 text into code page 437: what is not UTF-8 is taken byte by byte as
// the code page's own, and never costs the character after it.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace cv {
namespace {

TEST(Utf8ToCp437, BytesThatAreNotUtf8StayAndSwallowNothing) {
  struct Case {
    const char* what;
    std::string utf8, cp437;
  } const kCases[] = {
      {"letters of the code page", "D\xc3\xa2n \xcf\x80", "D\x83n \xe3"},
      {"outside the code page", "\xe2\x82\xac!", "?!"},
      {"a two-byte lead before ASCII", "\xc0" "A\xc3" "B", "\xc0" "A\xc3" "B"},
      {"a three-byte lead before ASCII", "\xe2" "AB", "\xe2" "AB"},
      {"a four-byte lead before ASCII", "\xf0" "ABC", "\xf0" "ABC"},
      {"bytes no UTF-8 begins with", "\xf8" "a\xff" "b\x80" "c", "\xf8" "a\xff" "b\x80" "c"},
      {"a sequence cut short, then ASCII", "\xe2\x95" "x", "\xe2\x95" "x"},
      {"a lead byte at the very end", "ok\xc3", "ok\xc3"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.what;
}

}  // namespace
}  // namespace cv
