#pragma once
// The card names prepared for searching, built once when the names are
// loaded: each database card's name folded (FoldName: no case, accents or
// ligatures) with its sketch, for the word match, and an exact-name table
// that gives the first card of each folded name. The folded names are kept
// one after another in one text and the table holds card numbers only, so
// that the whole pool costs a few allocations. In the deck manager the
// entries added at run time have no name and are never found.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/name_match.h"

namespace cv {

struct NameIndex {
  std::string Folded;               // the folded names, one after another
  std::vector<uint32_t> Ends;       // entry k - 1: where card k's folded name ends in Folded
  std::vector<NameSketch> Sketches; // entry k - 1: its sketch
  struct Slot {
    int32_t card = 0;   // 0: free
    uint32_t hash = 0;  // of the card's folded name, compared before the names
  };
  std::vector<Slot> Slots;          // the exact-name table, by hash
};

// Prepares the names of cards 1..names.size() (names[k - 1] is card k).
void BuildNameIndex(NameIndex& index, const std::vector<std::string_view>& names);

// How many cards the index holds.
inline int IndexedNames(const NameIndex& index) { return static_cast<int>(index.Ends.size()); }

// Card k's name folded (1 <= k <= IndexedNames).
std::string_view FoldedName(const NameIndex& index, int k);

// The first card whose name equals name once both are folded (nothing is
// trimmed); 0 when none.
int FindExactName(const NameIndex& index, std::string_view name);

// The first card k >= from whose name holds every word (NameWords); 0 when none.
int FindMatchingName(const NameIndex& index, const std::vector<std::string>& words, int from);

// A deck file line's name as the deck manager reads it without FAST LOAD:
// the card of exactly that name (any case, accents folded, the spaces around
// it left out), else the first card whose name holds every word of the name
// as written; 0 when none. "Kar Bel" finds Kar Bel, not the earlier Belkar.
int FindNameOrWords(const NameIndex& index, std::string_view name);

}  // namespace cv
