#pragma once
// The card table and the deck rows, kept in memory for the whole run.
//
// Both tables have entries 0..4000. The CardNameTable holds the name of
// every database card (entry k is card k, entry 0 is "NEW CARD..."). The
// RowTable refers to one DeckRow per slot: slot 0 is the NewCardRow, slots
// 1..DeckCount are the deck in display order, the slots up to CardCount are
// spare rows. Sorting and deleting exchange the references in two slots;
// rows are never moved in memory.
//
// Invariants: every slot and entry 0..CardCount refers to an allocated row
// and name; 0 <= DeckCount <= CardCount <= 4000; a deck row's CardIndex lies
// in 1..DatabaseSize. Each deck row that duplicates a card is paid for with
// one AddTableEntry, which keeps DeckCount <= CardCount.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/card_database.h"
#include "common/card_record.h"
#include "common/name_index.h"
#include "common/short_string.h"
#include "deck/settings.h"
#include "platform/console.h"

namespace cv {

// The tables hold at most this many cards (database cards and added entries).
constexpr int kMaxCards = 4000;
constexpr int kTableEntries = kMaxCards + 1;

constexpr const char* kNewCardName = "NEW CARD...";

// Shown when the database holds more cards than the tables.
constexpr const char* kTooManyCardsNotice = "&Too many cards in \"cardvlt.cvx\", only 4000 are used...";
// For the callers of AddTableEntry to show when it refuses (the table is full).
constexpr const char* kTableFullNotice = "&Card table full, max 4000 cards, card not added...";
constexpr const char* kNoMemoryNotice = "&Not enough memory, terminating program...";

struct DeckRow {
  int16_t CardIndex = 0;     // card number; 0 for the NewCardRow and cleared rows
  uint8_t NameColour = 0;    // attribute of the name in the grid
  ShortString<10> Comment;   // the record's default comment or the user's own
  ShortString<2> Count;      // copies as text, "0".."99"
  ShortString<8> CardType;
  uint8_t TypeColour = 0;    // TypeColourOf(CardType), set when the row is filled
  ShortString<7> Cost;
  ShortString<10> Rarity;
  ShortString<6> Value;
  bool Tagged = false;
};

// Entry k holds the name of card k in a block of its own.
struct CardNameTable {
  std::array<std::unique_ptr<ShortString<28>>, kTableEntries> Entries;
  const ShortString<28>& operator[](int k) const { return *Entries[static_cast<size_t>(k)]; }
};

// Slot s refers to a row of its own; Swap exchanges two references.
struct RowTable {
  std::array<std::unique_ptr<DeckRow>, kTableEntries> Slots;
  DeckRow& operator[](int s) { return *Slots[static_cast<size_t>(s)]; }
  const DeckRow& operator[](int s) const { return *Slots[static_cast<size_t>(s)]; }
  void Swap(int a, int b) { Slots[static_cast<size_t>(a)].swap(Slots[static_cast<size_t>(b)]); }
};

struct CardTable {
  CardNameTable Names;
  RowTable Rows;
  int16_t CardCount = 0;     // used entries 1..CardCount of both tables
  int16_t DatabaseSize = 0;  // database cards read at start-up; never changes after
  int16_t DeckCount = 0;     // deck rows, slots 1..DeckCount
  NameIndex Index;           // the database names prepared for the lookups (LoadCardNames)

  DeckRow& NewCardRow() { return Rows[0]; }
  const DeckRow& NewCardRow() const { return Rows[0]; }
  // The name of the card in slot s.
  const ShortString<28>& NameOfSlot(int s) const { return Names[Rows[s].CardIndex]; }
};

// A Count as a number: a whole number, text that is not one counts as 0.
int CountNumber(const ShortString<2>& count);

// Opens the database at path for reading (it stays open until shutdown) and
// reads every card's name into the table, showing the running number in the
// status-line counter. A database of more than 4000 cards gives its first
// 4000 and the notice kTooManyCardsNotice. False when memory for a name ran
// out (as AllocateDeckRows). Builds the table's name index.
bool LoadCardNames(CardTable& t, CardDatabase& db, const std::string& path, Console& c);

// Allocates a row for every slot 0..CardCount (not initialised). When memory
// runs out it shows kNoMemoryNotice, waits 2000 ms, keeps CardCount at the
// last slot that got a row, clears the screen and returns false: the caller
// then ends the program.
bool AllocateDeckRows(CardTable& t, Console& c);

// Empties slots 1..CardCount; slot 0 is left alone.
void ClearDeckRows(CardTable& t);

// The NewCardRow at start-up: no card, count "0", the configured colour of
// line 56, every other field empty.
void InitNewCardRow(CardTable& t, const Settings& s);

// Copies the database fields of card k's record into the row; Count is left
// to the caller, Tagged is cleared.
void FillRowFromRecord(DeckRow& row, const CardRecord& record, int16_t k, const Settings& s);

// Appends one empty name and one cleared row at the end of both tables.
// False when the tables are full (4000 cards): nothing changes, and the
// caller refuses the card with kTableFullNotice.
bool AddTableEntry(CardTable& t);

// Copies in slots 1..n (positive counts only), afresh on every call.
uint32_t DeckTotal(const CardTable& t, int n);
// The same over the tagged slots among 1..n.
uint32_t TaggedTotal(const CardTable& t, int n);

// The first deck slot 1..n other than skip whose card has exactly this name
// (case-sensitive); 0 when there is none. skip 0 excludes nothing.
int FindInDeck(const CardTable& t, int n, std::string_view name, int skip);

// Release at shutdown: the names 1..CardCount (and entry 0), the rows 0..CardCount.
void FreeCardNames(CardTable& t);
void FreeDeckRows(CardTable& t);

}  // namespace cv
