#pragma once
// A generated card pool shaped like the real one, for the tests and
// benchmarks of the whole pool: distinct names of 3 to 33 characters (most
// between 8 and 22, a few longer than the 28 the database keeps), 1 to 16
// rules-text lines (most cards a few, some many), a fifth of the cards with a
// flavour line, the five colours, lands, artifacts and gold cards. Card i is
// the same in every run.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace cv::testing {

struct PoolCard {
  std::string name;
  int colour = 15;
  std::string type, cost, rarity, comment;
  std::vector<std::string> text;
};

namespace pool_detail {

struct Lcg {
  uint32_t state;
  uint32_t Next(uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  }
};

// 75 syllables of two letters; three of them spell the card's number, so
// every name is distinct.
inline std::string Syllable(uint32_t i) {
  static const char kConsonants[] = "bcdfghklmnprstv";
  static const char kVowels[] = "aeiou";
  return {kConsonants[i / 5 % 15], kVowels[i % 5]};
}

inline std::string Word(Lcg& r, size_t letters) {
  std::string w;
  while (w.size() < letters) w += Syllable(r.Next(75));
  w.resize(letters);
  w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

inline const char* kWords[] = {"the", "creature", "target", "player", "damage", "each", "turn",
                               "until", "end", "of", "your", "draw", "a", "card", "flying", "and",
                               "put", "counter", "on", "it", "when", "enters", "battlefield", "may",
                               "sacrifice", "return", "hand", "owner's", "graveyard", "gains"};

inline std::string Line(Lcg& r, size_t width) {
  std::string line;
  while (true) {
    std::string word = kWords[r.Next(30)];
    if (r.Next(12) == 0) word = "<" + std::to_string(r.Next(4)) + "G>";
    if (line.size() + word.size() + 1 > width) break;
    line += (line.empty() ? "" : " ") + word;
  }
  line[0] = static_cast<char>(line[0] >= 'a' && line[0] <= 'z' ? line[0] - 'a' + 'A' : line[0]);
  return line + ".";
}

}  // namespace pool_detail

inline PoolCard PoolCardOf(int index) {
  using namespace pool_detail;
  Lcg r{static_cast<uint32_t>(index) * 2654435761u + 12345u};
  PoolCard c;
  // The length: mostly around 14 (at least the 6 letters of the number),
  // now and then longer than 28.
  size_t length = std::max<size_t>(6, 3 + r.Next(8) + r.Next(8) + r.Next(9));
  if (r.Next(25) == 0) length = 26 + r.Next(8);
  const auto n = static_cast<uint32_t>(index);
  std::string key = Syllable(n % 75) + Syllable(n / 75 % 75) + Syllable(n / 5625 % 75);
  key[0] = static_cast<char>(key[0] - 'a' + 'A');
  c.name = key;
  while (c.name.size() + 1 < length) {
    const size_t room = length - c.name.size() - 1;  // letters left behind a space
    size_t letters = room <= 9 ? room : 2 + r.Next(8);
    if (room - letters < 2) letters = room;
    c.name += " " + Word(r, letters);
  }
  static const int kColours[] = {15, 9, 8, 12, 10, 7, 6, 14};
  static const char* kTypes[] = {"Summon", "Instant", "Sorcery", "Enchant", "Artifact", "Land", "Elves", "Wizard"};
  static const char* kCosts[] = {"", "G", "1R", "2UU", "3BB", "XW", "4", "1WU", "10", "2/G"};
  c.colour = kColours[r.Next(8)];
  c.type = c.colour == 6 ? "Land" : kTypes[r.Next(8)];
  c.cost = c.colour == 6 ? "" : kCosts[r.Next(10)];
  static const char* kRarities[] = {"gC", "gU", "gR", "lU", "iC", "nR", "qU2", "gRlU"};
  static const char* kComments[] = {"", "F", "T", "M x", "G", "F T", "S", "B"};
  c.rarity = kRarities[r.Next(8)];
  c.comment = kComments[r.Next(8)];
  // Rules text: two in five cards one or two lines, most others up to six, some up to sixteen.
  const uint32_t kind = r.Next(10);
  size_t lines = kind < 4 ? 1 + r.Next(2) : kind < 8 ? 3 + r.Next(4) : 7 + r.Next(10);
  const bool flavour = r.Next(5) == 0;
  if (flavour && lines == 16) --lines;
  for (size_t i = 0; i < lines; ++i) c.text.push_back(Line(r, 40 + r.Next(37)));
  if (flavour) c.text.push_back("{" + Line(r, 50 + r.Next(20)) + "}");
  return c;
}

// The entry of card.lst for the card (CR LF line ends).
inline std::string CardListEntry(const PoolCard& c) {
  std::string e = "Card: " + c.name + " @" + std::to_string(c.colour) + "\r\n";
  e += "Type: " + c.type + "\r\nCost: " + c.cost + "\r\nRarity: " + c.rarity + "\r\nComment: " + c.comment + "\r\n";
  for (const std::string& line : c.text) e += line + "\r\n";
  return e + "---\r\n";
}

// The name the database keeps: a name longer than 28 characters loses its
// spaces and is cut to 28.
inline std::string StoredPoolName(const std::string& name) {
  if (name.size() <= 28) return name;
  std::string s;
  for (char ch : name)
    if (ch != ' ') s += ch;
  return s.substr(0, 28);
}

// card.lst of cards 0..cards-1.
inline std::string PoolCardList(int cards) {
  std::string list = "// A generated card pool.\r\n";
  for (int i = 0; i < cards; ++i) list += CardListEntry(PoolCardOf(i));
  return list;
}

// price.lst of lines lines, one line per printing: the cards in turn under
// the names the database keeps, every third round as a plural; the first
// line of a card holds its price.
inline std::string PoolPriceList(int cards, int lines) {
  std::string list;
  for (int i = 0; i < lines; ++i) {
    const int k = i % cards;
    std::string name = StoredPoolName(PoolCardOf(k).name);
    if (i / cards % 3 == 1) name += "s";
    const std::string price = std::to_string(k % 97) + "." + std::to_string(10 + k % 90);
    list += name + "," + price + "," + price + ",0.10,0.20,0.30,1,2\r\n";
  }
  return list;
}

}  // namespace cv::testing
