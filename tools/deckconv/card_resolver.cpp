#include "tools/deckconv/card_resolver.h"

#include <algorithm>

#include "common/name_key.h"
#include "common/text.h"

namespace cv {
namespace {

// The longest name the database holds; dbbuild stores a longer one without
// its spaces, cut to this length.
constexpr size_t kStoredNameLength = 28;

int Lookup(const std::unordered_map<std::string, int>& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

int ExactOrKeyed(const CardResolver& r, std::string_view name) {
  const std::string upper = UpperAscii(name);
  if (int k = Lookup(r.FirstExact, upper)) return k;
  if (upper.size() > kStoredNameLength) {
    std::string stored = RemoveChar(upper, ' ');
    if (stored.size() > kStoredNameLength) stored.resize(kStoredNameLength);
    if (int k = Lookup(r.FirstExact, stored)) return k;
  }
  std::string key = PriceKey(name);
  return key.empty() ? 0 : Lookup(r.FirstKeyed, key);
}

}  // namespace

void BuildCardResolver(CardResolver& r, std::vector<std::string> names) {
  r.Names = std::move(names);
  r.Upper.clear();
  r.Sketches.clear();
  r.FirstExact.clear();
  r.FirstKeyed.clear();
  r.Upper.reserve(r.Names.size());
  r.Sketches.reserve(r.Names.size());
  r.FirstExact.reserve(r.Names.size());
  r.FirstKeyed.reserve(r.Names.size());
  for (size_t i = 0; i < r.Names.size(); ++i) {
    const int k = static_cast<int>(i + 1);
    r.Upper.push_back(UpperAscii(r.Names[i]));
    r.Sketches.push_back(SketchOf(r.Upper.back()));
    r.FirstExact.emplace(r.Upper.back(), k);  // the first card of a name stays
    std::string key = PriceKey(r.Names[i]);
    if (!key.empty()) r.FirstKeyed.emplace(std::move(key), k);
  }
}

void LoadCardResolver(CardResolver& r, CardDatabase& db) {
  const int count = RecordCount(db);
  std::vector<CardRecord> records(static_cast<size_t>(count));
  if (count > 0) ReadCardRecords(db, 0, count, records.data());
  std::vector<std::string> names;
  names.reserve(records.size());
  for (const CardRecord& record : records) names.push_back(record.Name.str());
  BuildCardResolver(r, std::move(names));
}

int ResolveCard(const CardResolver& r, std::string_view name, bool wordMatch) {
  std::string whole = TrimSpaces(name);
  if (whole.empty()) return 0;
  if (int k = ExactOrKeyed(r, whole)) return k;
  // A split or two-faced card: the faces as the card list joins them
  // ("Fire // Ice" finds "Fire / Ice", since "//" starts a comment there),
  // else the front face: "Fire // Ice", "Fire/Ice" find Fire. Such a name is
  // written in full, so it is no abbreviation for the word match.
  if (size_t slash = whole.find('/'); slash != std::string::npos) {
    std::string front = TrimSpaces(whole.substr(0, slash));
    size_t back = whole.find_first_not_of('/', slash);
    std::string rest = back == std::string::npos ? std::string() : TrimSpaces(whole.substr(back));
    if (!front.empty() && !rest.empty())
      if (int k = ExactOrKeyed(r, front + " / " + rest)) return k;
    return front.empty() ? 0 : ExactOrKeyed(r, front);
  }
  if (!wordMatch) return 0;
  const std::vector<std::string> words = NameWords(whole, kLookupWordLength);
  const NameSketch wanted = SketchOfWords(words);
  for (size_t i = 0; i < r.Upper.size(); ++i)
    if (MayMatch(r.Sketches[i], wanted) && MatchesAllWords(r.Upper[i], words)) return static_cast<int>(i + 1);
  return 0;
}

}  // namespace cv
