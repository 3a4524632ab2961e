/*
 * Turns the lines of a format file into a FormatRules and answers questions about the result.
 * ReadFormatRules strips the comment from each line and passes the rest to a single Reader, which
 * splits it at the colon, checks the value and stores it; the first bad line ends the reading.
 * Card names are folded and set codes upper-cased while reading, so the lookups at the end compare
 * plain strings. Their callers pass names already folded, whereas IsLegalSet upper-cases the code
 * itself.
 */
#include "tools/deckcheck/format_file.h"

#include <algorithm>
#include <map>

#include "common/card_record.h"
#include "common/deck_text.h"
#include "common/name_fold.h"
#include "common/text.h"

namespace cv {
namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A whole number of at most four digits, nothing else.
std::optional<int> SmallNumber(std::string_view s) {
  // The cap of four digits keeps std::stoi within the range of int. A sign or an inner space is
  // refused; "0060" reads as 60.
  if (s.empty() || s.size() > 4) return std::nullopt;
  for (char ch : s)
    if (ch < '0' || ch > '9') return std::nullopt;
  return std::stoi(std::string(s));
}

// "60-", "0-15", "60" (exactly) or "-15" (at most).
std::optional<CountRange> ParseRange(std::string_view s) {
  // The first dash splits the value: "60-" sets min to 60 and leaves max unset, "-15" leaves min
  // at 0 and sets max to 15. In "1-2-3" the upper part is "2-3", which SmallNumber refuses. A
  // value without a dash is not trimmed here; Setting has done that.
  size_t dash = s.find('-');
  CountRange r;
  if (dash == std::string_view::npos) {
    auto n = SmallNumber(s);
    if (!n) return std::nullopt;
    r.min = *n;
    r.max = *n;
    return r;
  }
  std::string low = TrimSpaces(s.substr(0, dash));
  std::string high = TrimSpaces(s.substr(dash + 1));
  if (low.empty() && high.empty()) return std::nullopt;
  if (!low.empty()) {
    auto n = SmallNumber(low);
    if (!n) return std::nullopt;
    r.min = *n;
  }
  if (!high.empty()) {
    auto n = SmallNumber(high);
    if (!n || *n < r.min) return std::nullopt;
    r.max = *n;
  }
  return r;
}

bool Contains(const std::vector<std::string>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

enum class ListKind { Restricted, Banned, Limit, Promo };

const char* ListName(ListKind kind) {
  switch (kind) {
    case ListKind::Restricted: return "restricted";
    case ListKind::Banned: return "banned";
    case ListKind::Limit: return "limited";
    case ListKind::Promo: return "a promo";
  }
  return "";
}

// State carried from line to line: one Reader has to serve the whole file, or repeated settings
// and names would go unnoticed. rules and error are the caller's own objects, so what was stored
// before a failure stays there.
struct Reader {
  FormatRules& rules;
  std::string& error;
  int line = 0;
  std::map<std::string, int> singleSeen;  // setting -> line
  // One map for all the lists: a card may be named once in the whole file, so "banned" after
  // "restricted" fails, and so does a repeat within one list.
  std::map<std::string, std::pair<ListKind, int>> named;  // card -> list, line

  bool Fail(const std::string& text) {
    error = "line " + std::to_string(line) + ": " + text;
    return false;
  }

  // Names separated by ";": each trimmed, empty ones (a ";" at the end) passed over.
  bool Names(std::string_view value, ListKind kind, std::vector<std::string>* into, int limit = 0) {
    size_t start = 0;
    while (start <= value.size()) {
      size_t semi = value.find(';', start);
      // Converted before the length test, so that an accented letter counts as one character and
      // not as its UTF-8 bytes.
      std::string name = Utf8TextToCp437(
          TrimSpaces(value.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start)));
      start = semi == std::string_view::npos ? value.size() + 1 : semi + 1;
      if (name.empty()) continue;
      if (name.size() > CardRecord{}.Name.capacity())
        return Fail(Quoted(name) + " is longer than a card name (28 characters)");
      std::string folded = FoldName(name);
      auto seen = named.find(folded);
      if (seen != named.end())
        return Fail(Quoted(name) + " is already " + ListName(seen->second.first) + " on line " +
                    std::to_string(seen->second.second));
      named[folded] = {kind, line};
      // A limit keeps its number beside the name; into is null for this kind and must not be used.
      if (kind == ListKind::Limit)
        rules.limits.push_back({folded, limit});
      else
        into->push_back(folded);
    }
    return true;
  }

  bool Codes(std::string_view value) {
    size_t start = 0;
    while (start <= value.size()) {
      size_t semi = value.find(';', start);
      std::string code = TrimSpaces(value.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
      start = semi == std::string_view::npos ? value.size() + 1 : semi + 1;
      if (code.empty()) continue;
      bool plain = code.size() <= 8 && std::all_of(code.begin(), code.end(), [](char ch) {
        return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
      });
      if (!plain) return Fail(Quoted(code) + " is no set code (letters and digits, such as \"LEA\")");
      // "lea" and "LEA" become the same code, and unlike a card name a repeated code is passed
      // over without an error.
      code = UpperAscii(code);
      if (!Contains(rules.sets, code)) rules.sets.push_back(code);
    }
    return true;
  }

  bool Once(const std::string& key) {
    auto [it, fresh] = singleSeen.emplace(key, line);
    if (fresh) return true;
    return Fail(Quoted(key + ":") + " is set twice (first on line " + std::to_string(it->second) + ")");
  }

  bool Setting(std::string_view text) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos)
      return Fail(Quoted(TrimSpaces(text)) + " is no setting (write \"setting: value\")");
    const std::string key = LowerAscii(TrimSpaces(text.substr(0, colon)));
    const std::string value = TrimSpaces(text.substr(colon + 1));
    if (key == "name") {
      if (!Once(key)) return false;
      rules.name = Utf8TextToCp437(value);
      return true;
    }
    if (key == "sets") return Codes(value);
    if (key == "promos") return Names(value, ListKind::Promo, &rules.promos);
    if (key == "restricted") return Names(value, ListKind::Restricted, &rules.restricted);
    if (key == "banned") return Names(value, ListKind::Banned, &rules.banned);
    if (key == "deck" || key == "sideboard") {
      if (!Once(key)) return false;
      auto range = ParseRange(value);
      if (!range || (range->max && *range->max > kMaxDeckSize) || range->min > kMaxDeckSize)
        return Fail(Quoted(value) + " is no card count range (such as \"60-\" or \"0-15\")");
      (key == "deck" ? rules.deck : rules.sideboard) = *range;
      return true;
    }
    if (key == "copies") {
      if (!Once(key)) return false;
      auto n = SmallNumber(value);
      if (!n || *n < 1 || *n > kMaxCopyLimit)
        return Fail(Quoted(value) + " is no number of copies (1 to 99)");
      rules.copies = *n;
      return true;
    }
    // The number is part of the key: "limit 2" leaves " 2" after the five letters. A key that
    // starts with "limit" ends here, so "limits:" gets the message about the number and not the
    // one for an unknown setting.
    if (key.rfind("limit", 0) == 0) {
      auto n = SmallNumber(TrimSpaces(std::string_view(key).substr(5)));
      if (!n || *n < 1 || *n > kMaxCopyLimit)
        return Fail(Quoted(TrimSpaces(text.substr(0, colon)) + ":") +
                    " needs the number of copies, 1 to 99 (such as \"limit 2:\")");
      return Names(value, ListKind::Limit, nullptr, *n);
    }
    return Fail("unknown setting " + Quoted(TrimSpaces(text.substr(0, colon)) + ":") +
                " (known: name, sets, promos, deck, sideboard, copies, restricted, banned, limit N)");
  }
};

}  // namespace

