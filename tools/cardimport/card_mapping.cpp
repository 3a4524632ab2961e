/*
 * Turns imported card records into the entries of a text card list, in CP437 and within fixed
 * field widths. MapCards spreads the records over threads, and MapCard builds one entry by calling
 * the field builders for name colour, type, cost, rarity, set codes and ability comment, then
 * wraps rules and flavour text and compares prices. The builders look at UTF-8 data and hold no
 * state between calls; text goes through TextToCp437 before it is cut or wrapped, because the
 * widths count bytes and a CP437 character is one byte. Characters without a substitute are
 * tallied through a counter that the caller passes along.
 */
#include "tools/cardimport/card_mapping.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <thread>

#include "common/card_record.h"
#include "common/text.h"
#include "platform/cp437.h"

namespace cv {
namespace {

constexpr size_t kLineWidth = 76;
// Rules and flavour text share these lines; MapCard gives up the flavour first and then cuts the
// rules.
constexpr size_t kMaxLines = 16;
constexpr size_t kTypeWidth = 8;
constexpr size_t kCommentWidth = 10;
constexpr size_t kRarityWidth = 10;
// deckcheck takes a field of at most 8 letters and digits for a set code.
constexpr size_t kLongestSetCode = 8;

// Base letters of U+00C0..U+017F, for the accented letters CP437 lacks.
constexpr std::string_view kLatinBase =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuytyAaAaAaCcCcCcCcDdDdEeEeEeEeEeGg"
    "GgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZz"
    "Zzs";

// Readable ASCII for the punctuation of the card texts.
const char* AsciiForm(char32_t c) {
  // TextToCp437 asks here before it tries the CP437 table, so these forms win even where CP437 has
  // a character of its own. A null result means the search goes on.
  switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
      return "-";
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return "\"";
    case 0x2026: return "...";
    case 0x2022: case 0x25CF: return "*";
    case 0x2122: return "(TM)";
    case 0x00A9: return "(C)";
    case 0x00AE: return "(R)";
    case 0x00A0: case 0x2009: case 0x200A: case 0x2002: case 0x2003: return " ";
    case 0x0152: return "OE";
    case 0x0153: return "oe";
    case 0x00DE: return "Th";
    case 0x00FE: return "th";
    case 0x0132: return "IJ";
    case 0x0133: return "ij";
    case 0x221E: return "oo";
    default: return nullptr;
  }
}

// Decodes one UTF-8 character at text[i], advancing i; a byte that does not
// begin a valid sequence is taken as it stands (Latin-1).
char32_t NextChar(std::string_view text, size_t& i) {
  unsigned char b = static_cast<unsigned char>(text[i]);
  // The lead byte tells how many continuation bytes follow. ASCII and stray continuation bytes
  // (0x80 to 0xBF) give 0 and are returned as they stand, as is a lead byte whose sequence would
  // run past the end of the text.
  size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return b;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes. For C3 A2, 0xC3 gives 3, and 3 shifted by six bits with 0x22 added gives
  // U+00E2.
  char32_t c = b & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(text[i + k]);
    // After a broken sequence i moves past the lead byte alone, so the bytes behind it are decoded
    // afresh and no following character is swallowed.
    if ((n & 0xC0) != 0x80) {
      ++i;
      return b;
    }
    c = (c << 6) | (n & 0x3F);
  }
  i += extra + 1;
  return c;
}

