// The tag mark of a card line: set or removed, everything else of the line
// reading back as before.
#include <gtest/gtest.h>

#include "common/deck_line.h"
#include "tools/deckcheck/tagged_copy.h"

namespace cv {
namespace {

TEST(TaggedCopy, SetsAndRemovesTheMarkOnly) {
  struct Case {
    const char* line;
    bool tagged;
    const char* expected;
  };
  const Case cases[] = {
      {"Lightning Bolt| 4| !3", true, "Lightning Bolt| 4| !3|*"},
      {"Lightning Bolt| 4| !3|*", true, "Lightning Bolt| 4| !3|*"},
      {"Lightning Bolt| 4| !3|*", false, "Lightning Bolt| 4| !3"},
      {"Lightning Bolt| 4| ", true, "Lightning Bolt| 4||*"},  // no comment stays no comment
      {"Lightning Bolt|4", true, "Lightning Bolt|4||*"},
      {"bolt, 4, zap", true, "bolt, 4, zap,*"},                // the comma line keeps its separator
      {"Lightning Bolt| 4| SB//my note", true, "Lightning Bolt| 4| SB|*//my note"},
      {"Lightning Bolt| 4| |*", false, "Lightning Bolt| 4|  "},  // the one-space comment survives
      {"Serra| 2| F|*", false, "Serra| 2| F"},
  };
  for (const Case& c : cases) {
    const std::string out = WithTagMark(c.line, c.tagged);
    EXPECT_EQ(out, c.expected) << c.line;
    CardLine before = ParseCardLine(SplitDeckLine(c.line).data);
    CardLine after = ParseCardLine(SplitDeckLine(out).data);
    EXPECT_EQ(after.name, before.name) << c.line;
    EXPECT_EQ(after.count, before.count) << c.line;
    EXPECT_EQ(after.comment, before.comment) << c.line;
    EXPECT_EQ(after.tagged, c.tagged) << c.line;
  }
}

TEST(TaggedCopy, TagsExactlyTheNamedCardLines) {
  const std::vector<std::string> lines = {"//notes|*", "", "CARDVAULT|*", "Bolt| 4| |*", "Lotus| 2|", "// end"};
  const std::vector<std::string> expected = {"//notes|*", "", "CARDVAULT|*", "Bolt| 4|  ", "Lotus| 2||*", "// end"};
  EXPECT_EQ(TaggedCopy(lines, {5}), expected);
}

}  // namespace
}  // namespace cv
