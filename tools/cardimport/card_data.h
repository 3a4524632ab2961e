#pragma once
// What the importer keeps of the public card data: one record per card name
// with the chosen printings, and the prices by currency. Text is UTF-8 here,
// as the files give it; the list writers turn it into CP437.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace cv {

// The currencies a price may come in; the list takes one of them.
enum class Currency { Usd, Eur, Tix };
constexpr int kCurrencies = 3;

// A price per currency; a negative value means none.
using PriceSet = std::array<double, kCurrencies>;
constexpr PriceSet kNoPrices = {-1.0, -1.0, -1.0};

// One face of a card (a split or two-faced card has several).
struct CardFace {
  std::string name, manaCost, typeLine, text, flavor;
  uint8_t colors = 0;  // colour bits, see kColourW ...
};

constexpr uint8_t kColourW = 1, kColourU = 2, kColourB = 4, kColourR = 8, kColourG = 16;

// One printing of a card as a file gives it, before it is chosen.
struct CardObject {
  std::string name, manaCost, typeLine, originalType, text, flavor;
  std::string rarity;   // "common", "uncommon", "rare", "mythic", "special", "bonus", or empty
  std::string setCode;  // upper case
  std::string setType;  // "core", "expansion", "token", ... (may be empty)
  std::string layout;
  std::string lang = "en";  // "en" or the file's language word, lower case
  std::string uuid;         // the key of its prices (MTGJSON), or its Scryfall id
  std::string number;       // the collector number within its set
  std::vector<std::string> keywords;
  std::vector<CardFace> faces;
  uint8_t colors = 0;
  bool colorsGiven = false;
  bool digital = false, oversized = false, paper = true;
  PriceSet prices = kNoPrices;  // non-foil prices the card object carries
};

// One chosen printing of a card.
struct Printing {
  int setRank = 0;     // position of its set in the order of the classic sets
  char letter = 0;     // printing letter, 0 for a set the legend has no letter for
  char rarity = 'C';   // rarity code
  std::string uuid;
  PriceSet prices = kNoPrices;
  std::string setCode;  // upper case
  std::string number;   // collector number, may be empty
};

// A card with its chosen printings; the text comes from its earliest printing.
struct ImportedCard {
  CardObject card;
  int textRank = 0;  // setRank of the printing the text came from
  std::vector<Printing> printings;
};

// Why objects were left out, for the summary.
struct SkipCounts {
  std::map<std::string, long> byReason;
  void Add(const std::string& reason, long n = 1) { byReason[reason] += n; }
};

// Everything read from the files of one run.
struct ImportState {
  std::vector<ImportedCard> cards;
  std::unordered_map<std::string, size_t> byName;  // card name -> index into cards
  std::unordered_map<std::string, PriceSet> pricesByUuid;
  SkipCounts skipped;
  long objectsRead = 0;
  std::set<std::string> setsSeen;  // the chosen set codes some file holds
};

}  // namespace cv