// An HTML character reference at text[i] ("&#x2022;", "&#237;"), which older
// MTGJSON files write for some characters: its character, advancing i past
// it; 0 when there is none.
char32_t CharacterReference(std::string_view text, size_t& i) {
  if (text.substr(i, 2) != "&#") return 0;
  size_t at = i + 2;
  const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
  if (hex) ++at;
  char32_t c = 0;
  size_t digits = 0;
  // Eight digits at most keep the value within 32 bits, even as hex FFFFFFFF. A ninth digit is
  // then found where the semicolon should be, and the reference is refused.
  for (; at < text.size() && digits < 8; ++at, ++digits) {
    const char d = text[at];
    int v = -1;
    if (d >= '0' && d <= '9') v = d - '0';
    else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
    else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
    if (v < 0) break;
    c = c * (hex ? 16 : 10) + static_cast<char32_t>(v);
  }
  // i has not moved yet, so on refusal the caller reads the "&" as an ordinary character. "&#237;"
  // passes with 237.
  if (digits == 0 || at >= text.size() || text[at] != ';' || c == 0 || c > 0x10FFFF) return 0;
  i = at + 1;
  return c;
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The symbols of a mana cost or of a run of symbols: "{2}{R}" -> {"2", "R"}.
std::vector<std::string> Symbols(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while ((i = text.find('{', i)) != std::string_view::npos) {
    size_t end = text.find('}', i);
    // An unclosed brace ends the search; the symbols found before it are kept.
    if (end == std::string_view::npos) break;
    out.emplace_back(text.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  return out;
}

bool IsNumber(std::string_view s) {
  // The empty string is no number, so std::stoi in the callers gets at least one digit.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The front face, or the card itself when it has no faces.
const CardFace* FrontFace(const CardObject& card) { return card.faces.empty() ? nullptr : &card.faces[0]; }

// A card of two or more faces answers with the type of its front face, and the card's own line
// serves when that face has none. CostOf chooses the cost in the same way.
std::string TypeLineOf(const CardObject& card) {
  if (!card.typeLine.empty() && card.faces.size() < 2) return card.typeLine;
  if (const CardFace* f = FrontFace(card); f != nullptr && !f->typeLine.empty()) return f->typeLine;
  return card.typeLine;
}

// Both halves of these layouts belong in the cost; for other cards of several faces CostOf takes
// the front face.
bool IsSplit(const CardObject& card) {
  return card.faces.size() > 1 && (card.layout == "split" || card.layout == "aftermath");
}

// The subtypes of a type line: the words after the dash.
std::string SubtypesOf(std::string_view typeLine) {
  // The em dash is tried before the spaced hyphen, so "Creature - Elf" works too. Without spaces a
  // hyphen is part of a word and does not split the line.
  for (std::string_view dash : {std::string_view("\xE2\x80\x94"), std::string_view(" - ")}) {
    size_t at = typeLine.find(dash);
    if (at != std::string_view::npos) return TrimSpaces(typeLine.substr(at + dash.size()));
  }
  return {};
}

// The type words of a type line, before the subtypes.
std::string MainTypes(std::string_view typeLine) {
  for (std::string_view dash : {std::string_view("\xE2\x80\x94"), std::string_view(" - ")}) {
    size_t at = typeLine.find(dash);
    if (at != std::string_view::npos) typeLine = typeLine.substr(0, at);
  }
  return TrimSpaces(typeLine);
}

std::string FirstWord(std::string_view s) {
  std::string t = TrimSpaces(s);
  size_t space = t.find(' ');
  return space == std::string::npos ? t : t.substr(0, space);
}

// Counts bytes, so it belongs after the conversion to CP437; in UTF-8 it could split a character.
// Trailing spaces go even when nothing was cut.
std::string Cut(std::string s, size_t width) {
  if (s.size() > width) s.resize(width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Comment tokens of the landwalk and protection colours.
char ColourLetter(std::string_view word) {
  if (word == "white") return 'W';
  if (word == "blue") return 'U';
  if (word == "black") return 'B';
  if (word == "red") return 'R';
  if (word == "green") return 'G';
  return 0;
}

// The text without reminder text in parentheses.
std::string WithoutReminders(std::string_view text) {
  std::string out;
  // Counting depth lets nested parentheses go as a whole. A ")" without its opening is kept, while
  // an unclosed "(" drops the rest of the text passed in.
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    else if (c == ')' && depth > 0) --depth;
    else if (depth == 0) out += c;
  }
  return out;
}

// Whether the card has a keyword ability of its own: in the keyword list of
// the data, or as an item of a line of keywords in its text.
struct OwnKeywords {
  std::vector<std::string> items;  // lower case
  bool Has(std::string_view k) const {
    // The match is by prefix, so that "rampage" finds "rampage 2" and "protection" would find
    // "protection from red".
    return std::any_of(items.begin(), items.end(), [&](const std::string& i) { return i.starts_with(k); });
  }
  const std::string* Find(std::string_view k) const {
    for (const std::string& i : items)
      if (i.starts_with(k)) return &i;
    return nullptr;
  }
};

constexpr std::array<std::string_view, 24> kKeywordWords = {
    "flying", "banding", "rampage", "trample", "first strike", "protection", "plainswalk",
    "islandwalk", "swampwalk", "mountainwalk", "forestwalk", "cumulative upkeep", "vigilance",
    "haste", "reach", "defender", "flash", "double strike", "deathtouch", "lifelink", "menace",
    "shroud", "hexproof", "indestructible"};

// Collects the keywords of the data first and those of the text after them, so Find meets a bare
// "rampage" from the data before a "rampage 2" from the text. lowText must be in lower case
// already, as the comparisons are exact.
OwnKeywords KeywordsOf(const CardObject& card, std::string_view lowText) {
  OwnKeywords own;
  for (const std::string& k : card.keywords) own.items.push_back(LowerAscii(k));
  size_t start = 0;
  while (start <= lowText.size()) {
    size_t end = lowText.find('\n', start);
    if (end == std::string_view::npos) end = lowText.size();
    std::string line = WithoutReminders(lowText.substr(start, end - start));
    std::vector<std::string> items;
    size_t s = 0;
    while (s <= line.size()) {
      size_t e = line.find_first_of(",;", s);
      if (e == std::string::npos) e = line.size();
      items.push_back(TrimSpaces(line.substr(s, e - s)));
      s = e + 1;
    }
    // The first item decides for the whole line: "flying, rampage 2" adds both items, while
    // "whenever this attacks, flying ..." adds none. An empty line gives one empty item, which
    // begins with no keyword.
    bool keywordLine = !items.empty() &&
                       std::any_of(kKeywordWords.begin(), kKeywordWords.end(),
                                   [&](std::string_view k) { return items[0].starts_with(k); });
    if (keywordLine) own.items.insert(own.items.end(), items.begin(), items.end());
    start = end + 1;
  }
  return own;
}

// The number after a keyword ("rampage 2", "rampage: 2"), or "".
std::string NumberAfter(std::string_view item, std::string_view keyword) {
  // The minimum guards an item shorter than the keyword, since substr throws when it starts beyond
  // the end.
  std::string_view rest = item.substr(std::min(item.size(), keyword.size()));
  while (!rest.empty() && (rest[0] == ' ' || rest[0] == ':')) rest.remove_prefix(1);
  size_t n = 0;
  while (n < rest.size() && ((rest[n] >= '0' && rest[n] <= '9') || rest[n] == 'x')) ++n;
  std::string out(rest.substr(0, n));
  for (char& c : out)
    if (c == 'x') c = 'X';
  return out;
}

// The mana the card produces, as the comment writes it after "M": colour
// letters in lower case ("x" for any colour), a digit for colourless mana.
std::string ManaProduced(std::string_view text) {
  // Holds the largest amount per colour that a single "Add" phrase gives, not the sum over
  // phrases: "Add {G}." and "Add {G}{G}." on one card give "gg". The search is case-sensitive, so
  // the caller must pass the text before lowering it.
  std::array<int, 6> most{};  // x w u b r g
  int colourless = 0;
  constexpr std::string_view kLetters = "xwubrg";
  size_t at = 0;
  while ((at = text.find("Add ", at)) != std::string_view::npos) {
    bool sentenceStart = at == 0 || text[at - 1] == ' ' || text[at - 1] == '(' || text[at - 1] == '\n';
    size_t end = text.find_first_of(".\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view phrase = text.substr(at + 4, end - at - 4);
    // Moving on before the test below keeps the loop advancing when a phrase is rejected.
    at = end;
    if (!sentenceStart) continue;
    std::array<int, 6> count{};
    int clear = 0;
    for (const std::string& s : Symbols(phrase)) {
      // Shifts a capital letter to lower case and looks it up. A digit or "T" lands on a character
      // that is not in the list, and "X" lands on index 0, which the test for k > 0 turns away
      // because that place means any colour.
      size_t k = kLetters.find(static_cast<char>(s.size() == 1 ? s[0] - 'A' + 'a' : 0));
      if (s == "C") ++clear;
      else if (IsNumber(s)) clear += std::stoi(s.substr(0, 3));
      else if (s.size() == 1 && k != std::string_view::npos && k > 0) ++count[k];
    }
    std::string low = LowerAscii(phrase);
    if (Contains(low, "mana of any") || Contains(low, "mana in any combination")) {
      // The number word opens the phrase: "Add three mana of any one color" counts 3 and comes out
      // as "xxx".
      int n = low.starts_with("three") ? 3 : low.starts_with("two") ? 2 : 1;
      count[0] = std::max(count[0], n);
    }
    for (size_t k = 0; k < count.size(); ++k) most[k] = std::max(most[k], count[k]);
    colourless = std::max(colourless, clear);
  }
  std::string out;
  for (size_t k = 0; k < most.size(); ++k) out.append(static_cast<size_t>(most[k]), kLetters[k]);
  // Capped so that colourless mana takes a single digit in the narrow comment.
  if (colourless > 0) out += std::to_string(std::min(colourless, 9));
  return out;
}

// "deals 3 damage" -> "3", "deals X damage" -> "X".
std::string DirectDamage(std::string_view low) {
  // The first "deals" followed by a number or x and then " damage" settles the result; "deals
  // damage equal to" has no number and is passed over.
  size_t at = 0;
  while ((at = low.find("deals ", at)) != std::string_view::npos) {
    at += 6;
    size_t n = at;
    while (n < low.size() && ((low[n] >= '0' && low[n] <= '9') || low[n] == 'x')) ++n;
    if (n > at && low.substr(n, 7) == " damage") {
      std::string out(low.substr(at, n - at));
      for (char& c : out)
        if (c == 'x') c = 'X';
      return out;
    }
  }
  return {};
}

// Colour letters of every "<colour>walk" and of every "protection from <colour>".
std::string Landwalks(std::string_view low) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> kWalks = {
      {{"plainswalk", 'W'}, {"islandwalk", 'U'}, {"swampwalk", 'B'}, {"mountainwalk", 'R'}, {"forestwalk", 'G'}}};
  // Letters come in the order of the table, whatever the order in the text, and a walk named twice
  // gives one letter.
  std::string out;
  for (const auto& [word, letter] : kWalks)
    if (Contains(low, word)) out += letter;
  return out;
}

std::string Protections(std::string_view low) {
  std::string out;
  size_t at = 0;
  while ((at = low.find("protection from ", at)) != std::string_view::npos) {
    // 16 is the length of "protection from ". The inner loop then follows the chain: "protection
    // from black and from white" yields B, steps over the 10 characters of " and from " and yields
    // W.
    at += 16;
    // "protection from red and from blue", "protection from black and from white"
    while (true) {
      size_t end = at;
      while (end < low.size() && low[end] >= 'a' && low[end] <= 'z') ++end;
      std::string_view word = low.substr(at, end - at);
      if (word == "all" && low.substr(end, 7) == " colors") {
        if (out.find('*') == std::string::npos) out += '*';
      } else if (char c = ColourLetter(word); c != 0 && out.find(c) == std::string::npos) {
        out += c;
      }
      // The chain goes on after a word that is no colour, so "protection from artifacts and from
      // red" still gives R.
      if (low.substr(end, 10) == " and from ") at = end + 10;
      else if (low.substr(end, 2) == ", " && low.substr(end + 2, 5) == "from ") at = end + 7;
      else break;
    }
  }
  return out;
}

}  // namespace

// Converts character by character through falling choices: ASCII, white space, readable ASCII
// form, CP437 code, base letter, "?". The counter is only added to, so one counter can gather
// several calls, and substitutes other than "?" do not count.
std::string TextToCp437(std::string_view utf8, int& replaced) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    // The reference is tried first because its "&" would otherwise be decoded as plain text;
    // whichever function succeeds advances i.
    char32_t c = CharacterReference(utf8, i);
    if (c == 0) c = NextChar(utf8, i);
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
      continue;
    }
    if (c == '\t' || c == '\n' || c == '\r') {
      out += ' ';
      continue;
    }
    if (c < 32 || c == 127) continue;  // control codes never reach a text file
    if (const char* ascii = AsciiForm(c)) {
      out += ascii;
      continue;
    }
    int code = UnicodeToCp437(c);
    // Code 255 is the no-break space of CP437, which would look like a blank but not act as one
    // when lines are wrapped or trimmed.
    if (code >= 128 && code != 255) {
      out += static_cast<char>(code);
      continue;
    }
    if (c >= 0xC0 && c < 0xC0 + kLatinBase.size()) {
      // The table is indexed by distance from U+00C0: U+0101 is at 65, which holds "a".
      out += kLatinBase[c - 0xC0];
      continue;
    }
    out += '?';
    ++replaced;
  }
  return out;
}

std::string CostText(std::string_view manaCost) {
  std::string out;
  // The faces of a split card: "{1}{R} // {1}{U}" -> "1R/1U".
  size_t split = manaCost.find("//");
  if (split != std::string_view::npos)
    return CostText(manaCost.substr(0, split)) + "/" + CostText(manaCost.substr(split + 2));
  // Numbers and {C} are summed into one figure, inserted where the first of them stood.
  // "{X}{2}{R}" builds "XR" with genericAt 1 and becomes "X2R"; a cost of "{0}" still shows "0".
  int generic = 0;
  size_t genericAt = std::string::npos;
  for (const std::string& s : Symbols(manaCost)) {
    if (IsNumber(s) || s == "C") {
      if (genericAt == std::string::npos) genericAt = out.size();
      // Four digits at most keep std::stoi within the range of int.
      generic += s == "C" ? 1 : std::stoi(s.substr(0, 4));
    } else if (s == "X" || s == "Y" || s == "Z") {
      out += 'X';
    } else {
      // Other symbols are copied without their braces, so a hybrid "{R/G}" reads "R/G".
      for (char c : s)
        if (c != '{' && c != '}') out += c;
    }
  }
  if (genericAt != std::string::npos) out.insert(genericAt, std::to_string(generic));
  return out;
}

// Joins neighbouring symbols into one pair of angle brackets: "{2}{R}, {T}:" becomes "<2R>, <T>:".
// This takes the braces away from closed symbols, since braces mark flavour text in the list.
std::string MarkUpSymbols(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '{') {
      out += text[i++];
      continue;
    }
    std::string run;
    while (i < text.size() && text[i] == '{') {
      size_t end = text.find('}', i);
      // Without a closing brace the run ends and i stays on the "{", which is then copied as
      // ordinary text.
      if (end == std::string_view::npos) break;
      run.append(text.substr(i + 1, end - i - 1));
      i = end + 1;
    }
    if (run.empty()) {
      out += text[i++];
      continue;
    }
    out += "<" + run + ">";
  }
  return out;
}

