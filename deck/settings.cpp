#include "deck/settings.h"

#include <algorithm>
#include <vector>

#include "common/text.h"

namespace cv {
namespace {

// A yes/no line is on unless its value begins with "n" or "N".
bool YesUnlessN(std::string_view v) { return v.empty() || (v[0] != 'n' && v[0] != 'N'); }

// An attribute number: its low eight bits; text that is not a number gives 0.
uint8_t Attribute(std::string_view v) {
  // The cast keeps the value modulo 256: "263" gives 7 and "-1" gives 255, while "40000" fails the
  // range test of WholeNumber and gives 0.
  std::optional<int16_t> n = WholeNumber(v);
  return n ? static_cast<uint8_t>(*n) : 0;
}

// Lines 9-11: a digit "0"-"8" sets the key, anything else leaves it.
void SortKeyLine(uint8_t& key, std::string_view v) {
  // Only the first character counts, so "12" sets key 1.
  if (!v.empty() && v[0] >= '0' && v[0] <= '8') key = static_cast<uint8_t>(v[0] - '0');
}

// The options in the order of the options editor, with the line each is read from.
struct OptionSlot {
  bool Settings::*field;
  // True where the field holds the opposite of what the file and the editor say.
  bool inverted;
};
constexpr std::array<OptionSlot, kOptionEntries> kOptions = {{
    {&Settings::AsciiFrames, true},             // 1, line 4
    {&Settings::PrintNotes, false},             // 2, line 5
    {&Settings::PromptOnNewCard, false},        // 3, line 17
    {&Settings::PromptOnDuplicate, false},      // 4, line 18
    {&Settings::PromptOnFind, false},           // 5, line 19
    {&Settings::PromptAndOr, false},            // 6, line 20
    {&Settings::PromptOnDelete, false},         // 7, line 21
    {&Settings::JumpToNewCard, false},          // 8, line 22
    {&Settings::DefaultCommentsOnLoad, false},  // 9, line 23
    {&Settings::OnlyOwnComments, true},         // 10, line 24
    {&Settings::ColourComments, false},         // 11, line 25
    {&Settings::FastLoad, false},               // 12, line 26
    {&Settings::RemoveOnDraw, false},           // 13, line 27
    {&Settings::TaggedCountLink, false},        // 14, line 28
    {&Settings::DefaultNotesOnSave, false},     // 15, line 29
}};

// The attribute lines 30-57 in file order.
constexpr std::array<uint8_t Settings::*, 28> kAttributeLines = {
    &Settings::TypeColourInstant,     &Settings::TypeColourSorcery,
    &Settings::TypeColourInterrupt,   &Settings::TypeColourEnchantment,
    &Settings::TypeColourSummon,      &Settings::TypeColourArtifact1,
    &Settings::TypeColourArtifact2,   &Settings::TypeColourLand,
    &Settings::NameColourBlue,        &Settings::NameColourRed,
    &Settings::NameColourBlack,       &Settings::NameColourGreen,
    &Settings::NameColourWhite,       &Settings::NameColourColourless1,
    &Settings::NameColourLand,        &Settings::NameColourColourless2,
    &Settings::ValueSymbolColour,     &Settings::ValueDigitColour,
    &Settings::CommentColour,         &Settings::RarityColour,
    &Settings::CountColour,           &Settings::TextColour,
    &Settings::BraceColour,           &Settings::BracketColour,
    &Settings::QuoteColour,           &Settings::BackquoteColour,
    &Settings::NewCardColour,         &Settings::TickColour,
};

// The next line of a colour list that is not empty before its first "//"
// (the part before the "//", untrimmed); empty at the end of the file.
std::string ReadListLine(TextReader& file) {
  std::string line;
  while (file.ReadLine(line)) {
    std::string_view content = StripComment(line);
    // Nothing is trimmed here, so a line of spaces is returned too and later ignored for want of
    // an "@". An empty result can then only mean the end of the file.
    if (!content.empty()) return std::string(content);
  }
  return {};
}

}  // namespace

std::optional<int16_t> WholeNumber(std::string_view text) {
  std::optional<long> n = ParseDecimal(text);
  // The range is tested on the wider type, before the narrowing cast could wrap the number.
  if (!n || *n < -32768 || *n > 32767) return std::nullopt;
  return static_cast<int16_t>(*n);
}

std::string ConfigValue(std::string_view line) { return TrimSpaces(StripComment(line)); }

ShortString<255> ReadConfigLine(TextReader& file) {
  std::string line;
  while (file.ReadLine(line)) {
    std::string value = ConfigValue(line);
    // The value is tested after trimming, so a line of spaces takes no line number, and callers
    // can read an empty result as the end of the file.
    if (!value.empty()) return ShortString<255>(value);
  }
  return {};
}

void ApplyConfigLine(Settings& s, int n, std::string_view v) {
  switch (n) {
    case 1: s.FireEffect = YesUnlessN(v); return;
    case 2: s.CustomGlyphs = YesUnlessN(v); return;
    case 3: s.PaletteEffects = YesUnlessN(v); return;
    case 4: s.AsciiFrames = !YesUnlessN(v); return;
    case 5: s.PrintNotes = YesUnlessN(v); return;
    case 6: s.PrintToPrinter = YesUnlessN(v); return;
    case 7: s.StatsByCost = YesUnlessN(v); return;
    case 8: s.HelpPanel = YesUnlessN(v); return;
    case 9:
    case 10:
    case 11: SortKeyLine(s.SortKeys[static_cast<size_t>(n - 9)], v); return;
    case 12:
      if (!v.empty() && (v[0] == 'y' || v[0] == 'Y')) s.FastRepeat = true;
      return;
    case 13:
      if (!v.empty() && (v[0] == 'n' || v[0] == 'N')) s.Mouse = false;
      return;
    case 14:
      // Unlike the sort keys, text without a leading digit 0-7 does not keep the old value but
      // selects 5.
      s.BarColour = !v.empty() && v[0] >= '0' && v[0] <= '7' ? static_cast<uint8_t>(v[0] - '0') : 5;
      return;
    case 15: s.TickChar = v.empty() ? 0 : static_cast<uint8_t>(v[0]); return;
    case 16: s.XValue = WholeNumber(v).value_or(0); return;
    default: break;
  }
  if (n >= 17 && n <= 29) {
    // Lines 17-29 are options entries 3-15; line 24 (entry 10) is stored inverted.
    const OptionSlot& o = kOptions[static_cast<size_t>(n - 17 + 2)];
    s.*o.field = o.inverted ? !YesUnlessN(v) : YesUnlessN(v);
  } else if (n >= 30 && n <= kConfigLines) {
    s.*kAttributeLines[static_cast<size_t>(n - 30)] = Attribute(v);
  }
}

void ReadConfigFile(TextReader& file, Settings& s) {
  // Values are known by position alone: leaving one line out of the file shifts each later value
  // to the field before its own.
  for (int n = 1;; ++n) {
    ShortString<255> value = ReadConfigLine(file);
    if (value.empty()) return;  // the end of the file
    ApplyConfigLine(s, n, value.view());
  }
}

void ReadConfigFile(const std::string& path, Settings& s) {
  TextReader file(path);
  ReadConfigFile(file, s);
  file.Close();
}

void FillColourMap(CharColourMap& map, uint8_t attr) { map.fill(attr); }

void ResetColourTables(Settings& s) {
  FillColourMap(s.TextMap, s.TextColour);
  FillColourMap(s.CommentMap, s.CommentColour);
  FillColourMap(s.RarityMap, s.RarityColour);
  // Setting the counts to 0 is enough, as entries at or beyond Count are not read. The comment
  // keyword range must be cleared along with Keywords, or the next ReadCommentColourList would
  // replace a range that no longer exists.
  s.Keywords.Count = 0;
  s.Types.Count = 0;
  s.CommentKeywordsFirst = 0;
  s.CommentKeywordsCount = 0;
}

void ApplyColourListLine(std::string_view line, CharColourMap& map, WordColourTable& words) {
  size_t at = line.find('@');
  if (at == std::string_view::npos || at == 0) return;  // no "@", or "@" first
  std::optional<int16_t> attr = WholeNumber(TrimSpaces(line.substr(at + 1)));
  if (at == 1) {  // a single character before the "@"
    // The character is cast to unsigned before it serves as an index, since codes above 127 may be
    // negative as char. It is not trimmed, so " @7" colours the space. A bad number leaves the map
    // as it was.
    if (attr) map[static_cast<uint8_t>(line[0])] = static_cast<uint8_t>(*attr);
    return;
  }
  if (words.Count >= kWordColourEntries) return;  // a full table takes no more
  WordColourEntry& e = words.Entries[static_cast<size_t>(words.Count++)];
  // Stored in lower case because TypeColourOf compares with a lower-cased type. Spaces before the
  // "@" stay part of the word.
  e.Text = LowerAscii(line.substr(0, at));
  e.Attr = attr ? static_cast<uint8_t>(*attr) : 0;
}

void ReadColourList(TextReader& file, CharColourMap& map, WordColourTable& words) {
  for (;;) {
    std::string line = ReadListLine(file);
    if (line.empty()) return;
    ApplyColourListLine(line, map, words);
  }
}

void ReadColourList(const std::string& path, CharColourMap& map, WordColourTable& words) {
  TextReader file(path);
  ReadColourList(file, map, words);
  file.Close();
}

void ReadCommentColourList(const std::string& path, Settings& s) {
  WordColourTable& k = s.Keywords;
  // A first read appends at the end of the table; a later one starts where the list's keywords
  // stood. If the earlier read found no keywords, the list counts as new and is appended.
  int first = s.CommentKeywordsCount > 0 ? s.CommentKeywordsFirst : k.Count;
  int oldEnd = first + s.CommentKeywordsCount;
  // The entries that came after the list's earlier keywords.
  std::vector<WordColourEntry> after(k.Entries.begin() + oldEnd, k.Entries.begin() + k.Count);
  // Cutting the table back lets ReadColourList write over the old keywords, which is why the
  // entries behind them were copied first. With 12 entries and the list at 4..6, entries 7..11 are
  // saved; a re-read that finds 5 keywords fills 4..8, and the saved ones return at 9..13.
  k.Count = first;
  ReadColourList(path, s.CommentMap, k);
  s.CommentKeywordsFirst = first;
  s.CommentKeywordsCount = k.Count - first;
  for (const WordColourEntry& e : after) {
    // If the list has grown, saved entries that no longer fit are dropped from the end.
    if (k.Count >= kWordColourEntries) break;
    k.Entries[static_cast<size_t>(k.Count++)] = e;
  }
}

uint8_t TypeColourOf(const Settings& s, std::string_view cardType) {
  std::string t = LowerAscii(cardType);
  for (int i = 0; i < s.Types.Count; ++i) {
    std::string_view text = s.Types.Entries[static_cast<size_t>(i)].Text.view();
    // The first match wins, so a longer word must stand in the list before a shorter one that it
    // begins with.
    if (t.starts_with(text)) return s.Types.Entries[static_cast<size_t>(i)].Attr;
  }
  return s.TypeColourSummon;
}

bool OptionValue(const Settings& s, int entry) {
  // The entry is not checked here; the caller must keep it within 1..15.
  const OptionSlot& o = kOptions[static_cast<size_t>(entry - 1)];
  return o.inverted ? !(s.*o.field) : s.*o.field;
}

void SetOptionValue(Settings& s, int entry, bool on) {
  const OptionSlot& o = kOptions[static_cast<size_t>(entry - 1)];
  s.*o.field = o.inverted ? !on : on;
}

}  // namespace cv
