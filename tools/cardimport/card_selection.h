#pragma once
// Which printings go into the lists: the sets chosen (by default the classic
// pool whose printing letters the legend knows), English paper printings only,
// no tokens, art cards, digital-only or oversized objects.
#include <string>
#include <string_view>
#include <vector>

#include "common/printing_letters.h"
#include "tools/cardimport/card_data.h"

namespace cv {

struct Selection {
  bool allSets = false;
  std::vector<std::string> sets;  // upper-case set codes; empty: the classic pool
};

// The printing letter of a set code: PrintingLetterOfSet.
// The place of a set in the release order of the classic sets; later for the rest.
int SetRank(std::string_view setCode);

// Why a card object is left out, or empty when it is taken.
std::string SkipReason(const CardObject& card, const Selection& selection);

// The rarity code of a printing: C, U, R, P, or X for a basic land.
char RarityCode(const CardObject& card);

// Notes that a file holds the set, when it is one of the chosen sets.
void NoteSetSeen(ImportState& state, const std::string& setCode, const Selection& selection);

// The chosen set codes that no file held, in the order they were given.
std::vector<std::string> UnknownSets(const ImportState& state, const Selection& selection);

// A reversible card (both faces the same card, "Propaganda // Propaganda")
// becomes that one card: its name once, its faces' text its own. True when it
// was one.
bool FoldReversible(CardObject& card);

// Takes one card object: skipped (counted by reason) or added as a printing of
// the card of its name. A printing the state holds already (the same set and
// collector number, or the same uuid: two files overlap) is counted once.
void TakeCardObject(ImportState& state, CardObject&& card, const Selection& selection);

// The prices of each printing from the price files, where the card files had none.
void ApplyPriceFiles(ImportState& state);

}  // namespace cv
