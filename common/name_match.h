#pragma once
// The word match behind card entry and deck loading: a name matches a typed
// text when every word of the text occurs somewhere in the name ("mast z"
// matches Zombie Master). Both sides are compared folded (FoldName): letter
// case, accents and ligatures do not count, so "ifh bif" matches Ifh-Bíff
// Efreet and "aether" Æther Adept. Words are split at every space, so two
// spaces in a row, or one at either end, give an empty word, which always
// matches. The words may come in any order and may overlap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// Word lengths: a deck file line keeps 28 characters of a word (a card name's
// length), the name typed on the grid keeps 30. Longer words are cut.
constexpr size_t kLookupWordLength = 28;
constexpr size_t kEntryWordLength = 30;

// The text split at every space, each word cut to maxWordLength characters
// as typed and then folded. Every word counts, however many there are.
std::vector<std::string> NameWords(std::string_view typed, size_t maxWordLength);

// Every word occurs in the name; foldedName is already folded.
bool MatchesAllWords(std::string_view foldedName, const std::vector<std::string>& words);

// The whole rule over the name and the typed text (a deck file line's name:
// words of 28 characters).
bool WordMatch(std::string_view name, std::string_view typed);

// A quick pre-test for scanning many names: a sketch records which
// characters and which pairs of neighbouring characters a text holds. A name
// can match the words only when its sketch covers theirs; the sketch never
// rejects a name that matches, as long as both are taken of folded text.
struct NameSketch {
  uint64_t chars = 0;
  uint64_t pairs = 0;
};
NameSketch SketchOf(std::string_view folded);
NameSketch SketchOfWords(const std::vector<std::string>& words);
inline bool MayMatch(const NameSketch& name, const NameSketch& words) {
  return (name.chars & words.chars) == words.chars && (name.pairs & words.pairs) == words.pairs;
}

}  // namespace cv
