/*
 * Tallies the counted deck rows by colour and writes the resulting averages and percentages on the
 * screen. ShowManaInfo passes each row with its record's comment to AddManaRow, which fills one
 * ManaTables. AddManaTotals must then run exactly once before ComputeManaFigures, which divides by
 * the total entries.
 */
#include "deck/mana_info.h"

#include <cmath>
#include <cstdio>

#include "common/card_record.h"
#include "common/text.h"
#include "deck/messages.h"
#include "deck/sorting.h"
#include "screen/text_screen.h"

namespace cv {

namespace {

bool IsLowerAscii(char ch) { return ch >= 'a' && ch <= 'z'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

double Share(double part, double whole) { return whole != 0 ? part / whole * 100 : 0; }

void SumColours(std::array<double, kColourRows>& table) {
  // Adds to the entry instead of setting it, so a second call would count the colours twice.
  for (int j = 0; j < kRowTotal; ++j) table[kRowTotal] += table[j];
}

// A table as percentages of its total, or its raw entries when the total is 0.
std::array<double, kRowTotal> Percentages(const std::array<double, kColourRows>& table) {
  std::array<double, kRowTotal> out{};
  for (int j = 0; j < kRowTotal; ++j) out[j] = table[kRowTotal] != 0 ? Share(table[j], table[kRowTotal]) : table[j];
  return out;
}

}  // namespace

void AddManaRow(const Settings& s, ManaTables& m, const DeckRow& row, std::string_view recordComment) {
  const int n = CopiesOf(row);
  const int k = NameColourRow(s, row.NameColour);

  const std::string_view cost = row.Cost.view();
  for (char symbol : cost) m.Costs[CostColourRow(symbol)] += CostSymbolWeight(s, symbol) * n;
  m.Costs[kRowClear] += TwoDigitCostExtra(cost) * n;

  // A bare "M" still counts as a mana card, though it adds nothing to Produced.
  if (const size_t at = recordComment.find('M'); at != std::string_view::npos) {
    m.ManaCards[k] += n;
    for (size_t i = at + 1; i < recordComment.size(); ++i) {
      const char ch = recordComment[i];
      if (!IsLowerAscii(ch) && !IsDigit(ch) && ch != '/' && ch != 'X') break;
      if (ch == '/' || ch == 'X') continue;
      // Tested before the upper-casing below, which would turn it into "X". Each colour gets n but
      // the total only n once: if a deck's only source is 4 copies of "Mx", every colour shows 4 /
      // 4, or 100%, and the column sums to more than 100.
      if (ch == 'x') {  // one mana of any colour
        for (int j = 0; j < kRowTotal; ++j) m.Produced[j] += n;
        m.Produced[kRowTotal] += n;
        continue;
      }
      const char symbol = UpperAscii(std::string_view(&ch, 1))[0];
      const double amount = CostSymbolWeight(s, symbol) * n;
      m.Produced[CostColourRow(symbol)] += amount;
      m.Produced[kRowTotal] += amount;
    }
  }

  m.AllCards[k] += n;
}

void AddManaTotals(ManaTables& m) {
  SumColours(m.Costs);
  SumColours(m.ManaCards);
  SumColours(m.AllCards);
}

ManaFigures ComputeManaFigures(const ManaTables& m) {
  ManaFigures f;
  const double cards = m.AllCards[kRowTotal];
  if (m.ManaCards[kRowTotal] > 0 && cards != 0) f.AverageProduction = m.Produced[kRowTotal] / cards;
  if (cards != 0) f.AverageCost = m.Costs[kRowTotal] / cards;
  f.ManaCardShare = Share(m.ManaCards[kRowTotal], cards);
  f.Produced = Percentages(m.Produced);
  f.Costs = Percentages(m.Costs);
  f.Cards = Percentages(m.AllCards);
  return f;
}

std::string ManaFigureText(double value) {
  if (!std::isfinite(value)) value = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

void ShowManaInfo(Console& c, const StatusSetup& status, const Settings& s, const CardTable& t,
                  CardDatabase& db) {
  ShowStatus(c, status, "XLoading mana info...");
  ManaTables m;
  const bool taggedOnly = CountsTaggedOnly(t);
  CardRecord record;
  // Starts at 1 because slot 0 holds no card.
  for (int slot = 1; slot <= t.DeckCount; ++slot) {
    const DeckRow& row = t.Rows[slot];
    if (!RowCounts(row, taggedOnly)) continue;
    ShowCounter(c, slot);
    // CardIndex counts from 1 and the records from 0; index 0 means no card and would ask for
    // record -1.
    ReadCardRecord(db, row.CardIndex - 1, record);
    AddManaRow(s, m, row, record.Comment.view());
  }
  AddManaTotals(m);

  const ManaFigures f = ComputeManaFigures(m);
  WriteAt(c, 74, 38, ManaFigureText(f.AverageProduction), 11, 0);
  WriteAt(c, 74, 39, ManaFigureText(f.AverageCost), 11, 0);
  WriteAt(c, 72, 42, ManaFigureText(f.ManaCardShare) + "%", 11, 0);
  for (int j = 0; j < kRowTotal; ++j) {
    const int bg = RowBackground(j);
    const int row = 39 + j;
    // Six characters are just enough for "100.00", so the percent signs line up.
    WriteAt(c, 25, row, PadLeft(ManaFigureText(f.Produced[j]), 6) + "%", bg + 8, bg);
    WriteAt(c, 34, row, PadLeft(ManaFigureText(f.Costs[j]), 6) + "%", bg + 8, bg);
    WriteAt(c, 43, row, PadLeft(ManaFigureText(f.Cards[j]), 6) + "%", bg + 8, bg);
  }
  ShowHint(c, status);
}

}  // namespace cv