// Returns at the first test that fits, so the order of the tests sets the precedence between
// types. Fixed words are returned as they are; words from the data go through fromData.
std::string TypeText(const CardObject& card, bool summonWord, int& replaced) {
  // A word from the data is cut after it is converted, so that the cut never
  // falls inside a letter ("El-Hajj\xC3\xA2j" keeps its accented letter).
  auto fromData = [&](const std::string& word) { return Cut(TextToCp437(word, replaced), kTypeWidth); };
  std::string modern = TypeLineOf(card);
  std::string original = card.originalType;
  std::string lowOriginal = LowerAscii(original);
  // The type words, not the subtypes ("Creature - Island Elf" is no land).
  std::string low = LowerAscii(MainTypes(modern.empty() ? original : modern));
  // Looks at the type as originally printed, because a modern type line calls such cards instants.
  if (Contains(lowOriginal, "interrupt") || Contains(lowOriginal, "mana source")) return "Interrupt";
  // Land comes before artifact and artifact before creature, so "Artifact Land" gives "Land" and
  // "Artifact Creature" gives "Artifact".
  if (Contains(low, "land")) return "Land";
  if (Contains(low, "artifact")) return "Artifact";
  // Must come before the creature test: an old "Enchant Creature" contains the word creature but
  // is an enchantment. A line where another word comes first, such as "Legendary Enchantment", is
  // caught further down.
  if (lowOriginal.starts_with("enchant") || low.starts_with("enchant")) return "Enchant";
  if (Contains(low, "creature") || lowOriginal.starts_with("summon")) {
    if (summonWord) return "Summon";
    // The subtype as the old card printed it ("Summon - Elves"), else the
    // first subtype of the type line.
    if (lowOriginal.starts_with("summon")) {
      // 6 is the length of "summon". Spaces and hyphens are stripped first and then an em dash of
      // three bytes, so either style of dash leaves "Elves".
      std::string rest = original.substr(6);
      while (!rest.empty() && (rest[0] == ' ' || rest[0] == '-')) rest.erase(0, 1);
      if (rest.starts_with("\xE2\x80\x94")) rest.erase(0, 3);
      rest = TrimSpaces(rest);
      if (!rest.empty()) return fromData(rest);
    }
    std::string sub = FirstWord(SubtypesOf(modern));
    return sub.empty() ? "Summon" : fromData(sub);
  }
  if (Contains(low, "enchant")) return "Enchant";
  if (Contains(low, "instant")) return "Instant";
  if (Contains(low, "sorcery")) return "Sorcery";
  // Later card types: the main type word, the last before the subtypes.
  std::string main = MainTypes(modern);
  // "Legendary Planeswalker" gives "Planeswalker", which is cut to "Planeswa".
  size_t space = main.rfind(' ');
  return fromData(space == std::string::npos ? main : main.substr(space + 1));
}

