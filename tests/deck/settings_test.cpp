// The configuration file and the colour lists.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "deck/settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::TempFolder;

// Checks how the value lines of a configuration file become Settings fields, and how colour lists
// fill character maps and word tables. Cases about whole files write text into a temporary folder
// or open the sample data, run the file readers and compare fields; the others hand single lines
// to ApplyConfigLine or ApplyColourListLine. A value gets its meaning from its position among the
// value lines, so many texts use the line number as the value, which shows which line reached a
// field. Cases that check a colour map fill it with a default first, because a list changes just
// the characters it names.
Settings ReadConfigText(const std::string& text) {
  TempFolder dir;
  Settings s;
  ReadConfigFile(dir.Write("cardvlt.cfg", text), s);
  return s;
}

// n value lines "v1".."vn" with CR LF, each holding its own number.
std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

TEST(ConfigFile, ReadConfigLineSkipsBlankAndCommentLinesAndTrims) {
  TempFolder dir;
  // Nine lines give five values. "a//b//c" is cut at its first "//" and leaves "a", while the
  // indented comment leaves nothing but spaces and is skipped like a blank line.
  TextReader file(dir.Write("a.cfg",
                            "\r\n// a comment only\r\n   \r\n  y  // fire effect\r\n"
                            "a//b//c\r\n  // indented comment\r\n\tx\t\r\na/b / c // d\r\n"
                            "last"));
  std::vector<std::string> got;
  for (;;) {
    ShortString<255> v = ReadConfigLine(file);
    // An empty result can stand for the end of the file because blank lines are skipped inside
    // ReadConfigLine and never come back as a value.
    if (v.empty()) break;
    got.push_back(v.str());
  }
  // Tabs are not spaces: they stay.
  // A comment starts at "//": a single "/" is part of the value.
  EXPECT_EQ(got, (std::vector<std::string>{"y", "a", "\tx\t", "a/b / c", "last"}));
}

TEST(ConfigFile, CommentsAndBlankLinesReadTheSameAsWithout) {
  std::string plain, decorated = "// CardVault settings\r\n\r\n";
  for (int i = 1; i <= 57; ++i) {
    const bool yesNo = i <= 8 || (i >= 17 && i <= 29);
    std::string v = yesNo ? (i % 3 == 0 ? "n" : "y") : std::to_string(i);
    plain += v + "\r\n";
    decorated += "   " + v + "   // setting " + std::to_string(i) + "\r\n";
    // After each tenth value come a blank line, a comment line and a blank line ended by LF alone.
    // If one of them counted as a value, the later settings would shift to the wrong line.
    if (i % 10 == 0) decorated += "\r\n// section\r\n\n";
  }
  Settings a = ReadConfigText(plain), b = ReadConfigText(decorated);
  for (int e = 1; e <= kOptionEntries; ++e) EXPECT_EQ(OptionValue(a, e), OptionValue(b, e)) << e;
  EXPECT_EQ(a.SortKeys, b.SortKeys);
  EXPECT_EQ(b.SortKeys, (std::array<uint8_t, 3>{0, 1, 1}));  // "9" is no key; "10", "11" give 1
  EXPECT_EQ(b.BarColour, 1);
  EXPECT_EQ(b.TickChar, '1');
  EXPECT_EQ(a.XValue, 16);
  EXPECT_EQ(b.XValue, 16);
  EXPECT_EQ(b.TypeColourInstant, 30);
  EXPECT_EQ(b.TickColour, 57);
  EXPECT_EQ(a.TickColour, 57);
}

TEST(ConfigFile, LastLineWithoutLineBreakIsApplied) {
  std::string text = NumberedLines(56) + "57";
  EXPECT_EQ(ReadConfigText(text).TickColour, 57);
  EXPECT_EQ(ReadConfigText(NumberedLines(56) + "  57 // tick").TickColour, 57);
}