bool ReadFormatRules(TextReader& in, FormatRules& rules, std::string& error) {
  Reader reader{rules, error, 0, {}, {}};
  std::string text;
  while (in.ReadLine(text)) {
    // Blank and comment lines count too, so the number in an error is the line's place in the
    // file.
    ++reader.line;
    std::string_view data = StripComment(text);
    if (TrimSpaces(data).empty()) continue;
    if (!reader.Setting(data)) return false;
  }
  return true;
}

// A limit or a restriction is looked up before basicLand, so it binds a basic land as well: with
// "copies: 4" and "limit 10: Island", Island gets 10, while a basic land on neither list gets no
// rule. Bans are not considered here; IsBanned answers for those.
std::optional<CopyRule> CopyRuleFor(const FormatRules& rules, const std::string& foldedName, bool basicLand) {
  for (const FormatRules::Limit& limit : rules.limits)
    if (limit.name == foldedName) return CopyRule{limit.copies, CopyRule::Kind::Limit};
  if (IsRestricted(rules, foldedName)) return CopyRule{1, CopyRule::Kind::Restricted};
  if (basicLand || !rules.copies) return std::nullopt;
  return CopyRule{*rules.copies, CopyRule::Kind::Copies};
}

bool IsBanned(const FormatRules& rules, const std::string& foldedName) { return Contains(rules.banned, foldedName); }
bool IsRestricted(const FormatRules& rules, const std::string& foldedName) {
  return Contains(rules.restricted, foldedName);
}
bool IsLegalPromo(const FormatRules& rules, const std::string& foldedName) { return Contains(rules.promos, foldedName); }
// With an empty sets list this is false for every code; the meaning "every printing is legal" is
// for the caller to apply.
bool IsLegalSet(const FormatRules& rules, std::string_view setCode) {
  return Contains(rules.sets, UpperAscii(setCode));
}

}  // namespace cv
