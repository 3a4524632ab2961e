#pragma once
// The card names of the database and the lookup of a deck line's name.
#include <string>
#include <string_view>
#include <vector>

#include "common/name_index.h"
#include "platform/mapped_file.h"

namespace cv {

// The database file stays mapped while the names are in use: the printings
// are views into its records, the names into one text copied out of them.
struct CardNames {
  MappedFile file;
  std::string text;                      // the names, one after another
  std::vector<std::string_view> names;   // database order
  std::vector<std::string_view> rarity;  // the printings-and-rarity field of each
  NameIndex index;                       // the names prepared for the lookups
};

// Maps the database file and prepares its names; a failure raises IoError.
void ReadCardNames(const std::string& path, CardNames& cards);

// The card a deck line's name stands for, as the deck manager loads a deck
// without FAST LOAD: the card of exactly that name (any case, accents
// folded), else the first card in database order whose name holds every
// word; -1 for none.
int LookupCardName(const CardNames& cards, std::string_view written);

// The first card of exactly this database name; -1 for none.
int CardOfName(const CardNames& cards, std::string_view name);

}  // namespace cv