TEST(ConfigFile, MissingLinesLeaveZeroButGlyphsAndMouseStayOn) {
  Settings s = ReadConfigText("y\r\n\r\n// nothing more\r\n");
  EXPECT_TRUE(s.FireEffect);
  EXPECT_TRUE(s.CustomGlyphs);  // line 2 missing
  EXPECT_TRUE(s.Mouse);         // line 13 missing
  EXPECT_FALSE(s.PaletteEffects);
  EXPECT_FALSE(s.HelpPanel);
  // The inverted lines 4 and 24 hold 0 too, which the editor shows as on.
  EXPECT_FALSE(s.AsciiFrames);
  EXPECT_TRUE(OptionValue(s, 1));
  EXPECT_TRUE(OptionValue(s, 10));
  EXPECT_EQ(s.BarColour, 0);
  EXPECT_EQ(s.TickChar, 0);
  EXPECT_EQ(s.CommentColour, 0);
  EXPECT_EQ(s.SortKeys, (std::array<uint8_t, 3>{0, 0, 0}));

  // With no value line at all even FireEffect stays off, so the "y" above was what switched it on.
  Settings empty = ReadConfigText("");
  EXPECT_FALSE(empty.FireEffect);
  EXPECT_TRUE(empty.CustomGlyphs);
  EXPECT_TRUE(empty.Mouse);
}

TEST(ConfigFile, LinesBeyondFiftySevenAreIgnored) {
  std::string text = NumberedLines(57) + "n\r\n200\r\nn\r\n" + std::string(300, 'x') + "\r\n";
  Settings s = ReadConfigText(text);
  EXPECT_EQ(s.TickColour, 57);
  EXPECT_EQ(s.NewCardColour, 56);
  EXPECT_TRUE(s.FireEffect);  // "1" is yes
}

// Settings read into storage cleared first, so that two of them compare bytewise.
struct ClearedSettings {
  // Raw storage has no alignment of its own beyond that of unsigned char, so alignas is needed
  // before a Settings may be built in it.
  alignas(Settings) unsigned char bytes[sizeof(Settings)];
  // Points into bytes. A copied ClearedSettings would still point at the first one's storage and
  // destroy that object a second time, so instances must not be copied.
  Settings* s;
  explicit ClearedSettings(const std::string& text) {
    // Construction need not write the padding between fields. Clearing it first keeps leftover
    // stack bytes from making equal settings differ in memcmp.
    std::memset(bytes, 0, sizeof bytes);
    s = new (bytes) Settings();
    TempFolder dir;
    ReadConfigFile(dir.Write("cardvlt.cfg", text), *s);
  }
  // Placement new has no matching delete, so the destructor has to be called by hand. The storage
  // itself goes away with the struct.
  ~ClearedSettings() { s->~Settings(); }
};

TEST(ConfigFile, NothingAfterLineFiftySevenChangesAnySetting) {
  std::string base;
  for (int i = 1; i <= 57; ++i) base += (i <= 8 || (i >= 17 && i <= 29) ? "y" : "3") + std::string("\r\n");
  // Five rounds of 57 lines follow, 285 in all. If the count wrapped, each position would be hit
  // by each of the five values, so at least one would differ from the base text.
  std::string more;
  for (const char* v : {"n", "0", "7", "y", "255"})
    for (int i = 0; i < 57; ++i) more += std::string(v) + "\r\n";
  ClearedSettings a(base), b(base + more);
  EXPECT_EQ(std::memcmp(a.bytes, b.bytes, sizeof a.bytes), 0);
}

TEST(ConfigFile, BlankTailDoesNotCountAsAValueLine) {
  // Ten value lines, then blank lines: line 11 is not present, line 14 not either.
  Settings s = ReadConfigText("y\r\ny\r\ny\r\ny\r\ny\r\ny\r\ny\r\ny\r\n1\r\n2\r\n\r\n\r\n  \r\n");
  EXPECT_EQ(s.SortKeys, (std::array<uint8_t, 3>{1, 2, 0}));
  EXPECT_EQ(s.BarColour, 0);
}

// One value line applied to fresh settings.
struct LineCase {
  int line;
  const char* value;
  // Picks the field or option entry to check and turns it into an int, so that flags, characters
  // and numbers fit in one table.
  std::function<int(const Settings&)> get;
  int expected;
};

