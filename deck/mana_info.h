#pragma once
// The mana information of the lower panel (Alt+M): where the deck's mana
// comes from, by colour, against the colours of its casting costs and of the
// cards themselves, with the average production, the average casting cost
// and the share of mana cards. The arithmetic is pure (AddManaRow,
// AddManaTotals, ComputeManaFigures); ShowManaInfo reads the records and
// writes the figures over ManaInfoPanel.
//
// A card produces mana when its default comment in the database holds "M":
// the letters and digits after the first "M" name what it makes ("Mrg" red
// and green, "M2" two colourless, "Mx" one of any colour); "/" and "X" are
// passed over, any other character ends the list.
#include <array>
#include <string>
#include <string_view>

#include "common/card_database.h"
#include "deck/card_table.h"
#include "deck/deck_statistics.h"
#include "deck/settings.h"
#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

// Four tables over the colour rows 0..6 (the last one the total).
struct ManaTables {
  std::array<double, kColourRows> Produced{};   // P: mana the cards make
  std::array<double, kColourRows> Costs{};      // C: cost symbols
  std::array<double, kColourRows> ManaCards{};  // M: cards that make mana
  std::array<double, kColourRows> AllCards{};   // A: every card
};

// Counts one deck row of n copies whose record has this default comment.
// The production total (Produced[6]) runs along; the other totals wait for
// AddManaTotals.
void AddManaRow(const Settings& s, ManaTables& m, const DeckRow& row, std::string_view recordComment);
// Adds colour rows 0..5 to the totals of the cost, mana-card and card tables
// (their total entry may already hold cards of the land colour).
void AddManaTotals(ManaTables& m);

struct ManaFigures {
  double AverageProduction = 0;  // Produced / cards, 0 without mana cards
  double AverageCost = 0;        // cost symbols / cards
  double ManaCardShare = 0;      // mana cards / cards x 100
  // Colour rows 0..5 as percentages of their table's total; a table whose
  // total is 0 keeps its raw entries.
  std::array<double, kRowTotal> Produced{};
  std::array<double, kRowTotal> Costs{};
  std::array<double, kRowTotal> Cards{};
};

// The figures of the panel; a divisor of 0 gives 0.
ManaFigures ComputeManaFigures(const ManaTables& m);

// A figure with two decimals ("nan" and "inf" never show: they read 0.00).
std::string ManaFigureText(double value);

// Reads the record of every counted row (its slot number in the status-line
// counter as it goes), then writes the figures into ManaInfoPanel at row 36
// and shows the standing hint.
void ShowManaInfo(Console& c, const StatusSetup& status, const Settings& s, const CardTable& t,
                  CardDatabase& db);

}  // namespace cv
