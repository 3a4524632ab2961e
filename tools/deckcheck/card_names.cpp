#include "tools/deckcheck/card_names.h"

#include <algorithm>

#include "common/database_names.h"

namespace cv {

void ReadCardNames(const std::string& path, CardNames& cards) {
  cards.file.Open(path);
  const size_t count = MappedCardCount(cards.file);
  // One pass over the records (each a trip to memory); the index is then
  // built from the names packed together.
  std::vector<size_t> ends;
  ends.reserve(count);
  cards.text.clear();
  cards.rarity.clear();
  cards.rarity.reserve(count);
  for (size_t r = 0; r < count; ++r) {
    cards.text += MappedCardName(cards.file, r);
    ends.push_back(cards.text.size());
    cards.rarity.push_back(MappedCardPrintings(cards.file, r));
  }
  cards.names.clear();
  cards.names.reserve(count);
  for (size_t r = 0, start = 0; r < count; start = ends[r++])
    cards.names.push_back(std::string_view(cards.text).substr(start, ends[r] - start));
  BuildNameIndex(cards.index, cards.names);
}

int LookupCardName(const CardNames& cards, std::string_view written) {
  if (written.empty()) return -1;
  return FindNameOrWords(cards.index, written) - 1;
}

int CardOfName(const CardNames& cards, std::string_view name) {
  const int k = FindExactName(cards.index, name) - 1;
  if (k >= 0 && cards.names[static_cast<size_t>(k)] == name) return k;
  // Another card's name folds alike and comes first: look further.
  auto it = std::find(cards.names.begin(), cards.names.end(), name);
  return it == cards.names.end() ? -1 : static_cast<int>(it - cards.names.begin());
}

}  // namespace cv