TEST(ConfigFile, ValueFormsOfEachKindOfLine) {
  auto fire = [](const Settings& s) { return int{s.FireEffect}; };
  auto entry1 = [](const Settings& s) { return int{OptionValue(s, 1)}; };
  auto ascii = [](const Settings& s) { return int{s.AsciiFrames}; };
  auto entry10 = [](const Settings& s) { return int{OptionValue(s, 10)}; };
  auto ownOnly = [](const Settings& s) { return int{s.OnlyOwnComments}; };
  auto key1 = [](const Settings& s) { return int{s.SortKeys[0]}; };
  auto key3 = [](const Settings& s) { return int{s.SortKeys[2]}; };
  auto repeat = [](const Settings& s) { return int{s.FastRepeat}; };
  auto mouse = [](const Settings& s) { return int{s.Mouse}; };
  auto bar = [](const Settings& s) { return int{s.BarColour}; };
  auto tick = [](const Settings& s) { return int{s.TickChar}; };
  auto xval = [](const Settings& s) { return int{s.XValue}; };
  auto instant = [](const Settings& s) { return int{s.TypeColourInstant}; };
  auto comment = [](const Settings& s) { return int{s.CommentColour}; };
  auto fastLoad = [](const Settings& s) { return int{s.FastLoad}; };
  const LineCase cases[] = {
      {1, "y", fire, 1},        {1, "n", fire, 0},       {1, "N", fire, 0},
      {1, "no way", fire, 0},   {1, "0", fire, 1},       {1, "off", fire, 1},
      {26, "Nein", fastLoad, 0}, {26, "yes", fastLoad, 1},
      // Line 4 is stored inverted; the editor shows it as the file says.
      {4, "y", ascii, 0},       {4, "y", entry1, 1},     {4, "n", ascii, 1},
      {4, "n", entry1, 0},
      {24, "y", ownOnly, 0},    {24, "y", entry10, 1},   {24, "n", ownOnly, 1},
      {24, "n", entry10, 0},
      {9, "3", key1, 3},        {9, "8", key1, 8},       {9, "0", key1, 0},
      {9, "9", key1, 0},        {9, "x", key1, 0},       {9, "7th", key1, 7},
      {11, "6", key3, 6},
      {12, "y", repeat, 1},     {12, "Yes", repeat, 1},  {12, "n", repeat, 0},
      {12, "1", repeat, 0},
      {13, "n", mouse, 0},      {13, "No", mouse, 0},    {13, "y", mouse, 1},
      {13, "0", mouse, 1},
      {14, "3", bar, 3},        {14, "0", bar, 0},       {14, "7", bar, 7},
      {14, "9", bar, 5},        {14, "8", bar, 5},       {14, "blue", bar, 5},
      {15, "*", tick, '*'},     {15, "\xFB tick", tick, 0xFB},
      {16, "2", xval, 2},       {16, "-1", xval, -1},    {16, "x", xval, 0},
      {16, "99999", xval, 0},
      {30, "11", instant, 11},  {30, "300", instant, 44}, {30, "-1", instant, 255},
      {30, "1a", instant, 0},   {30, "0x1F", instant, 0}, {30, "$1F", instant, 0},
      {48, "140", comment, 140}, {48, "+5", comment, 5},
  };
  for (const LineCase& c : cases) {
    Settings s;
    ApplyConfigLine(s, c.line, c.value);
    EXPECT_EQ(c.get(s), c.expected) << "line " << c.line << " value \"" << c.value << "\"";
  }
}

TEST(ConfigFile, SortKeyAndRepeatLinesKeepWhatTheyHaveOnOtherText) {
  Settings s;
  ApplyConfigLine(s, 10, "4");
  ApplyConfigLine(s, 10, "z");
  EXPECT_EQ(s.SortKeys[1], 4);
  ApplyConfigLine(s, 12, "y");
  // "n" is simply not a "y" for this line: it does not switch FastRepeat off once it is on.
  ApplyConfigLine(s, 12, "n");
  EXPECT_TRUE(s.FastRepeat);
  for (int n : {0, -1, 58, 1000}) ApplyConfigLine(s, n, "n");  // nothing to set, nothing broken
  EXPECT_EQ(s.SortKeys[1], 4);
}

