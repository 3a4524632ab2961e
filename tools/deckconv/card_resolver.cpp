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
  if (int k = FindExactName(r.Index, name)) return k;
  if (name.size() > kStoredNameLength) {
    std::string stored = RemoveChar(name, ' ');
    if (stored.size() > kStoredNameLength) stored.resize(kStoredNameLength);
    if (int k = FindExactName(r.Index, stored)) return k;
  }
  std::string key = PriceKey(name);
  return key.empty() ? 0 : Lookup(r.FirstKeyed, key);
}

}  // namespace

void BuildCardResolver(CardResolver& r, std::vector<std::string> names) {
  r.Names = std::move(names);
  BuildNameIndex(r.Index, std::vector<std::string_view>(r.Names.begin(), r.Names.end()));
  r.FirstKeyed.clear();
  r.FirstKeyed.reserve(r.Names.size());
  for (size_t i = 0; i < r.Names.size(); ++i) {
    std::string key = PriceKey(r.Names[i]);
    if (!key.empty()) r.FirstKeyed.emplace(std::move(key), static_cast<int>(i + 1));  // the first card stays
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
  return FindMatchingName(r.Index, words, 1);
}

}  // namespace cv
