#include "deck/sorting.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>


namespace cv {
namespace {

constexpr std::array<std::string_view, 9> kSortLabels = {
    "", "colr", "numb", "type", "cost", "valu", "alph", "cmnt", "rare"};

// Menu position -> key code; position 0 is "nothing highlighted".
constexpr std::array<uint8_t, 9> kCodeOfPosition = {0, 1, 2, 3, 4, 8, 5, 6, 7};

// The comparison text of one row for one key: never longer than a card name.
struct KeyText {
  std::array<char, 32> bytes{};
  size_t length = 0;

  void Append(std::string_view s) {
    // Text beyond the 32 bytes is cut off, so rows that differ only after that compare equal on
    // the key.
    size_t n = std::min(s.size(), bytes.size() - length);
    if (n > 0) std::memcpy(bytes.data() + length, s.data(), n);
    length += n;
  }
  void Append(char ch) {
    if (length < bytes.size()) bytes[length++] = ch;
  }
  std::string_view view() const { return std::string_view(bytes.data(), length); }
};

uint8_t ColourRank(uint8_t colour) {
  // Colours 7, 6 and 14 are moved to the front as 0, 1 and 2; the others keep their number.
  switch (colour) {
    case 7: return 0;
    case 6: return 1;
    case 14: return 2;
    default: return colour;
  }
}

char RarityRecode(char ch) {
  // The new letters make byte order give R, U, C, X, as A, D, G, J.
  switch (ch) {
    case 'C': return 'G';
    case 'U': return 'D';
    case 'R': return 'A';
    case 'X': return 'J';
    default: return ch;
  }
}

void FormKeyText(const CardTable& t, const Settings& s, const DeckRow& row, uint8_t key,
                 KeyText& out) {
  out.length = 0;
  switch (key) {
    case kSortColour:
      out.Append(static_cast<char>(ColourRank(row.NameColour)));
      return;
    case kSortCount:
      // The leading zero makes "7" sort before "10", as "07".
      if (row.Count.size() < 2) out.Append('0');
      out.Append(row.Count.view());
      return;
    case kSortType:
      // Rows in the summon colour share one text, so they tie on this key whatever their type
      // says.
      if (row.TypeColour == s.TypeColourSummon)
        out.Append("Su");
      else
        out.Append(row.CardType.view());
      return;
    case kSortCost:
      out.Append(static_cast<char>(CostWeight(s, row.Cost.view())));
      return;
    case kSortValue: {
      // A five-character value ending in "." gets an "a"; then right-justified in six.
      KeyText value;
      value.Append(row.Value.view());
      if (value.length >= 5 && value.bytes[4] == '.') value.Append('a');
      value.length = std::min<size_t>(value.length, 6);
      // A space sorts below the digits, so "  3.50" comes before " 12.50" as the numbers do.
      // "1234." becomes "1234.a" and already fills the six places.
      for (size_t i = value.length; i < 6; ++i) out.Append(' ');
      out.Append(value.view());
      return;
    }
    case kSortName:
      out.Append(t.Names[row.CardIndex].view());
      return;
    case kSortComment:
      out.Append(row.Comment.view());
      return;
    case kSortRarity:
      for (char ch : row.Rarity.view()) out.Append(RarityRecode(ch));
      return;
    default:
      return;  // no key: every row compares equal
  }
}

// Byte-by-byte comparison of unsigned characters; a prefix comes first.
int CompareTexts(std::string_view a, std::string_view b) {
  return a.compare(b);  // char_traits<char> compares as unsigned char
}

}  // namespace

std::string_view SortLabel(uint8_t key) {
  return key < kSortLabels.size() ? kSortLabels[key] : std::string_view();
}

uint8_t SortCodeOfPosition(int position) {
  return position >= 0 && position <= 8 ? kCodeOfPosition[static_cast<size_t>(position)] : 0;
}

int SortPositionOfCode(uint8_t key) {
  for (int p = 1; p <= 8; ++p)
    if (kCodeOfPosition[static_cast<size_t>(p)] == key) return p;
  return 0;
}

int TwoDigitCostExtra(std::string_view cost) {
  return cost.size() == 2 && cost[0] == '1' && cost[1] >= '0' && cost[1] <= '9' ? 9 : 0;
}

uint8_t CostWeight(const Settings& s, std::string_view cost) {
  if (cost.empty()) return 0;
  // Starting at 1 keeps a cost of "0", weight 1, apart from an empty one, weight 0.
  uint8_t weight = 1;
  for (char ch : cost) {
    if (ch >= '0' && ch <= '9')
      weight = static_cast<uint8_t>(weight + (ch - '0'));
    else if (ch == 'X')
      weight = static_cast<uint8_t>(weight + static_cast<uint8_t>(s.XValue & 0xFF));
    else
      weight = static_cast<uint8_t>(weight + 2);
  }
  // "15" adds up to 1 + 1 + 5 = 7, and the extra 9 makes 16, which is 1 plus fifteen.
  return static_cast<uint8_t>(weight + TwoDigitCostExtra(cost));
}

namespace {

// A row's place in the sort with its key texts formed once (the comparisons
// of a big deck would otherwise form them over and over). A key of none
// forms an empty text, so that every row compares equal by it.
struct SortEntry {
  std::array<KeyText, 3> keys;
  std::string_view name;
  int slot = 0;  // the slot the row stood in before the sort
};

SortEntry EntryOf(const CardTable& t, const Settings& s, const DeckRow& row, int slot,
                  const std::array<uint8_t, 3>& keys) {
  SortEntry e;
  for (size_t i = 0; i < keys.size(); ++i) FormKeyText(t, s, row, keys[i], e.keys[i]);
  e.name = t.Names[row.CardIndex].view();
  e.slot = slot;
  return e;
}

bool EntryBefore(const SortEntry& a, const SortEntry& b) {
  for (size_t i = 0; i < a.keys.size(); ++i) {
    const int order = CompareTexts(a.keys[i].view(), b.keys[i].view());
    if (order != 0) return order < 0;
  }
  return CompareTexts(a.name, b.name) < 0;
}

}  // namespace

bool RowBefore(const CardTable& t, const Settings& s, const DeckRow& a, const DeckRow& b,
               uint8_t key1, uint8_t key2, uint8_t key3) {
  const std::array<uint8_t, 3> keys = {key1, key2, key3};
  return EntryBefore(EntryOf(t, s, a, 0, keys), EntryOf(t, s, b, 0, keys));
}

namespace {

// Hoare partitioning around the middle entry. The smaller part is sorted by
// recursion and the larger one by the loop, so the depth stays below log2
// of the row count whatever the order of the rows.
void SortEntries(std::vector<SortEntry>& e, int first, int last) {
  while (first < last) {
    const SortEntry pivot = e[static_cast<size_t>((first + last) / 2)];
    int i = first;
    int j = last;
    do {
      while (EntryBefore(e[static_cast<size_t>(i)], pivot)) ++i;
      while (EntryBefore(pivot, e[static_cast<size_t>(j)])) --j;
      if (i <= j) {
        std::swap(e[static_cast<size_t>(i)], e[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - first < last - i) {
      if (first < j) SortEntries(e, first, j);
      first = i;
    } else {
      if (i < last) SortEntries(e, i, last);
      last = j;
    }
  }
}

}  // namespace

void SortRows(CardTable& t, const Settings& s, int first, int last, uint8_t key1, uint8_t key2,
              uint8_t key3) {
  if (first >= last) return;
  // The quicksort runs on the entries, step for step as on the slots, and
  // the slots then take the order the entries ended in.
  const std::array<uint8_t, 3> keys = {key1, key2, key3};
  std::vector<SortEntry> entries;
  entries.reserve(static_cast<size_t>(last - first + 1));
  for (int slot = first; slot <= last; ++slot) entries.push_back(EntryOf(t, s, t.Rows[slot], slot, keys));
  SortEntries(entries, 0, last - first);
  std::vector<std::unique_ptr<DeckRow>> sorted(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    sorted[i] = std::move(t.Rows.Slots[static_cast<size_t>(entries[i].slot)]);
  for (size_t i = 0; i < sorted.size(); ++i) t.Rows.Slots[static_cast<size_t>(first) + i] = std::move(sorted[i]);
}

void SortDeck(CardTable& t, const Settings& s) {
  if (t.DeckCount < 2) return;
  SortRows(t, s, 1, t.DeckCount, s.SortKeys[0], s.SortKeys[1], s.SortKeys[2]);
}

}  // namespace cv
