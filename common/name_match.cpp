/*
 * Splits typed text into upper-cased words and tests whether a name holds them all. For scans over
 * many names it also folds texts into 64-bit sketches, so that MayMatch can rule a name out before
 * the substring search.
 */
#include "common/name_match.h"

#include "common/text.h"

namespace cv {

std::vector<std::string> NameWords(std::string_view typed, size_t maxWordLength) {
  const std::string upper = UpperAscii(typed);
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    size_t space = upper.find(' ', start);
    std::string_view word = std::string_view(upper).substr(start, space == std::string::npos ? std::string::npos : space - start);
    words.emplace_back(word.substr(0, maxWordLength));
    if (space == std::string::npos) break;
    // A space at the very end leaves start equal to the size, which substr accepts, so the last
    // word is empty.
    start = space + 1;
  }
  return words;
}

bool MatchesAllWords(std::string_view upperName, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (upperName.find(w) == std::string_view::npos) return false;
  return true;
}

bool WordMatch(std::string_view name, std::string_view typed) {
  return MatchesAllWords(UpperAscii(name), NameWords(typed, kLookupWordLength));
}

namespace {
// Codes 64 apart share a bit, which can only let an extra name through to the full check.
uint64_t CharBit(unsigned char ch) { return uint64_t{1} << (ch & 63); }
// "AB" gives 65 * 31 + 66 = 2081, and 2081 & 63 is bit 33.
uint64_t PairBit(unsigned char a, unsigned char b) { return uint64_t{1} << ((a * 31u + b) & 63); }
}  // namespace

NameSketch SketchOf(std::string_view upper) {
  NameSketch s;
  for (size_t i = 0; i < upper.size(); ++i) {
    s.chars |= CharBit(static_cast<unsigned char>(upper[i]));
    if (i + 1 < upper.size())
      s.pairs |= PairBit(static_cast<unsigned char>(upper[i]), static_cast<unsigned char>(upper[i + 1]));
  }
  return s;
}

NameSketch SketchOfWords(const std::vector<std::string>& words) {
  NameSketch all;
  for (const std::string& w : words) {
    // Each word is sketched alone: a pair across two words would demand neighbours that a matching
    // name need not have.
    NameSketch s = SketchOf(w);
    all.chars |= s.chars;
    all.pairs |= s.pairs;
  }
  return all;
}

}  // namespace cv
