#pragma once
// What a deck needs that a collection lacks: a collection is a deck file
// whose counts are the copies the player owns. Each card the deck holds more
// copies of (main deck and sideboard together) than the collection does is
// short by the difference, worth the database value of a copy.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/card_database.h"
#include "common/full_names.h"
#include "tools/deckcheck/deck_rules.h"

namespace cv {

struct NeededCard {
  std::string card;  // the database name
  int copies = 0;    // copies short
  long cents = 0;    // the value of one copy
};

struct ShoppingList {
  std::vector<NeededCard> cards;  // in the deck's order
  int copies = 0;
  long cents = 0;  // the value of them all
};

// The value a database Value text stands for, in cents: "$12.50" is 1250;
// anything that is not a plain amount is 0.
long ValueCents(std::string_view value);
// Cents as the database writes an amount: "$1250.00".
std::string CentsText(long cents);

// Card name -> the Value text of the database, for every record (in one read).
std::map<std::string, std::string> ReadCardValues(CardDatabase& db);

// The cards of deck that collection lacks; rows that matched no card are left out.
ShoppingList NeededCards(const std::vector<DeckEntry>& deck, const std::vector<DeckEntry>& collection,
                         const std::map<std::string, std::string>& values);

// The lines that tell it (CP437): one per card, named in full (from full,
// where the database shortened a name), then the total.
std::vector<std::string> ShoppingListLines(const ShoppingList& list, const std::string& collectionName,
                                           const FullNames& full = {});

// The shopping list as a deck file, for the deck manager: two notes that say
// what it is, the header, then a row per card with the copies short.
std::vector<std::string> ShoppingListDeckFile(const ShoppingList& list, const std::string& deckName,
                                              const std::string& collectionName);

}  // namespace cv
