#pragma once
// The test draw (Alt+D): the deck shuffled in the player's stead, the first
// sixteen cards shown, the opening hand of eight under "YOUR HAND" and the
// next eight under "NEXT 8 CARDS", each with the chance, at that point of the
// drawing, of drawing that very card. When the tagged rows hold copies, only
// they form the library. The option "Enable card removal on a DRAW hand
// function?" keeps the drawn cards out of the deck's counts.
//
// The pure steps (BuildLibrary, ChoosePositions, DrawCards) take the random
// source as a parameter; DrawHand seeds the console's from the clock.
#include <cstdint>
#include <string_view>
#include <vector>

#include "deck/card_table.h"
#include "deck/settings.h"
#include "deck/view_state.h"
#include "platform/console.h"
#include "platform/random.h"
#include "screen/status_line.h"

namespace cv {

// Cards shown, and the most copies a library holds.
constexpr int kHandCards = 16;
constexpr uint32_t kMaxLibraryCopies = 4000;

constexpr std::string_view kTooManyToDrawNotice = "&Too many cards, adjust the # values, max 1 of each...";

// One entry per copy: every counted row's slot as many times as its Count,
// in slot order (the tagged rows when they hold copies, else every row).
std::vector<int32_t> BuildLibrary(const CardTable& t);

// h distinct positions 0..n-1 in drawing order, every order equally likely
// (h is at most n). Takes exactly h random numbers, whatever n is.
std::vector<int> ChoosePositions(RandomSource& random, int n, int h);

struct DrawnCard {
  int Slot = 0;
  double Chance = 0;  // the row's copies not yet drawn / the cards not yet drawn, x 100
};

// Draws up to 16 cards from the library: each drawn card lowers its row's
// Count by one (written back as text). The caller keeps or restores the counts.
std::vector<DrawnCard> DrawCards(CardTable& t, RandomSource& random);

// The whole command: refuses a deck of more than 4000 copies (or tagged
// copies) with kTooManyToDrawNotice and returns false; otherwise draws
// DrawHandPanel at row 36, seeds the random source from the clock, draws and
// writes the cards with their chances, then keeps the lowered counts and
// marks the deck modified when the removal option is on, or restores every
// count.
bool DrawHand(Console& c, const StatusSetup& status, const Settings& s, CardTable& t, ViewState& v);

}  // namespace cv
