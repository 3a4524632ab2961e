#include "common/name_index.h"

#include <algorithm>
#include <functional>

#include "common/name_fold.h"

namespace cv {
namespace {

size_t HashOf(std::string_view folded) { return std::hash<std::string_view>{}(folded); }
// The part of the hash kept in the slot (never 0).
uint32_t TagOf(size_t hash) { return static_cast<uint32_t>(hash >> 32) | 1u; }

// The slot where the folded name is, or the free one where it would go.
size_t SlotOf(const NameIndex& index, std::string_view folded, size_t hash) {
  const uint32_t tag = TagOf(hash);
  const size_t mask = index.Slots.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const NameIndex::Slot& slot = index.Slots[at];
    if (slot.card == 0 || (slot.hash == tag && FoldedName(index, slot.card) == folded)) return at;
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
  std::vector<size_t> hashes;
  hashes.reserve(names.size());
  for (std::string_view name : names) {
    const size_t start = index.Folded.size();
    index.Folded += FoldName(name);
    index.Ends.push_back(static_cast<uint32_t>(index.Folded.size()));
    const std::string_view folded = std::string_view(index.Folded).substr(start);
    index.Sketches.push_back(SketchOf(folded));
    hashes.push_back(HashOf(folded));
  }
  // The slots are reached at random: each is asked for a few names ahead.
  constexpr size_t kAhead = 8;
  const size_t mask = index.Slots.size() - 1;
  for (size_t i = 0; i < hashes.size(); ++i) {
    if (i + kAhead < hashes.size()) __builtin_prefetch(&index.Slots[hashes[i + kAhead] & mask]);
    const int k = static_cast<int>(i + 1);
    NameIndex::Slot& slot = index.Slots[SlotOf(index, FoldedName(index, k), hashes[i])];
    if (slot.card == 0) slot = {k, TagOf(hashes[i])};  // the first card of a name stays
  }
}

std::string_view FoldedName(const NameIndex& index, int k) {
  const size_t i = static_cast<size_t>(k - 1);
  const size_t start = i == 0 ? 0 : index.Ends[i - 1];
  return std::string_view(index.Folded).substr(start, index.Ends[i] - start);
}

int FindExactName(const NameIndex& index, std::string_view name) {
  if (index.Slots.empty()) return 0;
  const std::string folded = FoldName(name);
  return index.Slots[SlotOf(index, folded, HashOf(folded))].card;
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
