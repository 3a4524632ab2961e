// JSON strings read straight from the file's bytes.
#include <gtest/gtest.h>

#include <string>

#include "tools/cardimport/json_text.h"

namespace cv {
namespace {

TEST(CardImportJsonText, EscapesResolveAsJsonDefinesThem) {
  struct Case {
    const char* body;
    const char* text;
  } cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"a\\nb\\tc\\rd", "a\nb\tc\rd"},
      {"\\\"quoted\\\" \\\\ \\/", "\"quoted\" \\ /"},
      {"\\b\\f", "\b\f"},
      {"\\u00c6ther \\u00E9", "\xC3\x86ther \xC3\xA9"},
      {"\\u2014", "\xE2\x80\x94"},
      {"\\ud83d\\ude00!", "\xF0\x9F\x98\x80!"},
  };
  for (const Case& c : cases) {
    // Not empty at first, so the case with an empty body proves that the call replaces the old
    // content instead of appending to it.
    std::string out = "left over";
    EXPECT_TRUE(UnescapeJson(c.body, out)) << c.body;
    EXPECT_EQ(out, c.text) << c.body;
  }
}

TEST(CardImportJsonText, BrokenEscapesAreRefused) {
  for (const char* body : {"\\q", "ends in \\", "\\u12", "\\u12g4", "\\ude00 low half alone",
                           "\\ud83d high half alone", "\\ud83d\\u0041"}) {
    std::string out;
    EXPECT_FALSE(UnescapeJson(body, out)) << body;
  }
}

TEST(CardImportJsonText, TheBodyLiesBetweenTheQuotes) {
  EXPECT_EQ(StringTokenBody("\"abc\"  \n"), "abc");
  EXPECT_EQ(StringTokenBody("\"a\\\"b\""), "a\\\"b");
  EXPECT_EQ(StringTokenBody("\"\""), "");
  // A token without quotes gives the same empty body as an empty string.
  EXPECT_EQ(StringTokenBody("12"), "");
}

}  // namespace
}  // namespace cv
