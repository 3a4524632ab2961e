#pragma once
// The names of the card database, ready for deckconv's lookups. A pasted
// name finds its card by, in turn: the exact name in any letter case, accents
// and ligatures folded ("Aether Adept" is Æther Adept); the space-less name
// cut to 28 characters, as the database stores longer names; the normalised
// key of the price merge; and, where the caller allows it (a deck file's
// line), the deck manager's word match ("mast z"). Split and two-faced cards match
// as the card list joins the faces ("Fire // Ice" finds "Fire / Ice"), else on
// their front face ("Fire // Ice" finds Fire, and never Fireball: a name
// with its faces is written in full and takes no word match). Of several
// cards the first in database order wins.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/card_database.h"
#include "common/name_index.h"

namespace cv {

struct CardResolver {
  std::vector<std::string> Names;  // entry k - 1: card k's name as stored (CP437)
  NameIndex Index;                 // the upper-cased names, their sketches, the exact names
  std::unordered_map<std::string, int> FirstKeyed;  // normalised key -> first card
};

// Prepares the names of cards 1..names.size().
void BuildCardResolver(CardResolver& r, std::vector<std::string> names);
// Reads every name of the database (in one sequential read).
void LoadCardResolver(CardResolver& r, CardDatabase& db);

// The card number for a name, 0 when none fits. wordMatch allows the word
// match as the last resort.
int ResolveCard(const CardResolver& r, std::string_view name, bool wordMatch);

}  // namespace cv
