// The format file reader: the settings it takes, the lines it refuses (with
// their line number), and the two files that come with the program.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/golden.h"
#include "tools/deckcheck/format_file.h"

namespace cv {
namespace {

// Runs format texts through ReadFormatRules and compares the FormatRules it fills in, or the exact
// error text when it refuses. Read feeds it a string held in memory, Shipped a file from
// data/formats under the source directory. Rules and error are new objects for each text, so no
// setting carries over from one case to the next. Some results are also asked through CopyRuleFor,
// IsRestricted and IsBanned, which work on the rules already read.
bool Read(const std::string& text, FormatRules& rules, std::string& error) {
  TextReader in;
  in.OpenBytes(text);
  return ReadFormatRules(in, rules, error);
}

TEST(FormatFile, ReadsEverySetting) {
  FormatRules rules;
  std::string error;
  ASSERT_TRUE(Read("// a comment\r\n"
                   "Name: Old School // behind the value\r\n"
                   "\r\n"
                   "sets: lea; LEB ;\r\n"
                   "sets: ARN\r\n"
                   "promos: Arena\r\n"
                   "deck: 60-\r\n"
                   "sideboard: 0-15\r\n"
                   "copies: 4\r\n"
                   "restricted: Black Lotus; time walk\r\n"
                   "banned: Bronze Tablet\r\n"
                   "limit 2: Library of Alexandria\r\n",
                   rules, error))
      << error;
  EXPECT_EQ(rules.name, "Old School");
  // The second "sets:" line adds to the first, in file order. Codes are stored in upper case, and
  // the ";" after LEB leaves no empty entry.
  EXPECT_EQ(rules.sets, (std::vector<std::string>{"LEA", "LEB", "ARN"}));
  EXPECT_EQ(rules.promos, (std::vector<std::string>{"ARENA"}));
  EXPECT_EQ(rules.deck.min, 60);
  // "60-" is open at the top, so max stays empty instead of holding some large number.
  EXPECT_FALSE(rules.deck.max);
  EXPECT_EQ(rules.sideboard.min, 0);
  EXPECT_EQ(rules.sideboard.max, 15);
  EXPECT_EQ(rules.copies, 4);
  EXPECT_EQ(rules.restricted, (std::vector<std::string>{"BLACK LOTUS", "TIME WALK"}));
  EXPECT_EQ(rules.banned, (std::vector<std::string>{"BRONZE TABLET"}));
  // ASSERT ends the test here if the size is wrong, because the next lines index limits[0].
  ASSERT_EQ(rules.limits.size(), 1u);
  EXPECT_EQ(rules.limits[0].name, "LIBRARY OF ALEXANDRIA");
  EXPECT_EQ(rules.limits[0].copies, 2);

  auto rule = [&](const char* name, bool basic) { return CopyRuleFor(rules, name, basic); };
  EXPECT_EQ(rule("BLACK LOTUS", false)->copies, 1);
  EXPECT_EQ(rule("BLACK LOTUS", false)->kind, CopyRule::Kind::Restricted);
  EXPECT_EQ(rule("LIBRARY OF ALEXANDRIA", false)->kind, CopyRule::Kind::Limit);
  // No list names this card, so the general "copies: 4" applies.
  EXPECT_EQ(rule("LIGHTNING BOLT", false)->copies, 4);
  // The basic flag lifts the copy rule: the result is empty although "copies: 4" is set.
  EXPECT_FALSE(rule("MOUNTAIN", true));
}

TEST(FormatFile, RangesAndMissingSettings) {
  struct Case {
    const char* value;
    int min;
    std::optional<int> max;
  };
  // A lone number sets both ends, so "40" means exactly 40. A missing lower end counts as 0, so
  // "-15" gives 0 to 15.
  for (const Case& c : {Case{"60-", 60, std::nullopt}, Case{"40", 40, 40}, Case{"-15", 0, 15},
                        Case{" 60 - 80 ", 60, 80}}) {
    FormatRules rules;
    std::string error;
    ASSERT_TRUE(Read(std::string("deck:") + c.value, rules, error)) << c.value << ": " << error;
    EXPECT_EQ(rules.deck.min, c.min) << c.value;
    EXPECT_EQ(rules.deck.max, c.max) << c.value;
  }
  // An empty file sets no rule at all.
  FormatRules rules;
  std::string error;
  // Empty text is read successfully. A setting that was not given stays empty, which differs from
  // a value of 0.
  ASSERT_TRUE(Read("", rules, error));
  EXPECT_TRUE(rules.sets.empty());
  EXPECT_FALSE(rules.copies);
  EXPECT_FALSE(rules.sideboard.max);
}

TEST(FormatFile, BadLinesNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"name: x\r\nBlack Lotus\r\n", "line 2: \"Black Lotus\" is no setting (write \"setting: value\")"},
      {"decks: 60-", "line 1: unknown setting \"decks:\" (known: name, sets, promos, deck, sideboard, copies, "
                     "restricted, banned, limit N)"},
      {"deck: sixty", "line 1: \"sixty\" is no card count range (such as \"60-\" or \"0-15\")"},
      {"deck: 60-40", "line 1: \"60-40\" is no card count range (such as \"60-\" or \"0-15\")"},
      {"deck: -", "line 1: \"-\" is no card count range (such as \"60-\" or \"0-15\")"},
      {"sideboard: 0-15\nsideboard: 0-10", "line 2: \"sideboard:\" is set twice (first on line 1)"},
      {"copies: 0", "line 1: \"0\" is no number of copies (1 to 99)"},
      {"copies: 4x", "line 1: \"4x\" is no number of copies (1 to 99)"},
      {"limit: Channel", "line 1: \"limit:\" needs the number of copies, 1 to 99 (such as \"limit 2:\")"},
      {"limit 100: Channel", "line 1: \"limit 100:\" needs the number of copies, 1 to 99 (such as \"limit 2:\")"},
      {"sets: LEA; Beta Edition", "line 1: \"Beta Edition\" is no set code (letters and digits, such as \"LEA\")"},
      {"restricted: Channel\n// x\nbanned: channel",
       "line 3: \"channel\" is already restricted on line 1"},
      {"restricted: Jun\xc3\xban Efreet\nbanned: junun efreet",
       "line 2: \"junun efreet\" is already restricted on line 1"},
      {"banned: An Impossibly Long Card Name Indeed",
       "line 1: \"An Impossibly Long Card Name Indeed\" is longer than a card name (28 characters)"},
  };
  for (const Case& c : cases) {
    FormatRules rules;
    std::string error;
    // EXPECT lets the remaining cases run after a failure.
    EXPECT_FALSE(Read(c.text, rules, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// An unreadable file only marks the test as failed, and the rules are returned as far as they were
// filled. ASSERT cannot be used here, since it needs a function returning void.
FormatRules Shipped(const std::string& name) {
  TextReader in(testing::SourceDir() + "/data/formats/" + name);
  FormatRules rules;
  std::string error;
  EXPECT_TRUE(ReadFormatRules(in, rules, error)) << name << ": " << error;
  return rules;
}

TEST(FormatFile, ShippedFormats) {
  FormatRules old = Shipped("oldschool-cardmarket.fmt");
  EXPECT_EQ(old.name, "Old School (Cardmarket)");
  // The comparison includes the order, so moving a code within the file fails here too.
  EXPECT_EQ(old.sets, (std::vector<std::string>{"LEA", "LEB", "2ED", "3ED", "ARN", "ATQ", "LEG", "DRK", "FEM"}));
  EXPECT_EQ(old.promos, (std::vector<std::string>{"ARENA", "SEWERS OF ESTARK", "NALATHNI DRAGON"}));
  EXPECT_EQ(old.deck.min, 60);
  EXPECT_FALSE(old.deck.max);
  EXPECT_EQ(old.sideboard.max, 15);
  EXPECT_EQ(old.copies, 4);
  // The list sizes are fixed: adding or dropping a card in the file means changing these numbers.
  EXPECT_EQ(old.banned.size(), 7u);
  EXPECT_EQ(old.restricted.size(), 23u);
  EXPECT_TRUE(IsRestricted(old, "MOX SAPPHIRE"));
  EXPECT_TRUE(IsRestricted(old, "WHEEL OF FORTUNE"));
  EXPECT_TRUE(IsBanned(old, "TEMPEST EFREET"));
  EXPECT_TRUE(old.limits.empty());
  // Its comments name the public source of the lists and the date they were taken from it.
  const std::string text = testing::ReadFileText(testing::SourceDir() + "/data/formats/oldschool-cardmarket.fmt");
  // The leading line break ties the match to a line start, so "name:" inside a comment does not
  // end the head early. Without a match, find gives npos and head is the whole file.
  const std::string head = text.substr(0, text.find("\nname:"));
  EXPECT_NE(head.find("// Source: "), std::string::npos);
  EXPECT_TRUE(std::regex_search(head, std::regex("https://[a-z0-9.-]+/[^ \r\n]*"))) << head;
  EXPECT_TRUE(std::regex_search(head, std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9]"))) << head;
  EXPECT_EQ(head.find("issue"), std::string::npos) << "a public source, not one of ours";

  FormatRules local = Shipped("template.fmt");
  // Any name will do here, as long as there is one.
  EXPECT_FALSE(local.name.empty());
  EXPECT_EQ(local.deck.min, 60);
}

}  // namespace
}  // namespace cv
