#pragma once
// The card names prepared for searching, built once when the names are
// loaded: each database card's name upper-cased with its sketch (for the
// word match), and an exact-name index that gives the first card of each
// upper-cased name (for FAST LOAD and deckconv's exact names). In the deck
// manager the entries added at run time have no name and are never found.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/name_match.h"

namespace cv {

struct NameIndex {
  std::vector<std::string> Upper;        // entry k - 1: card k's name upper-cased
  std::vector<NameSketch> Sketches;      // entry k - 1: its sketch
  std::unordered_map<std::string, int> FirstExact;  // upper-cased name -> first card
};

// Prepares the names of cards 1..names.size() (names[k - 1] is card k).
void BuildNameIndex(NameIndex& index, const std::vector<std::string_view>& names);

// The first card whose upper-cased name equals upper exactly; 0 when none.
int FindExactName(const NameIndex& index, std::string_view upper);

// The first card k >= from whose name holds every word; 0 when none.
int FindMatchingName(const NameIndex& index, const std::vector<std::string>& words, int from);

}  // namespace cv