int NameColour(const CardObject& card) {
  // Tested before the colour bits, so a land gets the land colour even when the data gives it
  // colours.
  if (Contains(MainTypes(TypeLineOf(card)), "Land")) return kLandColour;
  uint8_t colours = card.colors;
  // The bits of the faces are joined in when the card itself gives none. A white face (1) and a
  // red one (8) make 9, which matches no single colour and falls to gold.
  if (!card.colorsGiven || colours == 0)
    for (const CardFace& f : card.faces) colours |= f.colors;
  switch (colours) {
    case 0: return kArtifactColour;
    case kColourW: return kWhiteColour;
    case kColourU: return kBlueColour;
    case kColourB: return kBlackColour;
    case kColourR: return kRedColour;
    case kColourG: return kGreenColour;
    default: return kGoldColour;
  }
}

std::string RarityText(const std::vector<Printing>& printings) {
  // One code pair per printing letter, in the order the letters first came
  // out; the rarity is that of the letter's latest printing.
  std::vector<const Printing*> order;
  for (const Printing& p : printings) order.push_back(&p);
  // Sorts pointers, leaving the caller's printings in place; the stable sort keeps the given order
  // among printings of equal rank, so the result is repeatable.
  std::stable_sort(order.begin(), order.end(), [](const Printing* a, const Printing* b) { return a->setRank < b->setRank; });
  std::string letters;
  std::string rarities;
  for (const Printing* p : order) {
    if (p->letter == 0) continue;
    // letters and rarities run in parallel, one position per printing letter. With A common, then
    // B uncommon, then A rare, the second A overwrites position 0 and the result is "ARBU", given
    // codes C, U and R.
    size_t at = letters.find(p->letter);
    if (at == std::string::npos) {
      letters += p->letter;
      rarities += p->rarity;
    } else {
      rarities[at] = p->rarity;
    }
  }
  std::string out;
  for (size_t i = 0; i < letters.size(); ++i) {
    out += letters[i];
    out += rarities[i];
  }
  // A card of sets without a printing letter: its rarity alone.
  if (out.empty() && !order.empty()) out += order.front()->rarity;
  // Ten characters are five whole pairs, so the cut does not part a letter from its rarity; the
  // letters that came out last are the ones lost.
  return Cut(out, kRarityWidth);
}

