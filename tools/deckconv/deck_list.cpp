/*
 * Turns the lines of a deck in each supported format into one DeckList, whose rows carry a line
 * number, the text to quote, a name, a count and the board. ReadList picks the reader. A reader
 * either returns the rows it found, with warnings and notes beside them, or gives up through Bad
 * with an error and no rows. The plain, CSV and XML readers convert UTF-8 to CP437 themselves,
 * while the deck file reader takes its lines as they come. No card is looked up here: names are
 * passed on as read, and an empty one is left for the matching to report.
 */
#include "tools/deckconv/deck_list.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "common/deck_line.h"
#include "common/deck_text.h"
#include "common/text.h"
#include "platform/cp437.h"

namespace cv {
namespace {

// The carriage return counts as blank, so one left at a line's end does not stick to a name.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the argument, so the text behind it must outlive it.
std::string_view TrimBlank(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The value of a run of digits; a count past what anyone writes stays large
// without overflowing.
long DigitsValue(std::string_view digits) {
  // The cap is applied at each digit: "99999999" reaches 999999 after six digits, then 1000000,
  // and stays there. The largest value in between is 10000009, which fits a 32-bit long. The
  // caller must pass digits alone.
  long value = 0;
  for (char c : digits) value = std::min(value * 10 + (c - '0'), 1000000L);
  return value;
}

bool AllDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

// A count written "4", "4x" or "x4" (either case of x); nothing otherwise.
std::optional<long> CountWord(std::string_view word) {
  // The size test keeps a lone "x" from being a count. "x4x" is none either, since neither end
  // leaves pure digits once its x is taken off.
  if (word.size() >= 2 && (word.front() == 'x' || word.front() == 'X') && AllDigits(word.substr(1)))
    return DigitsValue(word.substr(1));
  if (word.size() >= 2 && (word.back() == 'x' || word.back() == 'X') && AllDigits(word.substr(0, word.size() - 1)))
    return DigitsValue(word.substr(0, word.size() - 1));
  if (AllDigits(word)) return DigitsValue(word);
  return std::nullopt;
}

// The section headers of the lists that players paste and the clients export.
constexpr std::array<std::pair<std::string_view, ListSection>, 14> kHeaders = {{
    {"deck", ListSection::Main},
    {"main", ListSection::Main},
    {"main deck", ListSection::Main},
    {"maindeck", ListSection::Main},
    {"mainboard", ListSection::Main},
    {"sideboard", ListSection::Sideboard},
    {"side board", ListSection::Sideboard},
    {"sb", ListSection::Sideboard},
    {"commander", ListSection::Commander},
    {"commanders", ListSection::Commander},
    {"companion", ListSection::Companion},
    {"maybeboard", ListSection::Maybeboard},
    {"about", ListSection::About},
    {"metadata", ListSection::About},  // a sectioned deck's "[metadata]" block: name and description
}};

// "3 cards", "1 card" or "15": the size that a heading names behind its word.
bool IsGroupSize(std::string_view s) {
  s = TrimBlank(s);
  for (std::string_view unit : {" cards", " card"})
    if (s.ends_with(unit)) return AllDigits(TrimBlank(s.substr(0, s.size() - unit.size())));
  return AllDigits(s);
}

// "Creatures (20)": a heading over a group of cards, and its trailing group size.
bool EndsInGroupSize(std::string_view t, size_t& open) {
  // In "Creatures (20)", 14 characters long, open is 10 and the text between the brackets starts
  // at 11 and is 14 - 10 - 2 = 2 long. A bracket at the very start is refused, as a heading needs
  // a word in front. Use open just when the result is true.
  if (t.size() < 4 || t.back() != ')') return false;
  open = t.rfind('(');
  return open != std::string_view::npos && open > 0 && IsGroupSize(t.substr(open + 1, t.size() - open - 2));
}

// A heading over a group of cards that opens no section: "Creatures (20)",
// "Lands: 17", "Instants: 4 cards".
bool IsCategoryHeading(std::string_view t) {
  size_t open = 0;
  if (EndsInGroupSize(t, open)) return true;
  const size_t colon = t.rfind(':');
  // Some text must stand before the colon, so ": 17" is no heading.
  return colon != std::string_view::npos && !TrimBlank(t.substr(0, colon)).empty() && IsGroupSize(t.substr(colon + 1));
}

// Peels the decoration off a line, then asks for an exact match, so a card whose name merely
// begins with a header word stays a card. "MainBoard: 3 cards" is lowered, loses its size behind
// the colon and matches "mainboard". "SB: 4 Pyroblast" is no header, because more than a size
// follows its colon.
std::optional<ListSection> HeaderOf(std::string_view t) {
  // This string must live to the end of the function, because v is a view into it.
  std::string h = LowerAscii(t);
  std::string_view v = TrimBlank(h);
  if (!v.empty() && v.back() == ':') v = TrimBlank(v.substr(0, v.size() - 1));
  // The size of the group: "Sideboard (15)", "Sideboard (2 cards)", "MainBoard: 3 cards".
  size_t open = 0;
  if (EndsInGroupSize(v, open)) v = TrimBlank(v.substr(0, open));
  if (size_t colon = v.rfind(':'); colon != std::string_view::npos && IsGroupSize(v.substr(colon + 1)))
    v = TrimBlank(v.substr(0, colon));
  // Taking off a bracketed size can bare another colon: "Sideboard: (15)" is "sideboard:" at this
  // point.
  if (!v.empty() && v.back() == ':') v = TrimBlank(v.substr(0, v.size() - 1));
  if (v.size() > 2 && v.front() == '[' && v.back() == ']') v = TrimBlank(v.substr(1, v.size() - 2));  // "[Main]"
  for (const auto& [word, section] : kHeaders)
    if (v == word) return section;
  return std::nullopt;
}

// The count of a line, kept within what the deck file holds; the warning
// names the count as written (its digits), however large.
void Limit(ListLine& line, long count, std::string_view written, DeckList& out) {
  // The number in the warning comes from the text because DigitsValue has already capped count:
  // "x0099999999" is reported as 99999999, without its x and leading zeros. The caller must have
  // set line.lineNumber before, as the warning quotes it.
  if (count > kMaxListCount) {
    std::string digits;
    for (char c : written)
      if (IsDigit(c) && (c != '0' || !digits.empty())) digits.push_back(c);
    out.warnings.push_back("line " + std::to_string(line.lineNumber) + ": count " + digits + " kept as " +
                           std::to_string(kMaxListCount));
    count = kMaxListCount;
  }
  line.count = static_cast<int>(count);
}

// Gives up the whole list: rows gathered so far are not handed on. The error carries no file name,
// since RunConversion puts it in front.
DeckList Bad(std::string why) {
  DeckList out;
  out.ok = false;
  out.error = std::move(why);
  return out;
}

// A text list holds no NUL bytes; a file that does is something else.
bool LooksLikeText(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (l.find('\0') != std::string::npos) return false;
  return true;
}

}  // namespace

// Sorts one line into a kind and, for a card, takes the count and the printing off the name. The
// tests run from the most special form to the plainest, and each return settles the kind. "SB: 4x
// Fire (ABC) 12" loses its prefix, gives the count 4, and is cut at " (" to the name "Fire".
PlainLine ParsePlainLine(std::string_view cp437) {
  PlainLine p;
  std::string_view t = TrimBlank(cp437);
  if (t.empty()) return p;
  if (t.starts_with("#") || t.starts_with("//")) {
    p.kind = LineKind::Comment;
    return p;
  }
  // Must come before the "SB:" prefix test: a line of just "SB:" opens the sideboard, and would
  // otherwise become a card without a name.
  if (std::optional<ListSection> section = HeaderOf(t)) {
    p.kind = LineKind::Header;
    p.header = *section;
    return p;
  }
  if (t.size() >= 3 && LowerAscii(t.substr(0, 3)) == "sb:") {
    p.sbPrefix = true;
    t = TrimBlank(t.substr(3));
  }
  // A count in front: "4 Name", "4x Name", "x4 Name".
  size_t space = t.find_first_of(" \t");
  if (std::optional<long> n = CountWord(t.substr(0, space))) {
    // A line of nothing but a count, such as "4", still becomes a card line, with an empty name,
    // for which ResolveCard finds no card.
    p.counted = true;
    p.count = *n;
    p.countText = std::string(t.substr(0, space));
    t = space == std::string_view::npos ? std::string_view() : TrimBlank(t.substr(space));
    // "4 x Name": the x on its own.
    if (t.size() > 2 && (t[0] == 'x' || t[0] == 'X') && IsBlank(t[1])) t = TrimBlank(t.substr(2));
    // The old form with the printing in front: "4 [LEA] Name".
    if (t.starts_with("[")) {
      // The bracket is dropped together with its content; one that is never closed stays in the
      // name.
      size_t close = t.find(']');
      if (close != std::string_view::npos) t = TrimBlank(t.substr(close + 1));
    }
  } else {
    // Tested just for lines without a leading count or an "SB:" prefix, as those two mark a card.
    // The category flag tells the reader to keep its current section.
    if (!p.sbPrefix && IsCategoryHeading(t)) {
      p.kind = LineKind::Header;
      p.category = true;
      return p;
    }
    // A count behind the name: "Name x4".
    size_t last = t.find_last_of(" \t");
    if (last != std::string_view::npos) {
      std::string_view word = t.substr(last + 1);
      // A count behind the name must carry an x: "Name 4" keeps its number as part of the name,
      // while "Name x4" gives the count 4.
      if (word.size() >= 2 && (word.front() == 'x' || word.front() == 'X' || word.back() == 'x' || word.back() == 'X')) {
        if (std::optional<long> m = CountWord(word)) {
          p.counted = true;
          p.count = *m;
          p.countText = std::string(word);
          t = TrimBlank(t.substr(0, last));
        }
      }
    }
  }
  // The printing and collector number behind the name: "Name (LEA) 161", "Name [LEA]", "Name *F*",
  // "Name|LEA|161".
  size_t cut = std::min({t.find(" ("), t.find(" ["), t.find(" *"), t.find("\t("), t.find('|')});
  // A marker that is absent yields npos, the largest size_t, so the minimum is the earliest one
  // present. The brackets and the star need a blank in front, which leaves those inside a word
  // alone. This runs after the trailing count is taken, so "Fire (ABC) x4" ends as "Fire" with
  // count 4.
  if (cut != std::string_view::npos) t = TrimBlank(t.substr(0, cut));
  p.kind = LineKind::Card;
  p.name = std::string(t);
  return p;
}

// Reads the cards in one pass and settles unmarked sideboards after it, because a header or an
// "SB:" line further down can still show that the blank lines mean nothing.
DeckList ReadPlainList(const std::vector<std::string>& lines) {
  if (!LooksLikeText(lines)) return Bad("the input is not a text list");
  DeckList out;
  ListSection section = ListSection::Main;
  bool sectioned = false;  // a header, a heading or an "SB:" line: blank lines then only space the list
  // Numbers the runs of card lines between blank lines. Without headers, a list with one blank gap
  // ends at 2 and its second run becomes the sideboard; with 1, or with 3 and more, the cards stay
  // in the main deck.
  int block = 0;
  bool inBlock = false;
  // Runs parallel to out.cards, so each push to one needs a push to the other.
  std::vector<int> blockOf;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Utf8TextToCp437(lines[i]);
    const PlainLine p = ParsePlainLine(line);
    switch (p.kind) {
      case LineKind::Blank:
        // Just ends the run; the next card opens a new one, so several blank lines in a row count
        // as one gap. Comment lines do not end a run.
        inBlock = false;
        continue;
      case LineKind::Comment:
        continue;
      case LineKind::Header:
        // A heading such as "Creatures (20)" keeps the current section but still marks the list as
        // sectioned, so that groups parted by blank lines are not taken for a sideboard.
        if (!p.category) section = p.header;
        sectioned = true;
        continue;
      case LineKind::Card:
        break;
    }
    if (section == ListSection::About) continue;  // the client's deck name lines
    if (section == ListSection::Maybeboard) {
      // Kept as a note instead of a row, so these cards add nothing to the deck's counts.
      out.notes.push_back("maybeboard: " + std::string(TrimBlank(line)));
      continue;
    }
    if (!inBlock) {
      ++block;
      inBlock = true;
    }
    ListLine l;
    l.lineNumber = static_cast<int>(i + 1);
    l.text = std::string(TrimBlank(line));
    l.name = p.name;
    l.counted = p.counted;
    // An "SB:" prefix wins over the section the line stands in, and such a line is no companion.
    // Cards under a commander header stay in the main deck.
    l.sideboard = p.sbPrefix || section == ListSection::Sideboard || section == ListSection::Companion;
    l.companion = section == ListSection::Companion && !p.sbPrefix;
    Limit(l, p.count, p.countText, out);
    if (p.sbPrefix) sectioned = true;
    out.cards.push_back(std::move(l));
    blockOf.push_back(block);
  }
  // Two blocks and nothing else to tell the boards apart: the second is the sideboard.
  if (!sectioned && block == 2)
    for (size_t c = 0; c < out.cards.size(); ++c)
      if (blockOf[c] == 2) out.cards[c].sideboard = true;
  return out;
}

namespace {

// One row of fields split at sep (a comma, or the semicolon of the
// spreadsheets of many countries); a field in double quotes may hold the
// separator, and "" inside it is one quote.
std::vector<std::string> SplitCsv(std::string_view row, char sep) {
  // Starts with one empty field, so the result is never empty and callers may read the first field
  // unchecked. The row 4,"Fire, Ice",X gives three fields, the second being Fire, Ice without its
  // quotes.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < row.size(); ++i) {
    char c = row[i];
    if (quoted) {
      // The doubled quote must be tested before the single one, which would otherwise end the
      // quoted part at its first half.
      if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back().push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == sep) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

}  // namespace

DeckList ReadCsvList(const std::vector<std::string>& lines) {
  if (!LooksLikeText(lines)) return Bad("the input is not a text list");
  DeckList out;
  // These places hold for a file without column names, and for a column that the heading row does
  // not name.
  size_t countColumn = 0, nameColumn = 1;
  std::optional<size_t> boardColumn;
  bool first = true;
  char sep = ',';
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Utf8TextToCp437(lines[i]);
    std::string_view t = TrimBlank(line);
    if (t.empty() || t.starts_with("#")) continue;
    if (first) {  // the first row tells the separator
      const auto count = [&](char c) { return std::count(t.begin(), t.end(), c); };
      // "Count;Name;Set" has two semicolons against no comma and is split at semicolons; a tie
      // keeps the comma. The choice then holds for the rows after it.
      if (count(';') > count(',')) sep = ';';
    }
    std::vector<std::string> fields = SplitCsv(t, sep);
    if (first) {
      first = false;
      // A first row that starts with a count, such as "4,Fire", is already a card and goes on
      // below. SplitCsv returns at least one field, so fields[0] exists.
      if (!CountWord(TrimBlank(fields[0]))) {  // the column names
        for (size_t f = 0; f < fields.size(); ++f) {
          std::string h = LowerAscii(TrimBlank(fields[f]));
          if (h == "count" || h == "quantity" || h == "qty") countColumn = f;
          if (h == "name" || h == "card" || h == "card name") nameColumn = f;
          if (h == "board" || h == "section") boardColumn = f;
        }
        continue;
      }
    }
    ListLine l;
    l.lineNumber = static_cast<int>(i + 1);
    l.text = std::string(t);
    l.counted = true;
    // A row too short to reach the board column stays in the main deck.
    if (boardColumn && *boardColumn < fields.size()) {
      const std::string board = LowerAscii(TrimBlank(fields[*boardColumn]));
      l.sideboard = board.starts_with("side") || board == "sb";
      if (board.starts_with("maybe")) {  // cards the player may add: notes, as a list's maybeboard
        out.notes.push_back("maybeboard: " + std::string(t));
        continue;
      }
    }
    std::optional<long> count =
        countColumn < fields.size() ? CountWord(TrimBlank(fields[countColumn])) : std::nullopt;
    // A row without a readable count or name finds no card and is kept as not found.
    if (count && nameColumn < fields.size()) l.name = std::string(TrimBlank(fields[nameColumn]));
    Limit(l, count.value_or(0), count ? TrimBlank(fields[countColumn]) : std::string_view(), out);
    out.cards.push_back(std::move(l));
  }
  return out;
}

namespace {

// The text of an attribute value with the XML entities replaced.
std::string DecodeEntities(std::string_view v) {
  // Works in a single pass, so decoded text is not decoded again: "&amp;lt;" gives "&lt;", not
  // "<". "&#x41;" gives "A".
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '&') {
      out.push_back(v[i]);
      continue;
    }
    size_t semi = v.find(';', i);
    // Without a semicolon the name is empty and matches nothing, so the "&" is copied as it stands
    // and the text behind it follows character by character.
    std::string_view name = semi == std::string_view::npos ? std::string_view() : v.substr(i + 1, semi - i - 1);
    static constexpr std::array<std::pair<std::string_view, char>, 5> kNamed = {
        {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
    bool done = false;
    for (const auto& [entity, c] : kNamed) {
      if (name == entity) {
        out.push_back(c);
        done = true;
      }
    }
    if (!done && name.size() >= 2 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t code = 0;
      // Six digits cannot overflow code in either base. With more, valid is already false; code
      // may then wrap, which is defined for an unsigned type, and is not used.
      bool valid = !digits.empty() && digits.size() <= 6;
      for (char c : digits) {
        // A letter in a decimal reference gives -1, which makes the whole reference invalid.
        int d = IsDigit(c) ? c - '0' : (hex && c >= 'a' && c <= 'f') ? c - 'a' + 10 : (hex && c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) valid = false;
        else code = code * (hex ? 16 : 10) + static_cast<uint32_t>(d);
      }
      // Code 0 is refused, as it would put a NUL into the name, and so are values past the end of
      // Unicode.
      if (valid && code > 0 && code <= 0x10FFFF) {
        AppendUtf8(out, static_cast<char32_t>(code));
        done = true;
      }
    }
    if (done) {
      // Moves to the semicolon; the loop's own step then passes it.
      i = semi;
    } else {
      out.push_back('&');  // not an entity: kept as written
    }
  }
  return out;
}

struct XmlTag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // values decoded, UTF-8
  bool ok = true;
};

// The inside of a tag, between "<" and ">".
XmlTag ParseTag(std::string_view inside) {
  // A closing tag such as "/Deck" starts with a character that ends a name, so its name stays
  // empty and ReadDekList passes over it.
  XmlTag tag;
  size_t i = 0;
  auto isNameEnd = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '='; };
  while (i < inside.size() && !isNameEnd(inside[i])) tag.name.push_back(inside[i++]);
  // Takes one attribute with its quoted value per turn, until the text or a "/" ends the tag. An
  // attribute without "=" or without quotes clears ok, on which the caller rejects the file.
  for (;;) {
    while (i < inside.size() && (inside[i] == ' ' || inside[i] == '\t' || inside[i] == '\n' || inside[i] == '\r')) ++i;
    if (i >= inside.size() || inside[i] == '/') break;
    std::string attribute;
    while (i < inside.size() && !isNameEnd(inside[i])) attribute.push_back(inside[i++]);
    while (i < inside.size() && (inside[i] == ' ' || inside[i] == '\t' || inside[i] == '\n')) ++i;
    if (attribute.empty() || i >= inside.size() || inside[i] != '=') {
      tag.ok = false;
      return tag;
    }
    ++i;
    while (i < inside.size() && (inside[i] == ' ' || inside[i] == '\t' || inside[i] == '\n')) ++i;
    if (i >= inside.size() || (inside[i] != '"' && inside[i] != '\'')) {
      tag.ok = false;
      return tag;
    }
    char quote = inside[i++];
    size_t end = inside.find(quote, i);
    if (end == std::string_view::npos) {
      tag.ok = false;
      return tag;
    }
    // Decoded after the closing quote has been found, so a "&quot;" inside the value does not end
    // it.
    tag.attributes.emplace_back(attribute, DecodeEntities(inside.substr(i, end - i)));
    i = end + 1;
  }
  return tag;
}

