#pragma once
// The card names prepared for searching, built once when the names are
// loaded: each database card's name folded (FoldName: no case, accents or
// ligatures) with its sketch, for the word match, and an exact-name index
// that gives the first card of each folded name. In the deck manager the
// entries added at run time have no name and are never found.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/name_match.h"

namespace cv {

struct NameIndex {
  std::vector<std::string> Folded;       // entry k - 1: card k's name folded
  std::vector<NameSketch> Sketches;      // entry k - 1: its sketch
  std::unordered_map<std::string, int> FirstExact;  // folded name -> first card
};

// Prepares the names of cards 1..names.size() (names[k - 1] is card k).
void BuildNameIndex(NameIndex& index, const std::vector<std::string_view>& names);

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