TEST(ConfigFile, EveryOptionEntryRoundTrips) {
  Settings s;
  for (int e = 1; e <= kOptionEntries; ++e) {
    SetOptionValue(s, e, true);
    EXPECT_TRUE(OptionValue(s, e)) << e;
    SetOptionValue(s, e, false);
    EXPECT_FALSE(OptionValue(s, e)) << e;
  }
  // The round trip above would also pass if both functions forgot that these two entries are
  // stored inverted. Looking at the fields themselves settles the direction.
  SetOptionValue(s, 1, true);
  SetOptionValue(s, 10, true);
  EXPECT_FALSE(s.AsciiFrames);
  EXPECT_FALSE(s.OnlyOwnComments);
}

TEST(ConfigFile, SampleFileHoldsFiftySevenValueLinesWithTheColourConvention) {
  const std::string path = testing::SourceDir() + "/data/cardvlt.cfg";
  TextReader file(path);
  // Counts with the same line reader that the configuration reader's rules are tested on, so
  // comments and blank lines in the sample do not matter.
  int lines = 0;
  while (!ReadConfigLine(file).empty()) ++lines;
  EXPECT_EQ(lines, kConfigLines);
  Settings s;
  ReadConfigFile(path, s);
  EXPECT_EQ(s.NameColourWhite, 15);
  EXPECT_EQ(s.NameColourBlue, 9);
  EXPECT_EQ(s.NameColourBlack, 8);
  EXPECT_EQ(s.NameColourRed, 12);
  EXPECT_EQ(s.NameColourGreen, 10);
  EXPECT_EQ(s.NameColourColourless1, 7);
  EXPECT_EQ(s.NameColourLand, 6);
  // Zero is what a missing line leaves in these fields, so a nonzero value shows that the sample
  // really supplies them.
  EXPECT_NE(s.TickChar, 0);
  EXPECT_NE(s.TickColour, 0);
  EXPECT_NE(s.CommentColour, 0);
}

// --- colour lists ---