// The pointer leads into tag and is good just as long as tag lives. Names are compared with their
// case, the first of two equal ones wins, and null means absent, unlike an empty value.
const std::string* Attribute(const XmlTag& tag, std::string_view name) {
  for (const auto& [n, v] : tag.attributes)
    if (n == name) return &v;
  return nullptr;
}

}  // namespace

// Joins the lines into one text, since a tag may run over several lines, and walks from "<" to
// "<"; text between tags is ignored. One malformed tag or card rejects the whole file.
DeckList ReadDekList(const std::vector<std::string>& lines) {
  std::string all;
  std::vector<size_t> lineStart;
  for (const std::string& l : lines) {
    lineStart.push_back(all.size());
    all += l;
    all += '\n';
  }
  auto lineAt = [&](size_t pos) {
    return static_cast<int>(std::upper_bound(lineStart.begin(), lineStart.end(), pos) - lineStart.begin());
  };
  DeckList out;
  bool sawDeck = false;
  for (size_t pos = all.find('<'); pos != std::string::npos; pos = all.find('<', pos)) {
    std::string_view rest = std::string_view(all).substr(pos);
    std::string_view closing;
    if (rest.starts_with("<!--")) closing = "-->";
    else if (rest.starts_with("<![CDATA[")) closing = "]]>";
    else if (rest.starts_with("<?")) closing = "?>";
    if (!closing.empty()) {
      size_t end = all.find(closing, pos);
      if (end == std::string::npos) return Bad("line " + std::to_string(lineAt(pos)) + ": unclosed markup");
      // Comments, CDATA and processing instructions are passed over whole, so a card inside a
      // comment is not read.
      pos = end + closing.size();
      continue;
    }
    // The end of the tag: the first ">" outside a quoted value.
    size_t end = pos + 1;
    // Holds the quote character that is open, or 0. Without it a ">" inside a quoted value would
    // end the tag too early.
    char quote = 0;
    for (; end < all.size(); ++end) {
      char c = all[end];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (end >= all.size()) return Bad("line " + std::to_string(lineAt(pos)) + ": unclosed tag");
    XmlTag tag = ParseTag(std::string_view(all).substr(pos + 1, end - pos - 1));
    const int lineNumber = lineAt(pos);
    if (!tag.ok) return Bad("line " + std::to_string(lineNumber) + ": a tag that is not well-formed");
    // Notes just that a <Deck> was opened earlier; where it closes is not tracked.
    if (tag.name == "Deck") sawDeck = true;
    if (tag.name == "Cards") {
      if (!sawDeck) return Bad("line " + std::to_string(lineNumber) + ": a card outside <Deck>");
      const std::string* quantity = Attribute(tag, "Quantity");
      const std::string* name = Attribute(tag, "Name");
      const std::string* side = Attribute(tag, "Sideboard");
      // Stricter than the CSV reader, which keeps such a row as not found. The quantity must be
      // bare digits, so "4x" is refused here. An empty Name passes, since it is present.
      if (!quantity || !AllDigits(*quantity) || !name)
        return Bad("line " + std::to_string(lineNumber) + ": a card without a Quantity or a Name");
      ListLine l;
      l.lineNumber = lineNumber;
      l.name = std::string(TrimBlank(Utf8TextToCp437(*name)));
      l.counted = true;
      // A card without the attribute belongs to the main deck.
      l.sideboard = side && LowerAscii(*side) == "true";
      Limit(l, DigitsValue(*quantity), *quantity, out);
      // There may be no line of its own to quote, so the text is built in the form of a plain
      // list: "SB: 4 Fire". It shows the quantity as written, even where Limit lowered the count.
      l.text = (l.sideboard ? "SB: " : "") + *quantity + " " + l.name;
      out.cards.push_back(std::move(l));
    }
    pos = end + 1;
  }
  if (!sawDeck) return Bad("no <Deck> element: not a .dek deck file");
  return out;
}

// The first line with data must be the header, and each later one is a card; lines holding just a
// note are skipped but still counted in the line numbers.
DeckList ReadTekList(const std::vector<std::string>& lines) {
  DeckList out;
  bool header = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view data = SplitDeckLine(lines[i]).data;
    if (data.empty()) continue;
    if (!header) {
      if (!IsDeckHeader(data)) return Bad("the deck file has no CARDVAULT header");
      header = true;
      continue;
    }
    CardLine card = ParseCardLine(data);
    ListLine l;
    l.lineNumber = static_cast<int>(i + 1);
    l.text = TrimSpaces(data);
    l.name = TrimSpaces(card.name);
    // std::stoi throws on text that does not start with a number or does not fit an int, so this
    // relies on ParseCardLine for a usable count. Limit is not applied here.
    l.count = std::stoi(card.count);
    l.counted = true;
    // Set by this reader alone: a deck file's line is the case for which the resolver allows its
    // word match.
    l.abbreviated = true;
    // The sideboard is marked in the card's comment; the match is on capital letters at its very
    // start.
    l.sideboard = card.comment.starts_with("SB");
    out.cards.push_back(std::move(l));
  }
  // Reached by an empty file, or one with nothing but notes.
  if (!header) return Bad("the deck file has no CARDVAULT header");
  return out;
}

DeckList ReadList(DeckFormat format, const std::vector<std::string>& lines) {
  switch (format) {
    case DeckFormat::Tek:
      return ReadTekList(lines);
    case DeckFormat::Csv:
      return ReadCsvList(lines);
    case DeckFormat::Dek:
      return ReadDekList(lines);
    case DeckFormat::Plain:
    case DeckFormat::Arena:
      // Both kinds of text list share one reader, which knows the section headers and drops the
      // printing behind a name.
      break;
  }
  return ReadPlainList(lines);
}

}  // namespace cv
