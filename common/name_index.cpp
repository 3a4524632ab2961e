#include "common/name_index.h"

#include <algorithm>
#include <functional>

#include "common/name_fold.h"

namespace cv {
namespace {

// The slot where the folded name is, or the free one where it would go.
size_t SlotOf(const NameIndex& index, std::string_view folded, uint32_t& hash) {
  const size_t full = std::hash<std::string_view>{}(folded);
  hash = static_cast<uint32_t>(full >> 32) | 1u;
  const size_t mask = index.Slots.size() - 1;
  for (size_t at = full & mask;; at = (at + 1) & mask) {
    const NameIndex::Slot& slot = index.Slots[at];
    if (slot.card == 0 || (slot.hash == hash && FoldedName(index, slot.card) == folded)) return at;
  }
}

}  // namespace

void BuildNameIndex(NameIndex& index, const std::vector<std::string_view>& names) {
  index.Folded.clear();
  index.Ends.clear();
  index.Sketches.clear();
  size_t slots = 16;
  while (slots < names.size() + names.size() / 2) slots *= 2;  // at most two thirds full: short probes
  index.Slots.assign(slots, NameIndex::Slot{});
  index.Ends.reserve(names.size());
  index.Sketches.reserve(names.size());
  size_t length = 0;
  for (std::string_view name : names) length += name.size() + 2;
  index.Folded.reserve(length);
  for (std::string_view name : names) {
    const size_t start = index.Folded.size();
    index.Folded += FoldName(name);
    index.Ends.push_back(static_cast<uint32_t>(index.Folded.size()));
    const std::string_view folded = std::string_view(index.Folded).substr(start);
    index.Sketches.push_back(SketchOf(folded));
    uint32_t hash = 0;
    NameIndex::Slot& slot = index.Slots[SlotOf(index, folded, hash)];
    if (slot.card == 0) slot = {IndexedNames(index), hash};  // the first card of a name stays
  }
}

std::string_view FoldedName(const NameIndex& index, int k) {
  const size_t i = static_cast<size_t>(k - 1);
  const size_t start = i == 0 ? 0 : index.Ends[i - 1];
  return std::string_view(index.Folded).substr(start, index.Ends[i] - start);
}

int FindExactName(const NameIndex& index, std::string_view name) {
  if (index.Slots.empty()) return 0;
  uint32_t hash = 0;
  return index.Slots[SlotOf(index, FoldName(name), hash)].card;
}

int FindMatchingName(const NameIndex& index, const std::vector<std::string>& words, int from) {
  const NameSketch wanted = SketchOfWords(words);
  for (int k = from < 1 ? 1 : from; k <= IndexedNames(index); ++k) {
    if (MayMatch(index.Sketches[static_cast<size_t>(k - 1)], wanted) && MatchesAllWords(FoldedName(index, k), words))
      return k;
  }
  return 0;
}

int FindNameOrWords(const NameIndex& index, std::string_view name) {
  std::string_view whole = name;
  whole.remove_prefix(std::min(whole.find_first_not_of(' '), whole.size()));
  whole.remove_suffix(whole.size() - (whole.find_last_not_of(' ') + 1));
  if (!whole.empty())
    if (int k = FindExactName(index, whole)) return k;
  return FindMatchingName(index, NameWords(name, kLookupWordLength), 1);
}

}  // namespace cv
