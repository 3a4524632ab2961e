/*
 * Deals a test hand by expanding the deck's counts into a list with one slot number per copy and
 * picking random positions from it. DrawCards lowers the Count texts in the table itself, so
 * DrawHand copies them first and afterwards either puts them back or marks the deck modified. The
 * random source has to be seeded before the cards are drawn.
 */
#include "deck/draw_hand.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <utility>

#include "deck/deck_statistics.h"
#include "deck/messages.h"
#include "screen/crunched.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {

std::vector<int32_t> BuildLibrary(const CardTable& t) {
  const bool taggedOnly = CountsTaggedOnly(t);
  std::vector<int32_t> library;
  for (int slot = 1; slot <= t.DeckCount; ++slot) {
    const DeckRow& row = t.Rows[slot];
    if (!RowCounts(row, taggedOnly)) continue;
    // A row in slot 5 with Count 3 adds 5, 5, 5; a row whose Count is zero or no number adds
    // nothing.
    library.insert(library.end(), static_cast<size_t>(CopiesOf(row)), slot);
  }
  return library;
}

std::vector<int> ChoosePositions(RandomSource& random, int n, int h) {
  // The first h steps of a shuffle: as fair as drawing again on a repeat,
  // and it never has to wait for the last free position of a small library.
  std::vector<int> positions(static_cast<size_t>(std::max(n, 0)));
  std::iota(positions.begin(), positions.end(), 0);
  h = std::min(h, n);
  for (int k = 0; k < h; ++k) {
    // Positions before k are already settled, so the pick comes from the n - k still open; it may
    // be k itself, and the swap then changes nothing.
    const int pick = k + Random(random, n - k);
    std::swap(positions[static_cast<size_t>(k)], positions[static_cast<size_t>(pick)]);
  }
  positions.resize(static_cast<size_t>(std::max(h, 0)));
  return positions;
}

std::vector<DrawnCard> DrawCards(CardTable& t, RandomSource& random) {
  const std::vector<int32_t> library = BuildLibrary(t);
  const int n = static_cast<int>(library.size());
  int remaining = n;
  std::vector<DrawnCard> drawn;
  for (int position : ChoosePositions(random, n, std::min(n, kHandCards))) {
    DrawnCard card;
    card.Slot = library[static_cast<size_t>(position)];
    DeckRow& row = t.Rows[card.Slot];
    const int copies = CopiesOf(row);
    // Must be worked out before the count and remaining drop: 4 copies among 40 cards give 10.00%,
    // and a second copy drawn next gives 3 / 39, or 7.69%.
    card.Chance = remaining > 0 ? static_cast<double>(copies) / remaining * 100 : 0;
    row.Count = std::to_string(std::max(copies - 1, 0));
    --remaining;
    drawn.push_back(card);
  }
  return drawn;
}

bool DrawHand(Console& c, const StatusSetup& status, const Settings& s, CardTable& t, ViewState& v) {
  // The whole deck's total is tested even when only tagged rows would be drawn, and before any
  // count changes.
  if (TaggedTotal(t, t.DeckCount) > kMaxLibraryCopies || DeckTotal(t, t.DeckCount) > kMaxLibraryCopies) {
    Notice(c, status, kTooManyToDrawNotice);
    return false;
  }
  DrawCrunched(c, DrawHandPanel, kPanelRow);
  SeedRandomFromClock(c);

  std::vector<ShortString<2>> saved(static_cast<size_t>(t.DeckCount) + 1);
  for (int slot = 1; slot <= t.DeckCount; ++slot) saved[static_cast<size_t>(slot)] = t.Rows[slot].Count;

  const std::vector<DrawnCard> drawn = DrawCards(t, c.random);
  for (size_t k = 0; k < drawn.size(); ++k) {
    // The opening hand on the left, the next eight on the right.
    const int col = k < 8 ? 3 : 42;
    // Card k = 8 starts the right column at row 37 again.
    const int row = 37 + static_cast<int>(k % 8);
    const DeckRow& card = t.Rows[drawn[k].Slot];
    const std::string_view name = t.Names[card.CardIndex].view();
    WriteAt(c, col, row, name, card.NameColour, 0);
    char chance[32];
    std::snprintf(chance, sizeof chance, "%.2f%%", drawn[k].Chance);
    WriteAt(c, col + static_cast<int>(name.size()) + 1, row, chance, 15, 0);
  }

  if (s.RemoveOnDraw) {
    v.DeckModified = true;
  } else {
    for (int slot = 1; slot <= t.DeckCount; ++slot) t.Rows[slot].Count = saved[static_cast<size_t>(slot)];
  }
  return true;
}

}  // namespace cv