// Lists the codes from the lowest set rank upwards, each once. A code that is empty, longer than
// kLongestSetCode or has other characters is left out rather than shortened.
std::vector<std::string> SetCodes(const std::vector<Printing>& printings) {
  std::vector<const Printing*> order;
  for (const Printing& p : printings) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](const Printing* a, const Printing* b) { return a->setRank < b->setRank; });
  std::vector<std::string> codes;
  for (const Printing* p : order) {
    const std::string& code = p->setCode;
    bool listable = !code.empty() && code.size() <= kLongestSetCode &&
                    std::all_of(code.begin(), code.end(), [](char ch) {
                      return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z');
                    });
    if (listable && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

// Gathers ability tokens in a fixed order and fits them into kCommentWidth. The order is also the
// priority, because earlier tokens take the room first.
std::string DefaultComment(const CardObject& card) {
  std::string text = card.text;
  for (const CardFace& f : card.faces)
    if (f.text != card.text) text += "\n" + f.text;
  std::string low = LowerAscii(text);
  OwnKeywords own = KeywordsOf(card, low);
  std::vector<std::string> tokens;
  if (own.Has("flying")) tokens.push_back("F");
  if (own.Has("banding")) tokens.push_back("B");
  if (const std::string* r = own.Find("rampage")) {
    std::string n = NumberAfter(*r, "rampage");
    // A bare "rampage" from the keyword data carries no number, so it is looked up in the rules
    // text.
    if (n.empty()) {
      size_t at = low.find("rampage");
      if (at != std::string::npos) n = NumberAfter(std::string_view(low).substr(at), "rampage");
    }
    tokens.push_back("R" + n);
  }
  if (own.Has("trample")) tokens.push_back("T");
  if (own.Has("first strike")) tokens.push_back("S");
  // Reminder text can mention abilities that only explain another one, so the searches for
  // protection, landwalk, regeneration and damage leave it out. Mana is read from the full text
  // with its capitals, which ManaProduced needs.
  std::string lowNoReminders = WithoutReminders(low);
  if (std::string p = Protections(lowNoReminders); !p.empty()) tokens.push_back("P" + p);
  if (std::string w = Landwalks(lowNoReminders); !w.empty()) tokens.push_back("W" + w);
  for (size_t at = 0; (at = lowNoReminders.find("regenerate", at)) != std::string::npos; at += 10) {
    // The character after the 10 letters tells the forms apart: "regenerated" and "regenerates"
    // are skipped and the search goes on, while "regenerate" at the end of the text counts.
    char next = at + 10 < lowNoReminders.size() ? lowNoReminders[at + 10] : ' ';
    if (next != 'd' && next != 's') {
      tokens.push_back("G");
      break;
    }
  }
  if (!Contains(TypeLineOf(card), "Basic"))
    if (std::string m = ManaProduced(text); !m.empty()) tokens.push_back("M" + m);
  if (std::string d = DirectDamage(lowNoReminders); !d.empty()) tokens.push_back("!" + d);
  if (own.Has("cumulative upkeep")) tokens.push_back("C");
  std::string out;
  for (const std::string& t : tokens) {
    // Counts the separating space too. "F B R2 T S" is exactly 10 and fits, and a further "C"
    // would need 12. The loop goes on after a token that is too long, so a shorter one may still
    // find room.
    size_t needed = out.size() + (out.empty() ? 0 : 1) + t.size();
    if (needed > kCommentWidth) continue;  // a token that does not fit is left out whole
    if (!out.empty()) out += ' ';
    out += t;
  }
  return out;
}

// Fills lines greedily, counting bytes, and starts a new line for each paragraph. Runs of spaces
// shrink to one and a blank paragraph gives no line. width must be at least 1, or cutting a long
// word would make no progress.
std::vector<std::string> WrapText(const std::vector<std::string>& paragraphs, size_t width) {
  std::vector<std::string> lines;
  for (const std::string& para : paragraphs) {
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
      while (i < para.size() && para[i] == ' ') ++i;
      size_t end = para.find(' ', i);
      if (end == std::string::npos) end = para.size();
      std::string word = para.substr(i, end - i);
      i = end;
      if (word.empty()) continue;
      while (word.size() > width) {  // a word longer than a line is cut
        if (!line.empty()) lines.push_back(line), line.clear();
        lines.push_back(word.substr(0, width));
        word.erase(0, width);
      }
      if (line.empty()) line = word;
      else if (line.size() + 1 + word.size() <= width) line += " " + word;
      else lines.push_back(line), line = word;
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string PriceText(double price) {
  // A negative price means none and leaves the field empty.
  if (price < 0) return {};
  char buffer[32];
  // The limits sit where rounding would add a digit, which keeps the text to five characters:
  // 99.99 prints "99.99", while 99.995 goes to one decimal and prints "100.0" instead of "100.00".
  if (price < 99.995) std::snprintf(buffer, sizeof buffer, "%.2f", price);
  else if (price < 999.95) std::snprintf(buffer, sizeof buffer, "%.1f", price);
  else if (price < 99999.5) std::snprintf(buffer, sizeof buffer, "%.0f", price);
  else return "99999";
  return buffer;
}

namespace {

// A line of the card list must not hold "//" (a comment to the list reader)
// nor be the entry's closing "---".
std::string SafeListText(std::string s) {
  // Drops one slash at a time until no pair is left, so "///" ends as "/". This only shortens the
  // text, so a type already cut to its width still fits.
  size_t at;
  while ((at = s.find("//")) != std::string::npos) s.erase(at, 1);
  for (char& c : s)
    if (c == '@') c = 'a';
  return s;
}

// Before wrapping, so that the lines stay within their width.
std::string WithoutComments(std::string s) {
  // Adds a space per pair, so "///" becomes "/ / /" and the text grows.
  size_t at;
  while ((at = s.find("//")) != std::string::npos) s.replace(at, 2, "/ /");
  return s;
}

std::string SafeTextLine(std::string s) {
  if (s == "---") s = "- - -";
  return s;
}

std::string CostOf(const CardObject& card) {
  if (IsSplit(card)) {
    std::string out;
    // Joins the face costs as CostText does for "//": "{1}{R}" and "{1}{U}" give "1R/1U".
    for (const CardFace& f : card.faces) out += (out.empty() ? "" : "/") + CostText(f.manaCost);
    return out;
  }
  if (!card.manaCost.empty() && card.faces.size() < 2) return CostText(card.manaCost);
  if (const CardFace* f = FrontFace(card); f != nullptr && !f->manaCost.empty()) return CostText(f->manaCost);
  return CostText(card.manaCost);
}

}  // namespace

// Builds the whole entry from one card without changing it, so several threads may map different
// cards at once if the helpers it calls allow it.
ListEntry MapCard(const ImportedCard& imported, const MappingOptions& options) {
  const CardObject& card = imported.card;
  ListEntry e;
  // An alias into the entry, so every conversion below adds to the same tally.
  int& replaced = e.replacedChars;
  std::string name = card.name;
  size_t split;
  while ((split = name.find(" // ")) != std::string::npos) name.replace(split, 4, " / ");
  e.name = TrimSpaces(SafeListText(TextToCp437(name, replaced)));
  // Derived from the cleaned name, so it must follow the line above.
  e.storedName = StoredCardName(e.name);
  e.colour = NameColour(card);
  e.type = SafeListText(TypeText(card, options.summonWord, replaced));
  e.cost = SafeListText(TextToCp437(CostOf(card), replaced));
  e.rarity = RarityText(imported.printings);
  e.sets = SetCodes(imported.printings);
  e.comment = DefaultComment(card);

  // Rules text: one paragraph per line of the card; a card of several faces
  // gives each face a heading of its name, cost and type.
  std::vector<std::string> paragraphs;
  std::vector<std::string> flavours;
  auto addText = [&](const std::string& text) {
    size_t s = 0;
    while (s <= text.size()) {
      size_t end = text.find('\n', s);
      if (end == std::string::npos) end = text.size();
      // Symbols are marked up before the conversion and the wrapping, so that the added brackets
      // count towards the line width.
      std::string para = TextToCp437(MarkUpSymbols(text.substr(s, end - s)), replaced);
      if (!TrimSpaces(para).empty()) paragraphs.push_back(para);
      s = end + 1;
    }
  };
  if (card.faces.size() > 1) {
    for (const CardFace& f : card.faces) {
      std::string heading = f.name;
      if (!f.manaCost.empty()) heading += " " + MarkUpSymbols(f.manaCost);
      if (!f.typeLine.empty()) heading += ", " + f.typeLine;
      // A face reads like "Fire <1R>, Instant:", followed by its own text.
      paragraphs.push_back(TextToCp437(heading + ":", replaced));
      addText(f.text);
      if (!f.flavor.empty()) flavours.push_back(f.flavor);
    }
  } else {
    addText(card.text);
    if (!card.flavor.empty()) flavours.push_back(card.flavor);
  }
  for (std::string& para : paragraphs) para = WithoutComments(para);
  std::vector<std::string> rules = WrapText(paragraphs, kLineWidth);
  std::vector<std::string> flavourLines;
  if (!flavours.empty()) {
    std::string joined;
    for (const std::string& f : flavours) joined += (joined.empty() ? "" : " ") + f;
    // "{" and "}" mark the flavour text; braces inside it would end it early.
    std::string text = TextToCp437(joined, replaced);
    std::replace(text.begin(), text.end(), '{', '(');
    std::replace(text.begin(), text.end(), '}', ')');
    // The braces are put on before wrapping, so they count towards the width; the first line opens
    // the flavour text and the last one closes it.
    flavourLines = WrapText({"{" + WithoutComments(text) + "}"}, kLineWidth);
  }
  if (rules.size() > kMaxLines) {
    rules.resize(kMaxLines);
    std::string& last = rules.back();
    // Leaves room for the dots: 73 characters and "..." make 76.
    if (last.size() > kLineWidth - 3) last.resize(kLineWidth - 3);
    last += "...";
    e.textCut = true;
  }
  // Flavour text goes in whole or not at all, as a part of it would lack its closing brace. With
  // 12 lines of rules, 4 lines of flavour fit and 5 are dropped.
  if (rules.size() + flavourLines.size() > kMaxLines) {
    e.flavourLeftOut = !flavourLines.empty();
    flavourLines.clear();
  }
  for (std::string& line : rules) e.lines.push_back(SafeTextLine(line));
  for (std::string& line : flavourLines) e.lines.push_back(SafeTextLine(line));

  // Prices: the lowest non-foil price among the chosen printings.
  int chosen = static_cast<int>(options.currency);
  e.printings = static_cast<int>(imported.printings.size());
  for (const Printing& p : imported.printings) {
    bool priced = false;
    for (int c = 0; c < kCurrencies; ++c) {
      double v = p.prices[c];
      if (v < 0) continue;
      // A negative lowest price counts as not set yet, so the first real price replaces it.
      if (e.lowest[c] < 0 || v < e.lowest[c]) e.lowest[c] = v;
      // Lowest prices are kept for each currency, but the highest price and the number of priced
      // printings follow the chosen one alone.
      if (c == chosen) {
        priced = true;
        e.highestPrice = std::max(e.highestPrice, v);
      }
    }
    if (priced) ++e.pricedPrintings;
  }
  e.price = e.lowest[chosen];
  return e;
}

// One thread per 2000 cards begun, within the limits of the machine and of kMostThreads: 5000
// cards ask for 3 threads, 30000 ask for 16 and get at most 8. hardware_concurrency may return 0
// when it does not know, hence the minimum of 1.
unsigned MappingThreads(size_t cards) {
  constexpr size_t kCardsPerThread = 2000;
  constexpr unsigned kMostThreads = 8;
  return std::min({std::max(1u, std::thread::hardware_concurrency()), kMostThreads,
                   static_cast<unsigned>(cards / kCardsPerThread + 1)});
}

std::vector<ListEntry> MapCards(const std::vector<ImportedCard>& cards, const MappingOptions& options,
                                unsigned threads) {
  // Zero would make the step in mapShare zero, and its loop would not end.
  threads = std::max(1u, threads);
  // Sized in advance so that each thread writes to elements of its own and the vector does not
  // move; no lock is needed, and the results keep the order of the cards.
  std::vector<ListEntry> entries(cards.size());
  auto mapShare = [&](unsigned share) {
    // Shares are interleaved: with 3 threads, share 1 takes cards 1, 4, 7 and so on, which spreads
    // long and short cards evenly.
    for (size_t i = share; i < cards.size(); i += threads) entries[i] = MapCard(cards[i], options);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(mapShare, t);
  // The calling thread does share 0 itself, so one thread fewer is started.
  mapShare(0);
  // The helpers refer to entries, cards and options, so they must finish before entries is
  // returned.
  for (std::thread& h : helpers) h.join();
  return entries;
}

}  // namespace cv
