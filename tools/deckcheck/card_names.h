#pragma once
// The card names of the database and the lookup of a deck line's name.
#include <string>
#include <string_view>
#include <vector>

#include "common/card_database.h"

namespace cv {

struct CardNames {
  std::vector<std::string> names;    // database order
  std::vector<std::string> upper;    // the same, upper-cased
  std::vector<std::string> rarity;   // the printings-and-rarity field of each
};

// Every record's name and printings-and-rarity field, in one read.
void ReadCardNames(CardDatabase& db, CardNames& cards);

// The card a deck line's name stands for, as the deck manager loads a deck:
// the first card in database order whose name holds every word; -1 for none.
int LookupCardName(const CardNames& cards, std::string_view written);

}  // namespace cv
