// The find score for all-fields and any-field mode, the case rules of the
// eight fields, and queries that never reach outside a record.
#include "deck/find.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string_view>
#include <string>
#include <vector>

#include "common/text.h"

namespace cv {
namespace {

CardRecord Angel() {
  CardRecord r;
  r.Name = "Serra Angel";
  r.Comment = "Fv";
  r.CardType = "Summon";
  r.Cost = "3WW";
  r.Rarity = "gU";
  r.TextLines[0] = "Flying.";
  r.TextLines[2] = "Attacking does not tap the Angel.";  // behind an empty line
  return r;
}

struct ScoreCase {
  const char* what;
  std::array<std::string, kFindFields> queries;  // as typed: text 1-3, comment, name, type, cost, rarity
  int allScore;
  int anyScore;
  std::string matched;  // one digit a field: 1 when its count grows
};

const std::vector<ScoreCase> kCases = {
    {"all fields empty", {}, 8, 0, "00000000"},
    {"a lower-case name finds the capitals", {"", "", "", "", "serra"}, 8, 1, "00001000"},
    {"one field that fails", {"", "", "", "", "serra", "land"}, 7, 1, "00001000"},
    {"rarity as typed: u is not U", {"", "", "", "", "", "", "", "u"}, 7, 0, "00000000"},
    {"rarity as typed: U", {"", "", "", "", "", "", "", "U"}, 8, 1, "00000001"},
    {"comment as typed: fv is not Fv", {"", "", "", "fv"}, 7, 0, "00000000"},
    {"comment as typed: Fv", {"", "", "", "Fv"}, 8, 1, "00010000"},
    {"type and cost upper-cased", {"", "", "", "", "", "summ", "3ww"}, 8, 2, "00000110"},
    {"text fields on any non-empty line", {"flying", "attacking", "angel"}, 8, 3, "11100000"},
    {"a text field that fails", {"flying", "trample"}, 7, 1, "10000000"},
    {"spaces only are searched as typed", {"   "}, 7, 0, "00000000"},
    {"a query never runs across two lines", {"flying.attacking"}, 7, 0, "00000000"},
    {"the card's comment, not a row's", {"", "", "", "F", "angel", "", "", "gU"}, 8, 3, "00011001"},
};

TEST(FindScore, AllAndAnyFieldModes) {
  for (const ScoreCase& tc : kCases) {
    SCOPED_TRACE(tc.what);
    FindQueries q;
    q.text = tc.queries;
    PrepareQueries(q);
    FindCounts all{}, any{};
    EXPECT_EQ(FindScore(q, Angel(), true, all), tc.allScore);
    EXPECT_EQ(FindScore(q, Angel(), false, any), tc.anyScore);
    std::string matched;
    for (int i = 0; i < kFindFields; ++i) matched += all[static_cast<size_t>(i)] == 1 ? '1' : '0';
    EXPECT_EQ(matched, tc.matched);
    EXPECT_EQ(all, any) << "the counts do not depend on the mode";
    EXPECT_EQ(Found(tc.allScore, true), tc.allScore == 8);
    EXPECT_EQ(Found(tc.anyScore, false), tc.anyScore >= 1);
  }
}

struct TextCase {
  const char* what;
  std::vector<std::string> lines;
  std::string query;  // as typed in text field 1
  bool found;
};

const std::string kLong = std::string(60, 'x') + "NEEDLE" + std::string(10, 'y');  // 76 characters

const std::vector<TextCase> kTextCases = {
    {"one character", {"abc", "xyz!"}, "!", true},
    {"two characters at the end of the last line", {"abc", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "pq rs"}, "RS", true},
    {"across the first screening block", {kLong}, "needle", true},
    {"the whole full line", {kLong}, kLong, true},
    {"mixed case on both sides", {"A NeEdLe here"}, "nEeDlE", true},
    {"first and last letters right, middle wrong", {"NEEXLE"}, "NEEDLE", false},
    {"longer than the whole text", {"short"}, std::string(36, 's'), false},
    {"a space inside the query", {"deals 2 damage"}, "2 dam", true},
    {"spaces only, as typed", {"two  spaces"}, "  ", true},
    {"the end of one line and the start of the next", {"abc de", "fg hij"}, "defg", false},
    {"the last characters of a full last line",
     {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", std::string(70, 'x') + "NEEDLE"}, "needle", true},
    {"one character, the last of all",
     {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", std::string(75, 'x') + "q"}, "Q", true},
};

TEST(FindScore, TextFieldsSearchEveryLine) {
  for (const TextCase& tc : kTextCases) {
    SCOPED_TRACE(tc.what);
    CardRecord r;
    for (size_t i = 0; i < tc.lines.size(); ++i) r.TextLines[i] = tc.lines[i];
    FindQueries q;
    q.text[0] = tc.query;
    PrepareQueries(q);
    FindCounts counts{};
    EXPECT_EQ(FindScore(q, r, false, counts), tc.found ? 1 : 0);
  }
}

TEST(FindScore, CaseRulesOfThePreparedQueries) {
  FindQueries q;
  q.text = {"ab", "cd", "ef", "gh", "ij", "kl", "mn", "op"};
  PrepareQueries(q);
  const std::array<std::string, kFindFields> expected = {"AB", "CD", "EF", "gh", "IJ", "KL", "MN", "op"};
  EXPECT_EQ(q.text, expected);
  q.text[0] = "\x82t\xA4";  // accented letters stay
  PrepareQueries(q);
  EXPECT_EQ(q.text[0], "\x82T\xA4");
}

// A record whose length bytes claim more than the fields hold (every byte
// is "A", so each length reads 65): the search stays inside each field.
TEST(FindScore, OverlongLengthBytesStayInsideTheirFields) {
  CardRecord r;
  std::memset(static_cast<void*>(&r), 'A', sizeof r);
  FindQueries q;
  q.text.fill(std::string(kQueryWidth, 'A'));  // longer than every field but the text lines
  FindCounts counts{};
  EXPECT_EQ(FindScore(q, r, false, counts), 3);
  q.text.fill(std::string(10, 'A'));  // fits the name, the comment and the rarity, not type or cost
  counts = {};
  EXPECT_EQ(FindScore(q, r, false, counts), 6);
  EXPECT_EQ(counts[5], 0);
  EXPECT_EQ(counts[6], 0);
}

// n characters drawn at random from letters.
std::string RandomText(std::mt19937& random, std::string_view letters, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += letters[random() % letters.size()];
  return s;
}

// The screened search against the plain rule: upper-case every non-empty
// line and look for the query in it. Random lines of a few letters in both
// cases, spaces and bytes past 127, random lengths up to the stored byte;
// with every width of vector the processor has.
TEST(FindScore, SameAsUpperCasingEveryLine) {
  std::mt19937 random(8);
  auto text = [&](size_t n) { return RandomText(random, "aAbBeE \x82\x90Zz.", n); };
  for (int round = 0; round < 3000; ++round) {
    CardRecord r;
    std::memset(static_cast<void*>(&r.TextLines), 'a', sizeof r.TextLines);  // bytes behind the lengths
    for (auto& line : r.TextLines) line = text(random() % 4 == 0 ? 0 : random() % 77);
    FindQueries q;
    for (size_t i = 0; i < 3; ++i) q.text[i] = text(1 + random() % (round % 2 == 0 ? 3 : 6));
    PrepareQueries(q);
    PreparedFind prepared;
    PrepareFind(q, prepared);
    for (int width : {16, 32, 64}) {
      FindCounts counts{};
      int score = 0;
      if (!FindScoreWithWidth(width, prepared, r, false, counts, score)) continue;
      for (size_t i = 0; i < 3; ++i) {
        bool expected = false;
        for (const auto& line : r.TextLines)
          expected = expected || UpperAscii(line.view()).find(q.text[i]) != std::string::npos;
        ASSERT_EQ(counts[i] == 1, expected)
            << "query \"" << q.text[i] << "\" in round " << round << ", width " << width;
      }
    }
  }
}

// The screened search of the shorter fields against the plain rule: the
// comment and the rarity as typed, the others upper-cased, the query inside
// the field. Bytes that differ from letters only in 0x20 ("[" and "{") and
// bytes past 127 mix with the letters.
TEST(FindScore, ShorterFieldsSameAsThePlainRule) {
  std::mt19937 random(9);
  auto text = [&](size_t n) { return RandomText(random, "aAbB[{@`\x82\xa2", n); };
  for (int round = 0; round < 3000; ++round) {
    CardRecord r;
    std::memset(static_cast<void*>(&r), 'a', sizeof r);  // bytes behind the lengths
    r.Comment = text(random() % 11);
    r.Name = text(random() % 29);
    r.CardType = text(random() % 9);
    r.Cost = text(random() % 8);
    r.Rarity = text(random() % 11);
    FindQueries q;
    for (size_t i = 3; i < kFindFields; ++i) q.text[i] = text(random() % 4);
    const FindQueries typed = q;
    PrepareQueries(q);
    FindCounts counts{};
    FindScore(q, r, false, counts);
    const std::array<std::string_view, 5> fields = {r.Comment.view(), r.Name.view(), r.CardType.view(),
                                                    r.Cost.view(), r.Rarity.view()};
    for (size_t i = 3; i < kFindFields; ++i) {
      const bool asTyped = FieldAsTyped(static_cast<int>(i) + 1);
      const std::string field = asTyped ? std::string(fields[i - 3]) : UpperAscii(fields[i - 3]);
      const std::string query = asTyped ? typed.text[i] : UpperAscii(typed.text[i]);
      const bool expected = !query.empty() && field.find(query) != std::string::npos;
      ASSERT_EQ(counts[i] == 1, expected) << "field " << i + 1 << " \"" << query << "\" in round " << round;
    }
  }
}

}  // namespace
}  // namespace cv
