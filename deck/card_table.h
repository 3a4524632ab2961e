#pragma once
// The card table and the deck rows, kept in memory for the whole run.
//
// The CardNameTable holds the name of every database card (entry k is card
// k, entry 0 is "NEW CARD..."), entries 0..DatabaseSize. The RowTable refers
// to one DeckRow per slot: slot 0 is the NewCardRow, slots 1..DeckCount are
// the deck in display order, the slots up to CardCount are spare rows. Both
// grow as far as memory allows (up to kMaxCards database cards and kMaxRows
// rows). Sorting and deleting exchange the references in two slots; rows are
// never moved in memory.
//
// Invariants: every entry 0..DatabaseSize refers to an allocated name and
// every slot 0..CardCount to an allocated row; 0 <= DeckCount <= CardCount;
// DatabaseSize <= CardCount; a deck row's CardIndex lies in 1..DatabaseSize.
// Each deck row that duplicates a card is paid for with one AddTableEntry,
// which adds a row (no name), keeping DeckCount <= CardCount.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/card_database.h"
#include "common/card_record.h"
#include "common/name_index.h"
#include "common/short_string.h"
#include "deck/settings.h"
#include "platform/console.h"

namespace cv {

// The card numbers and slot numbers are 32-bit; these bounds keep every
// total of copies (99 a row) well within 32 bits. Up to them the tables
// take what memory allows.
constexpr int kMaxCards = 1000000;  // database cards read
constexpr int kMaxRows = 2000000;   // deck rows: a row for every card and second rows
// The tables of the classic program held this many cards; up to it every
// screen and file is as it always was.
constexpr int kClassicCards = 4000;

constexpr const char* kNewCardName = "NEW CARD...";

// Shown when the database holds more cards than the tables.
constexpr const char* kTooManyCardsNotice = "&Too many cards in \"cardvlt.cvx\", only 1000000 are used...";
// For the callers of AddTableEntry to show when it refuses (the table is full).
constexpr const char* kTableFullNotice = "&Card table full, max 2000000 rows, card not added...";
constexpr const char* kNoMemoryNotice = "&Not enough memory, terminating program...";

struct DeckRow {
  int32_t CardIndex = 0;     // card number; 0 for the NewCardRow and cleared rows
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
  std::vector<std::unique_ptr<ShortString<28>>> Entries;
  const ShortString<28>& operator[](int k) const { return *Entries[static_cast<size_t>(k)]; }
};

// Slot s refers to a row of its own; Swap exchanges two references.
struct RowTable {
  std::vector<std::unique_ptr<DeckRow>> Slots;
  DeckRow& operator[](int s) { return *Slots[static_cast<size_t>(s)]; }
  const DeckRow& operator[](int s) const { return *Slots[static_cast<size_t>(s)]; }
  void Swap(int a, int b) { Slots[static_cast<size_t>(a)].swap(Slots[static_cast<size_t>(b)]); }
};

struct CardTable {
  CardNameTable Names;
  RowTable Rows;
  int32_t CardCount = 0;     // rows 1..CardCount of the row table
  int32_t DatabaseSize = 0;  // database cards read at start-up (names 1..DatabaseSize); never changes after
  int32_t DeckCount = 0;     // deck rows, slots 1..DeckCount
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
// status-line counter. A database of more than kMaxCards cards gives its
// first kMaxCards and the notice kTooManyCardsNotice. False when memory for
// a name ran out (as AllocateDeckRows). Builds the table's name index.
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
void FillRowFromRecord(DeckRow& row, const CardRecord& record, int32_t k, const Settings& s);

// Appends one cleared row at the end of the row table (a second row of a
// card needs no name of its own). False when the table holds kMaxRows rows
// or memory ran out: nothing changes, and the caller refuses the card with
// kTableFullNotice.
bool AddTableEntry(CardTable& t);

// Copies in slots 1..n (positive counts only), afresh on every call.
uint32_t DeckTotal(const CardTable& t, int n);
// The same over the tagged slots among 1..n.
uint32_t TaggedTotal(const CardTable& t, int n);

// The first deck slot 1..n other than skip whose card has exactly this name
// (case-sensitive); 0 when there is none. skip 0 excludes nothing.
int FindInDeck(const CardTable& t, int n, std::string_view name, int skip);

// The first deck slot of every card name among 1..DeckCount, as FindInDeck
// finds it, for the commands that look up many names at once. The names are
// views into the table's entries.
std::unordered_map<std::string_view, int> FirstSlotOfEachName(const CardTable& t);

// Release at shutdown: the names 0..DatabaseSize, the rows 0..CardCount.
void FreeCardNames(CardTable& t);
void FreeDeckRows(CardTable& t);

}  // namespace cv
