/*
 * Loads the card names, allocates the deck rows and answers questions about the deck.
 * LoadCardNames must run first, since it sets the CardCount from which AllocateDeckRows takes its
 * number of slots; clearing or initialising rows needs those slots filled. A row holds no name:
 * its CardIndex leads into Names, which is how the searches by name reach it. Names and rows are
 * allocated with nothrow new, so a failure there is reported as false.
 */
#include "deck/card_table.h"

#include <algorithm>
#include <new>
#include <vector>

#include "common/text.h"
#include "screen/status_line.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr int kNoticeMs = 2000;
constexpr int kLoadBlockRecords = 256;

// No card, every field empty or 0.
void ClearRow(DeckRow& r) { r = DeckRow{}; }

void Notice(Console& c, const char* text) {
  ShowStatus(c, StatusSetup{}, text);
  Delay(c, kNoticeMs);
}

// Without memory for the tables the program cannot go on.
void OutOfMemory(Console& c) {
  Notice(c, kNoMemoryNotice);
  ClearScreen(c, 0, ' ');
}

// Prepares the name index of the database cards 1..DatabaseSize.
void IndexCardNames(CardTable& t) {
  std::vector<std::string_view> names;
  names.reserve(static_cast<size_t>(t.DatabaseSize));
  // Starts at 1 so that the "NEW CARD..." entry stays out of the index; names[k - 1] is then card
  // k, as BuildNameIndex expects.
  for (int k = 1; k <= t.DatabaseSize; ++k) names.push_back(t.Names[k].view());
  BuildNameIndex(t.Index, names);
}

}  // namespace

int CountNumber(const ShortString<2>& count) {
  // ParseDecimal refuses spaces, so a count such as " 5" gives 0.
  std::optional<long> n = ParseDecimal(count.view());
  return n ? static_cast<int>(*n) : 0;
}

bool LoadCardNames(CardTable& t, CardDatabase& db, const std::string& path, Console& c) {
  OpenCardDatabase(db, path, false);
  const int records = RecordCount(db);
  const int cards = std::min(records, kMaxCards);
  t.CardCount = 0;
  t.DatabaseSize = 0;
  t.Names.Entries.clear();
  t.Names.Entries.resize(static_cast<size_t>(cards) + 1);
  // The records are read in blocks: one read for many cards.
  std::vector<CardRecord> block(static_cast<size_t>(std::clamp(cards, 1, kLoadBlockRecords)));
  // 600 cards are read as blocks of 256, 256 and 88. Records count from 0 and cards from 1, hence
  // the + 1 in k.
  for (int first = 0; first < cards; first += kLoadBlockRecords) {
    const int n = std::min(kLoadBlockRecords, cards - first);
    ReadCardRecords(db, first, n, block.data());
    for (int i = 0; i < n; ++i) {
      const int k = first + i + 1;
      ShowCounter(c, k);
      auto& entry = t.Names.Entries[static_cast<size_t>(k)];
      entry.reset(new (std::nothrow) ShortString<28>(block[static_cast<size_t>(i)].Name));
      if (!entry) {
        OutOfMemory(c);
        return false;
      }
      // Follows each stored name, so after a failed allocation it still counts only the names
      // present.
      t.CardCount = k;
    }
  }
  // Must be set before IndexCardNames, which takes its range from it.
  t.DatabaseSize = t.CardCount;
  t.Names.Entries[0].reset(new (std::nothrow) ShortString<28>(kNewCardName));
  if (!t.Names.Entries[0]) {
    OutOfMemory(c);
    return false;
  }
  IndexCardNames(t);
  if (records > kMaxCards) Notice(c, kTooManyCardsNotice);
  return true;
}

