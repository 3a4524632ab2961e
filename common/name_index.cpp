/*
 * Prepares card names once and then answers exact and word searches from the result. The three
 * containers are filled together, and position i in the vectors stands for card i + 1, which
 * leaves 0 free to mean "not found".
 */
#include "common/name_index.h"

#include "common/text.h"

namespace cv {

void BuildNameIndex(NameIndex& index, const std::vector<std::string_view>& names) {
  index.Upper.clear();
  index.Sketches.clear();
  index.FirstExact.clear();
  index.Upper.reserve(names.size());
  index.Sketches.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    index.Upper.push_back(UpperAscii(names[i]));
    index.Sketches.push_back(SketchOf(index.Upper.back()));
    // emplace leaves an existing key alone, so of two equal names at cards 3 and 7 the index keeps
    // 3.
    index.FirstExact.emplace(index.Upper.back(), static_cast<int>(i + 1));  // the first one stays
  }
}

int FindExactName(const NameIndex& index, std::string_view upper) {
  auto it = index.FirstExact.find(std::string(upper));
  return it == index.FirstExact.end() ? 0 : it->second;
}

int FindMatchingName(const NameIndex& index, const std::vector<std::string>& words, int from) {
  const NameSketch wanted = SketchOfWords(words);
  for (size_t i = from < 1 ? 0 : static_cast<size_t>(from - 1); i < index.Upper.size(); ++i) {
    // The cheap sketch test goes first and spares most substring searches; MatchesAllWords still
    // decides.
    if (MayMatch(index.Sketches[i], wanted) && MatchesAllWords(index.Upper[i], words))
      return static_cast<int>(i + 1);
  }
  return 0;
}

}  // namespace cv
