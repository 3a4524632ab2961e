/*
 * Folds and sketches every name once, so that a lookup has to fold only the text it is given.
 * Position i of both vectors belongs to card i + 1, which leaves 0 free to mean not found. The
 * word search tests the cheap sketches first and scans a folded name only when its sketch covers
 * the words.
 */
#include "common/name_index.h"

#include "common/name_fold.h"
#include "common/text.h"

namespace cv {

void BuildNameIndex(NameIndex& index, const std::vector<std::string_view>& names) {
  index.Folded.clear();
  index.Sketches.clear();
  index.FirstExact.clear();
  index.Folded.reserve(names.size());
  index.Sketches.reserve(names.size());
  index.FirstExact.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    index.Folded.push_back(FoldName(names[i]));
    index.Sketches.push_back(SketchOf(index.Folded.back()));
    index.FirstExact.emplace(index.Folded.back(), static_cast<int>(i + 1));  // the first one stays
  }
}

int FindExactName(const NameIndex& index, std::string_view name) {
  auto it = index.FirstExact.find(FoldName(name));
  return it == index.FirstExact.end() ? 0 : it->second;
}

int FindMatchingName(const NameIndex& index, const std::vector<std::string>& words, int from) {
  const NameSketch wanted = SketchOfWords(words);
  // Any from below 1 starts at card 1; passing the last hit plus 1 continues the search.
  for (size_t i = from < 1 ? 0 : static_cast<size_t>(from - 1); i < index.Folded.size(); ++i) {
    if (MayMatch(index.Sketches[i], wanted) && MatchesAllWords(index.Folded[i], words))
      return static_cast<int>(i + 1);
  }
  return 0;
}

int FindNameOrWords(const NameIndex& index, std::string_view name) {
  const std::string whole = TrimSpaces(name);
  if (!whole.empty())
    if (int k = FindExactName(index, whole)) return k;
  return FindMatchingName(index, NameWords(name, kLookupWordLength), 1);
}

}  // namespace cv
