// The tag mark of a card line: set or removed, everything else of the line
// reading back as before.
#include <gtest/gtest.h>

#include <optional>

#include "common/deck_line.h"
#include "platform/text_file.h"
#include "tools/deckcheck/tagged_copy.h"

namespace cv {
namespace {

// What a reader takes back of a line: its first 255 characters, split at "//".
struct ReadBack {
  CardLine fields;
  std::optional<std::string> note;
};
ReadBack Read(std::string_view line) {
  const DeckFileLine split = SplitDeckLine(line.substr(0, kMaxTextLine));
  return {ParseCardLine(split.data), split.note ? std::optional(std::string(*split.note)) : std::nullopt};
}

TEST(TaggedCopy, SetsAndRemovesTheMarkOnly) {
  struct Case {
    std::string line;
    bool tagged;
    std::vector<std::string> expected;
  };
  const std::string longComment = "Lightning Bolt| 4| " + std::string(236, 'c');  // 255 characters
  const Case cases[] = {
      {"Lightning Bolt| 4| !3", true, {"Lightning Bolt| 4| !3|*"}},
      {"Lightning Bolt| 4| !3|*", true, {"Lightning Bolt| 4| !3|*"}},
      {"Lightning Bolt| 4| !3|*", false, {"Lightning Bolt| 4| !3"}},
      {"Lightning Bolt| 4| ", true, {"Lightning Bolt| 4||*"}},  // no comment stays no comment
      {"Lightning Bolt|4", true, {"Lightning Bolt|4||*"}},
      {"bolt, 4, zap", true, {"bolt, 4, zap,*"}},                // the comma line keeps its separator
      {"Lightning Bolt| 4| SB//my note", true, {"Lightning Bolt| 4| SB|*//my note"}},
      {"Lightning Bolt| 4| |*", false, {"Lightning Bolt| 4|  "}},  // the one-space comment survives
      {"Serra| 2| F|*", false, {"Serra| 2| F"}},
      // No separator at all: the count is the line's digits, the comment none (not one space).
      {"4 Black Lotus", true, {"4 Black Lotus|4||*"}},
      // A comment ending in "/" cannot meet the note's "//": the note stands on its own line.
      {"Lightning Bolt|4|burn/|*//keep 4", false, {"//keep 4", "Lightning Bolt|4|burn/"}},
      {"Lightning Bolt|4|burn/|*", false, {"Lightning Bolt|4|burn/"}},
      // A line near the 255 a reader keeps: the mark goes where it is read.
      {longComment, true, {"Lightning Bolt| 4| " + std::string(10, 'c') + "|*"}},
      {"Lightning Bolt| 4| x //" + std::string(232, 'n'), true, {"Lightning Bolt|4|x |*//" + std::string(232, 'n')}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> out = WithTagMark(c.line, c.tagged);
    EXPECT_EQ(out, c.expected) << c.line;
    ASSERT_FALSE(out.empty());
    const ReadBack before = Read(c.line), after = Read(out.back());
    EXPECT_EQ(after.fields.name, before.fields.name) << c.line;
    EXPECT_EQ(after.fields.count, before.fields.count) << c.line;
    EXPECT_EQ(after.fields.comment, before.fields.comment) << c.line;
    EXPECT_EQ(after.fields.tagged, c.tagged) << c.line;
    EXPECT_EQ(out.size() == 2 ? Read(out[0]).note : after.note, before.note) << c.line;
  }
}

TEST(TaggedCopy, TagsExactlyTheNamedCardLines) {
  const std::vector<std::string> lines = {"//notes|*", "", "CARDVAULT|*", "Bolt| 4| |*", "Lotus| 2|", "// end"};
  const std::vector<std::string> expected = {"//notes|*", "", "CARDVAULT|*", "Bolt| 4|  ", "Lotus| 2||*", "// end"};
  EXPECT_EQ(TaggedCopy(lines, {5}), expected);
}

}  // namespace
}  // namespace cv