TEST(ColourList, CharacterAndWordEntries) {
  struct Case {
    const char* line;
    int ch;          // character entry expected: map[ch] == attr (-1: none)
    int attr;
    const char* word;  // word entry expected (nullptr: none)
    int wordAttr;
  };
  // One character before "@" makes a map entry, a longer text makes a word entry. A bad number
  // drops the character entry but keeps the word with colour 0. Words are lowered and cut to 20
  // characters, so the 26 letters end at "t"; a space before "@" stays part of the word.
  const Case cases[] = {
      {"C@12", 'C', 12, nullptr, 0},
      {"C@ 12  ", 'C', 12, nullptr, 0},
      {"C@300", 'C', 44, nullptr, 0},
      {"C@x", -1, 0, nullptr, 0},
      {"C@", -1, 0, nullptr, 0},
      {" @3", ' ', 3, nullptr, 0},
      {"@@9", -1, 0, nullptr, 0},  // the first "@" stands first
      {"Flying@11", -1, 0, "flying", 11},
      {"First Strike@ 13 ", -1, 0, "first strike", 13},
      {"Trample@x", -1, 0, "trample", 0},
      {"word @5", -1, 0, "word ", 5},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ@3", -1, 0, "abcdefghijklmnopqrst", 3},
      {"\x80Tude@4", -1, 0, "\x80tude", 4},  // only ASCII letters are lowered
      {"no at sign", -1, 0, nullptr, 0},
      {"@5", -1, 0, nullptr, 0},
      {"@word", -1, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    CharColourMap map;
    // 7 is not a colour in the cases, so any character that was changed stands out when the whole
    // map is compared below.
    FillColourMap(map, 7);
    WordColourTable words;
    ApplyColourListLine(c.line, map, words);
    for (int i = 0; i < 256; ++i) {
      int want = i == c.ch ? c.attr : 7;
      ASSERT_EQ(map[static_cast<size_t>(i)], want) << c.line << " char " << i;
    }
    if (c.word == nullptr) {
      EXPECT_EQ(words.Count, 0) << c.line;
    } else {
      ASSERT_EQ(words.Count, 1) << c.line;
      EXPECT_EQ(words.Entries[0].Text.str(), c.word) << c.line;
      EXPECT_EQ(words.Entries[0].Attr, c.wordAttr) << c.line;
    }
  }
}

TEST(ColourList, FileRulesCommentsBlankLinesAndAFullTable) {
  TempFolder dir;
  std::string text = "// keyword colours\r\n\r\nF@9 // flying\r\nx//@5\r\n  \r\n";
  // These are more words than the table can hold. The surplus is dropped without ending the read,
  // which is why the character entry after them still reaches the map.
  for (int i = 1; i <= 105; ++i) text += "word" + std::to_string(i) + "@" + std::to_string(i) + "\r\n";
  text += "Z@14";  // a character entry after the table is full, no last line break
  CharColourMap map;
  FillColourMap(map, 1);
  WordColourTable words;
  ReadColourList(dir.Write("list.lst", text), map, words);
  EXPECT_EQ(map['F'], 9);
  EXPECT_EQ(map['x'], 1);  // "@5" stood behind "//"
  EXPECT_EQ(map['Z'], 14);
  EXPECT_EQ(map[' '], 1);  // "  " has no "@"
  ASSERT_EQ(words.Count, kWordColourEntries);
  EXPECT_EQ(words.Entries[0].Text.str(), "word1");
  EXPECT_EQ(words.Entries[99].Text.str(), "word100");
  EXPECT_EQ(words.Entries[99].Attr, 100);
}

TEST(ColourList, ResetFillsTheMapsWithTheirDefaults) {
  Settings s;
  // Three different colours, so that a map filled from the wrong field is noticed. The count is
  // set by hand to show that the reset empties the table.
  s.TextColour = 3;
  s.CommentColour = 4;
  s.RarityColour = 5;
  s.Keywords.Count = 7;
  ResetColourTables(s);
  EXPECT_EQ(s.TextMap['a'], 3);
  EXPECT_EQ(s.CommentMap[0], 4);
  EXPECT_EQ(s.RarityMap[255], 5);
  EXPECT_EQ(s.Keywords.Count, 0);
  EXPECT_EQ(s.Types.Count, 0);
}

TEST(ColourList, TypeColourOfTakesTheFirstPrefixInAnyCase) {
  Settings s;
  // This colour is also the answer when no entry matches, as for "Instant" or an empty type.
  s.TypeColourSummon = 14;
  // Order decides: "art" stands before "artifact", so "Artifact" gets 7 and never 8. The entry
  // must be a prefix of the type and not the reverse, so "Su" does not match "sum".
  for (const char* line : {"SUM@10", "art@7", "artifact@8", "ench@5", "enchantment@13", "land@6"})
    ApplyColourListLine(line, s.RarityMap, s.Types);
  struct Case {
    const char* type;
    int attr;
  };
  const Case cases[] = {
      {"Summon", 10}, {"sUMMON", 10}, {"Sum", 10},   {"Artifact", 7}, {"ARTFCT", 7},
      {"Ench", 5},    {"Enchant", 5}, {"Land", 6},   {"Instant", 14}, {"", 14},
      {"Su", 14},     {"Lan", 14},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeColourOf(s, c.type), c.attr) << c.type;
  // An entry longer than a card type never matches.
  Settings t;
  t.TypeColourSummon = 2;
  ApplyColourListLine("enchantment@13", t.RarityMap, t.Types);
  EXPECT_EQ(TypeColourOf(t, "Enchantm"), 2);
}

TEST(ColourList, CommentListReadAgainReplacesItsKeywordsInPlace) {
  TempFolder dir;
  const std::string text = dir.Write("textcolr.lst", "Flying@11\r\nbanding@3\r\n");
  const std::string cmnt = dir.Write("cmntcolr.lst", "F@11\r\nregenerate@10\r\ntrample@2\r\n");
  const std::string rare = dir.Write("rarecolr.lst", "R@12\r\nrampage@4\r\n");
  Settings s;
  s.CommentColour = 8;
  ResetColourTables(s);
  ReadColourList(text, s.TextMap, s.Keywords);
  ReadCommentColourList(cmnt, s);
  ReadColourList(rare, s.RarityMap, s.Keywords);
  // Captures s by reference, so each call lists the keywords as they are at that moment.
  auto words = [&s] {
    std::vector<std::string> w;
    for (int i = 0; i < s.Keywords.Count; ++i) w.push_back(s.Keywords.Entries[static_cast<size_t>(i)].Text.str());
    return w;
  };
  const std::vector<std::string> start = {"flying", "banding", "regenerate", "trample", "rampage"};
  EXPECT_EQ(words(), start);
  EXPECT_EQ(s.CommentMap['F'], 11);
  // The comment list holds two words. If each reread appended them, the five keywords would grow
  // to 5 + 3 * 2 = 11.
  for (int i = 0; i < 3; ++i) {
    // Puts 'F' back to 8, so that the 11 found after the loop must come from the last reread.
    FillColourMap(s.CommentMap, s.CommentColour);
    ReadCommentColourList(cmnt, s);
  }
  EXPECT_EQ(words(), start);
  EXPECT_EQ(s.CommentMap['F'], 11);

  // A list that has grown keeps its place; the later entries follow it.
  dir.Write("cmntcolr.lst", "regenerate@10\r\ntrample@2\r\nflanking@6\r\n");
  ReadCommentColourList(cmnt, s);
  // "flanking" goes in at index 4, directly behind the other comment words, and pushes "rampage"
  // from index 4 to 5.
  EXPECT_EQ(words(), (std::vector<std::string>{"flying", "banding", "regenerate", "trample", "flanking",
                                               "rampage"}));
}

TEST(ColourList, CommentListFirstReadWhenTheTableIsFullAddsNothing) {
  TempFolder dir;
  Settings s;
  ResetColourTables(s);
  // Equal words are not merged: each call takes a new entry, so one repeated line is enough to
  // fill the table.
  for (int i = 0; i < kWordColourEntries; ++i) ApplyColourListLine("kw@1", s.TextMap, s.Keywords);
  ReadCommentColourList(dir.Write("cmntcolr.lst", "C@9\r\nextra@2\r\n"), s);
  EXPECT_EQ(s.Keywords.Count, kWordColourEntries);
  EXPECT_EQ(s.CommentMap['C'], 9);
  // The first read placed no word, so this one has none to replace and must leave the "kw" entries
  // alone.
  ReadCommentColourList(dir.Path("cmntcolr.lst"), s);
  EXPECT_EQ(s.Keywords.Count, kWordColourEntries);
  EXPECT_EQ(s.Keywords.Entries[99].Text.str(), "kw");
}

TEST(ColourList, SampleListsReadWithinTheTable) {
  const std::string data = testing::SourceDir() + "/data/";
  Settings s;
  ReadConfigFile(data + "cardvlt.cfg", s);
  // Has to stand between the two kinds of reading: it takes the default colours from the
  // configuration, and it empties the word tables that the lists then fill.
  ResetColourTables(s);
  ReadColourList(data + "textcolr.lst", s.TextMap, s.Keywords);
  ReadCommentColourList(data + "cmntcolr.lst", s);
  ReadColourList(data + "rarecolr.lst", s.RarityMap, s.Keywords);
  ReadColourList(data + "typecolr.lst", s.RarityMap, s.Types);
  EXPECT_GT(s.Keywords.Count, 0);
  EXPECT_LT(s.Keywords.Count, kWordColourEntries);  // room left: nothing was dropped
  // The type list colours each type with its statistics column's colour.
  EXPECT_EQ(TypeColourOf(s, "Instant"), s.TypeColourInstant);
  EXPECT_EQ(TypeColourOf(s, "Sorcery"), s.TypeColourSorcery);
  EXPECT_EQ(TypeColourOf(s, "Interrupt"), s.TypeColourInterrupt);
  EXPECT_EQ(TypeColourOf(s, "Enchantment"), s.TypeColourEnchantment);
  EXPECT_EQ(TypeColourOf(s, "Summon"), s.TypeColourSummon);
  EXPECT_EQ(TypeColourOf(s, "Artifact"), s.TypeColourArtifact1);
  EXPECT_EQ(TypeColourOf(s, "Land"), s.TypeColourLand);
}

}  // namespace
}  // namespace cv