bool AllocateDeckRows(CardTable& t, Console& c) {
  t.Rows.Slots.resize(static_cast<size_t>(t.CardCount) + 1);
  for (int s = 0; s <= t.CardCount; ++s) {
    auto& slot = t.Rows.Slots[static_cast<size_t>(s)];
    slot.reset(new (std::nothrow) DeckRow);
    if (!slot) {
      OutOfMemory(c);
      // Slot s got no row: a failure at slot 10 leaves CardCount at 9.
      t.CardCount = std::max(s - 1, 0);
      return false;
    }
  }
  return true;
}

void ClearDeckRows(CardTable& t) {
  for (int s = 1; s <= t.CardCount; ++s) ClearRow(t.Rows[s]);
}

void InitNewCardRow(CardTable& t, const Settings& s) {
  DeckRow& r = t.NewCardRow();
  ClearRow(r);
  r.Count = "0";
  r.NameColour = s.NewCardColour;
}

void FillRowFromRecord(DeckRow& row, const CardRecord& record, int32_t k, const Settings& s) {
  row.Comment = record.Comment.view();
  row.Cost = record.Cost.view();
  row.Value = record.Value.view();
  row.Rarity = record.Rarity.view();
  row.NameColour = record.NameColour;
  row.TypeColour = TypeColourOf(s, record.CardType.view());
  // Worked out from the settings passed in and stored, so drawing a row needs no lookup by type.
  row.CardIndex = k;
  row.CardType = record.CardType.view();
  row.Tagged = false;
}

bool AddTableEntry(CardTable& t) {
  if (t.CardCount >= kMaxRows) return false;
  const auto k = static_cast<size_t>(t.CardCount + 1);
  // Obtained before the table is touched, so a refusal here leaves Slots and CardCount unchanged.
  std::unique_ptr<DeckRow> row(new (std::nothrow) DeckRow());
  if (!row) return false;  // no memory: refused like a full table
  // Growing the vector moves only the pointers; references to existing rows stay valid.
  if (t.Rows.Slots.size() <= k) t.Rows.Slots.resize(k + 1);
  ClearRow(*row);
  t.Rows.Slots[k] = std::move(row);
  t.CardCount = static_cast<int32_t>(k);
  return true;
}

namespace {

// The positive counts of slots 1..n, of the tagged ones only when asked.
uint32_t CopiesIn(const CardTable& t, int n, bool taggedOnly) {
  uint32_t total = 0;
  for (int s = 1; s <= n; ++s) {
    if (taggedOnly && !t.Rows[s].Tagged) continue;
    int copies = CountNumber(t.Rows[s].Count);
    // Two characters can hold "-1", which would wrap to a huge number in the unsigned total.
    if (copies > 0) total += static_cast<uint32_t>(copies);
  }
  return total;
}

}  // namespace

uint32_t DeckTotal(const CardTable& t, int n) { return CopiesIn(t, n, false); }
uint32_t TaggedTotal(const CardTable& t, int n) { return CopiesIn(t, n, true); }

int FindInDeck(const CardTable& t, int n, std::string_view name, int skip) {
  for (int s = 1; s <= n; ++s) {
    // Compares names, not card numbers, so different cards of the same name count as equal. A
    // cleared row has CardIndex 0 and would read as "NEW CARD...", so n should stay within the
    // deck.
    if (s != skip && t.NameOfSlot(s).view() == name) return s;
  }
  return 0;
}

std::unordered_map<std::string_view, int> FirstSlotOfEachName(const CardTable& t) {
  // The keys survive a swap of rows, but the slot numbers do not: build the map afresh after
  // sorting or deleting. The keys must not be used after FreeCardNames.
  std::unordered_map<std::string_view, int> first;
  for (int slot = 1; slot <= t.DeckCount; ++slot) first.emplace(t.NameOfSlot(slot).view(), slot);  // the first stays
  return first;
}

void FreeCardNames(CardTable& t) {
  // The vector keeps its length with null entries, so NameOfSlot must not be called afterwards.
  // The name index owns its strings and is unaffected.
  for (auto& e : t.Names.Entries) e.reset();
}

void FreeDeckRows(CardTable& t) {
  for (auto& s : t.Rows.Slots) s.reset();
}

}  // namespace cv
