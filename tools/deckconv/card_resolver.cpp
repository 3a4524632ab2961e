#include "tools/deckconv/card_resolver.h"

#include <algorithm>

#include "common/card_record.h"
#include "common/database_names.h"
#include "common/name_key.h"
#include "common/text.h"

namespace cv {
namespace {

int ExactOrKeyed(const CardResolver& r, std::string_view name) {
  if (int k = FindExactName(r.Index, name)) return k;
  if (const std::string stored = StoredCardName(name); stored != name)
    if (int k = FindExactName(r.Index, stored)) return k;
  const std::string key = PriceKey(name);
  return key.empty() ? 0 : FindExactName(r.Keyed, key);
}

}  // namespace

void BuildCardResolver(CardResolver& r, std::vector<std::string> names) {
  r.Names = std::move(names);
  BuildNameIndex(r.Index, std::vector<std::string_view>(r.Names.begin(), r.Names.end()));
  std::vector<std::string> keys;
  keys.reserve(r.Names.size());
  for (const std::string& name : r.Names) keys.push_back(PriceKey(name));
  BuildNameIndex(r.Keyed, std::vector<std::string_view>(keys.begin(), keys.end()));
}

void LoadCardResolver(CardResolver& r, const std::string& path) {
  const MappedFile file(path);
  std::vector<std::string> names;
  names.reserve(MappedCardCount(file));
  for (size_t k = 0; k < MappedCardCount(file); ++k) names.emplace_back(MappedCardName(file, k));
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
