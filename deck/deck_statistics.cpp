#include "deck/deck_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/text.h"
#include "deck/sorting.h"
#include "screen/crunched.h"
#include "screen/text_screen.h"

namespace cv {

int TypeColumn(const Settings& s, uint8_t typeColour) {
  if (typeColour == s.TypeColourEnchantment) return kColEnchantment;
  if (typeColour == s.TypeColourInstant) return kColInstant;
  if (typeColour == s.TypeColourInterrupt) return kColInterrupt;
  if (typeColour == s.TypeColourSorcery) return kColSorcery;
  if (typeColour == s.TypeColourSummon) return kColSummon;
  if (typeColour == s.TypeColourLand) return kColLand;
  if (typeColour == s.TypeColourArtifact1 || typeColour == s.TypeColourArtifact2) return kColArtifact;
  return kColEnchantment;
}

int NameColourRow(const Settings& s, uint8_t nameColour) {
  if (nameColour == s.NameColourBlue) return kRowBlue;
  if (nameColour == s.NameColourGreen) return kRowGreen;
  if (nameColour == s.NameColourWhite) return kRowWhite;
  if (nameColour == s.NameColourRed) return kRowRed;
  if (nameColour == s.NameColourBlack) return kRowBlack;
  // Land-coloured cards go straight to the TOTAL row, which AddTotals therefore adds to and does
  // not overwrite.
  if (nameColour == s.NameColourLand) return kRowTotal;
  if (nameColour == s.NameColourColourless1 || nameColour == s.NameColourColourless2) return kRowClear;
  return kRowWhite;
}

int CostColourRow(char symbol) {
  if ((symbol >= '0' && symbol <= '9') || symbol == 'X') return kRowClear;
  switch (symbol) {
    case 'B': return kRowBlack;
    case 'G': return kRowGreen;
    case 'R': return kRowRed;
    case 'U': return kRowBlue;
    default: return kRowWhite;
  }
}

int CostSymbolWeight(const Settings& s, char symbol) {
  if (symbol >= '0' && symbol <= '9') return symbol - '0';
  if (symbol == 'X') return s.XValue;
  return 1;
}

int RowBackground(int row) {
  switch (row) {
    case kRowWhite: return 7;
    case kRowBlue: return 1;
    case kRowRed: return 4;
    case kRowGreen: return 2;
    case kRowClear: return 6;
    default: return 0;  // black, and every other row
  }
}

uint8_t TypeCellAttr(int column, int row) {
  if (row == kRowTotal) return 0x0B;  // light cyan on black
  const int bg = RowBackground(row);
  // In the red row bg is 4, so a type column gets 4 * 16 + 12 = 76 and the total column 4 * 16 +
  // 11 = 75.
  const int fg = column == kColTotal ? 11 : bg + 8;
  return static_cast<uint8_t>(bg * 16 + fg);
}

int CopiesOf(const DeckRow& row) { return std::max(0, CountNumber(row.Count)); }

// A tagged row with count 0 does not switch the statistics to tagged rows.
bool CountsTaggedOnly(const CardTable& t) { return TaggedTotal(t, t.DeckCount) > 0; }

double ValueAmount(std::string_view value) {
  // Digits with at most one decimal point and an optional sign; nothing
  // else reads as a number (so no "inf", "nan", exponents or spaces).
  const std::string text = RemoveChar(value, '$');
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return 0;
    }
  }
  // "$12.50" gives 12.5; a lone point or sign passes the scan but holds no digit, so it gives 0.
  return digits ? std::strtod(text.c_str(), nullptr) : 0;
}

