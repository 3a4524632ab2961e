#pragma once
// A generated card pool shaped like the real one, for the name benchmarks:
// made-up names whose lengths and word counts follow those of the real card
// names (most of 8 to 18 characters in two words, a few up to the 28 that the
// database keeps), a few with an accented letter, an apostrophe or a hyphen,
// in database order (shorter names first, as dbbuild writes them).
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "common/deck_line.h"

namespace cv::bench {

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Below(uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }

 private:
  uint32_t state_;
};

// Card names of the classic sets by length (3 to 28 characters): how many of
// 1486 distinct names have each length.
constexpr std::array<int, 26> kLengthWeights = {3,   11,  30,  34,  60, 72, 84, 112, 117, 151, 153, 143, 137,
                                                100, 91,  60,  37,  34, 21, 11, 3,   4,   5,   4,   3,   6};
// ... and by words: 1 to 5.
constexpr std::array<int, 5> kWordWeights = {305, 939, 175, 52, 15};

inline int Weighted(Random& random, const int* weights, size_t n) {
  int total = 0;
  for (size_t i = 0; i < n; ++i) total += weights[i];
  int pick = static_cast<int>(random.Below(static_cast<uint32_t>(total)));
  for (size_t i = 0; i < n; ++i) {
    if (pick < weights[i]) return static_cast<int>(i);
    pick -= weights[i];
  }
  return static_cast<int>(n - 1);
}

inline std::string Syllable(Random& random) {
  static const char* kOnsets[] = {"b", "br", "c", "ch", "d", "dr", "f", "g", "gr", "h", "k", "l", "m",
                                  "n", "p", "r", "s", "sh", "st", "t", "th", "tr", "v", "w", "z"};
  static const char* kVowels[] = {"a", "e", "i", "o", "u", "ae", "ou", "y"};
  static const char* kCodas[] = {"", "", "", "n", "r", "l", "s", "th", "ck", "m"};
  return std::string(kOnsets[random.Below(25)]) + kVowels[random.Below(8)] + kCodas[random.Below(10)];
}

// count unique names, shortest first.
inline std::vector<std::string> GeneratedNames(int count, uint32_t seed = 20270104) {
  Random random(seed);
  std::set<std::string> taken;
  std::vector<std::string> names;
  static const char* kLinks[] = {"of", "the", "of the", "and"};
  while (static_cast<int>(names.size()) < count) {
    const size_t length = 3 + static_cast<size_t>(Weighted(random, kLengthWeights.data(), kLengthWeights.size()));
    const int words = 1 + Weighted(random, kWordWeights.data(), kWordWeights.size());
    const size_t wordLength = std::max<size_t>(2, length / static_cast<size_t>(words));
    std::string name;
    for (int w = 0; w < words && name.size() < length; ++w) {
      if (w > 0) name += w == 1 && words > 2 && random.Below(3) == 0 ? std::string(" ") + kLinks[random.Below(4)] + " " : " ";
      std::string word;
      while (word.size() < wordLength) word += Syllable(random);
      word[0] = static_cast<char>(word[0] - 'a' + 'A');
      name += word;
    }
    name.resize(std::min(name.size(), length));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const uint32_t mark = random.Below(100);
    if (mark == 0) name[name.size() / 2] = '\xa3';                               // ú
    else if (mark == 1 && name[0] == 'A') name.replace(0, 2, "\x92");             // Æ
    else if (mark < 5 && name.find(' ') != std::string::npos) name[name.find(' ')] = '-';
    else if (mark < 8 && name.size() > 4) name.insert(name.size() - 2, "'");
    if (name.size() < 3 || name.size() > 28 || !taken.insert(name).second) continue;
    names.push_back(name);
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  return names;
}

inline void WriteGeneratedDatabase(const std::string& path, const std::vector<std::string>& names) {
  CardDatabase out;
  CreateCardDatabase(out, path, WriteMode::Create);
  Random random(7);
  static const char* kRarities[] = {"gC", "gU", "gR", "lU", "lR", "gC"};
  for (const std::string& name : names) {
    CardRecord r;
    r.Name = name;
    r.NameColour = static_cast<uint8_t>(9 + random.Below(7));
    r.CardType = "Summon";
    r.Cost = "2G";
    r.Comment = "F";
    r.Rarity = kRarities[random.Below(6)];
    r.Value = "$0.50";
    for (uint32_t line = 0, lines = 1 + random.Below(16); line < lines; ++line)
      r.TextLines[line] = "Some rules text of a made-up card, as long as a real line is.";
    AppendCardRecord(out, r);
  }
  CloseCardDatabase(out);
}

// An abbreviation as a player types one: a piece of three or four letters of
// up to two of the name's words, in lower case, the last word first.
inline std::string Abbreviation(const std::string& name, Random& random) {
  std::vector<std::string> words;
  for (size_t at = 0; at <= name.size();) {
    size_t space = std::min(name.find(' ', at), name.size());
    if (space > at) words.push_back(name.substr(at, space - at));
    at = space + 1;
  }
  std::string out;
  for (size_t w = words.size(); w-- > 0 && words.size() - w <= 2;) {
    const std::string& word = words[w];
    const size_t piece = std::min<size_t>(word.size(), 3 + random.Below(2));
    const size_t from = random.Below(static_cast<uint32_t>(word.size() - piece + 1));
    if (!out.empty()) out += ' ';
    for (char c : word.substr(from, piece)) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// A deck file of rows naming the cards at evenly spread places of the pool.
inline std::string DeckFileOf(const std::vector<std::string>& names, int rows, bool abbreviated, uint32_t seed) {
  Random random(seed);
  std::string text = "CARDVAULT\r\n";
  for (int i = 0; i < rows; ++i) {
    const std::string& name = names[static_cast<size_t>(i) * names.size() / static_cast<size_t>(rows)];
    const std::string count = std::to_string(1 + random.Below(4));
    const char* comment = i % 10 == 9 ? "SB" : "";
    text += FormatCardLine(abbreviated ? Abbreviation(name, random) : name, count, comment, false) + "\r\n";
  }
  return text;
}

}  // namespace cv::bench
