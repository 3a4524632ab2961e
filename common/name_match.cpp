/*
 * Tests whether a name holds all typed words, in a slow exact form and a fast approximate one.
 * NameWords folds the words and MatchesAllWords looks for each as a substring. The sketches
 * squeeze the same texts into two 64-bit masks, so a scan can drop most misfits without a
 * substring search.
 */
#include "common/name_match.h"

#include "common/name_fold.h"

namespace cv {

std::vector<std::string> NameWords(std::string_view typed, size_t maxWordLength) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    size_t space = typed.find(' ', start);
    std::string_view word = typed.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    words.push_back(FoldName(word.substr(0, maxWordLength)));
    if (space == std::string_view::npos) break;
    // After a trailing space start equals typed.size(), which substr accepts, giving a last empty
    // word.
    start = space + 1;
  }
  return words;
}

bool MatchesAllWords(std::string_view foldedName, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (foldedName.find(w) == std::string_view::npos) return false;
  return true;
}

bool WordMatch(std::string_view name, std::string_view typed) {
  return MatchesAllWords(FoldName(name), NameWords(typed, kLookupWordLength));
}

namespace {
// Characters 64 codes apart share a bit. Such a clash can only let a wrong name through to
// MatchesAllWords, never reject a right one.
uint64_t CharBit(unsigned char ch) { return uint64_t{1} << (ch & 63); }
uint64_t PairBit(unsigned char a, unsigned char b) { return uint64_t{1} << ((a * 31u + b) & 63); }
}  // namespace

NameSketch SketchOf(std::string_view folded) {
  NameSketch s;
  for (size_t i = 0; i < folded.size(); ++i) {
    s.chars |= CharBit(static_cast<unsigned char>(folded[i]));
    if (i + 1 < folded.size())
      s.pairs |= PairBit(static_cast<unsigned char>(folded[i]), static_cast<unsigned char>(folded[i + 1]));
  }
  return s;
}

// Each word is sketched alone: joining them would demand a pair across the word boundary, such as
// t and z for "mast z".
NameSketch SketchOfWords(const std::vector<std::string>& words) {
  NameSketch all;
  for (const std::string& w : words) {
    NameSketch s = SketchOf(w);
    all.chars |= s.chars;
    all.pairs |= s.pairs;
  }
  return all;
}

}  // namespace cv