namespace {

// Row totals, then the TOTAL row of every column, then the grand total.
void AddTotals(TypeTable& cells) {
  for (int j = 0; j < kRowTotal; ++j) {
    double sum = 0;
    for (int i = 0; i < kColTotal; ++i) sum += cells[i][j];
    cells[kColTotal][j] = sum;
  }
  // This loop includes the total column, which sums the row totals computed above, so the first
  // loop has to run before it.
  for (int i = 0; i < kTypeColumns; ++i) {
    double sum = 0;
    for (int j = 0; j < kRowTotal; ++j) sum += cells[i][j];
    cells[i][kRowTotal] += sum;  // cards of the land colour were counted here directly
  }
  // The grand total adds the LAND column's total to the coloured cards:
  // lands are drawn in the land colour, so this brings in the cards of the
  // land colour, which no colour row holds.
  cells[kColTotal][kRowTotal] += cells[kColLand][kRowTotal];
}

}  // namespace

TypeTable ComputeTypeTable(const Settings& s, const CardTable& t, char mode) {
  TypeTable cells{};
  const bool taggedOnly = CountsTaggedOnly(t);
  const bool byCost = mode != '$' && s.StatsByCost;
  for (int slot = 1; slot <= t.DeckCount; ++slot) {
    const DeckRow& row = t.Rows[slot];
    if (!RowCounts(row, taggedOnly)) continue;
    const int n = CopiesOf(row);
    const int column = TypeColumn(s, row.TypeColour);
    if (mode == '$') {
      cells[column][NameColourRow(s, row.NameColour)] += n * ValueAmount(row.Value.view());
    } else if (!byCost) {
      cells[column][NameColourRow(s, row.NameColour)] += n;
    } else if (column != kColLand) {
      const std::string_view cost = row.Cost.view();
      // Two copies costing "3RR" add 3 * 2 = 6 to the clear row and 2 + 2 = 4 to the red row.
      for (char symbol : cost) cells[column][CostColourRow(symbol)] += CostSymbolWeight(s, symbol) * n;
      cells[column][kRowClear] += TwoDigitCostExtra(cost) * n;
    }
  }
  AddTotals(cells);
  if (mode == '%') {
    const double grand = cells[kColTotal][kRowTotal];
    // Without this test a deck with nothing counted would divide by 0. With a grand total of 40, a
    // cell of 10 becomes 25.
    if (grand > 0)
      for (auto& column : cells)
        for (double& cell : column) cell = cell / grand * 100;
  }
  return cells;
}

std::string TypeCellText(double value, char mode) {
  if (!std::isfinite(value)) value = 0;
  char text[64];
  // Amounts whose whole part does not fit the seven cells show in thousands
  // ("12345k"), so that a cut never leaves a wrong figure; below that a
  // money cell loses only decimals.
  constexpr double kDollarsInCell = 1e6, kWholeInCell = 1e7;
  if (mode == '%')
    std::snprintf(text, sizeof text, "%.2f%%", value);
  else if (mode == '$' && value >= kDollarsInCell)
    return PadLeft("$" + CompactNumber(static_cast<uint64_t>(value), 6), 7);
  else if (mode == '$')
    std::snprintf(text, sizeof text, "$%.2f", value);
  else if (std::round(value) >= kWholeInCell)
    return PadLeft(CompactNumber(static_cast<uint64_t>(std::round(value)), 7), 7);
  else
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
  return PadLeft(text, 7).substr(0, 7);
}

void ShowTypeTable(Console& c, const Settings& s, const CardTable& t, char mode) {
  if (mode != '$') WriteAt(c, 3, kPanelRow, s.StatsByCost ? "COST" : "NUMB", 11, 0);
  const TypeTable cells = ComputeTypeTable(s, t, mode);
  for (int i = 0; i < kTypeColumns; ++i) {
    for (int j = 0; j < kColourRows; ++j) {
      // Colour rows take screen rows 37 to 42; row 43 is skipped and the total stands on 44.
      const int row = j == kRowTotal ? 44 : 37 + j;
      WriteAt(c, 9 * i + 9, row, TypeCellText(cells[i][j], mode), TypeCellAttr(i, j), 0);
    }
  }
}

}  // namespace cv
