/*
 * Works out which copies a deck needs beyond a collection and what they cost, then lays the result
 * out as lines to print and as a deck file. ReadCardValues supplies the value texts, NeededCards
 * joins them with the two decks, and ShoppingListLines and ShoppingListDeckFile format its result.
 * Money is kept in whole cents until it is printed, which avoids rounding in the sums.
 */
#include "tools/deckcheck/shopping_list.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "common/deck_line.h"
#include "common/text.h"
#include "platform/cp437.h"

namespace cv {

// Digits are collected as one number and scaled to cents at the end: "$12.5" gives 125 with one
// decimal, then 1250; "7" becomes 700. Further decimals are dropped without rounding, so "12.345"
// is 1234. Text with any other character, a minus or a comma included, or without a digit is worth
// 0.
long ValueCents(std::string_view value) {
  const std::string text = TrimSpaces(RemoveChar(value, '$'));
  long cents = 0;
  size_t i = 0, decimals = 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
      if (point && ++decimals > 2) continue;  // past the cents
      if (cents < 1000000000L) cents = cents * 10 + (ch - '0');
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return 0;
    }
  }
  if (!digits) return 0;
  for (size_t d = point ? std::min<size_t>(decimals, 2) : 0; d < 2; ++d) cents *= 10;
  return cents;
}

std::string CentsText(long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "$%ld.%02ld", cents / 100, cents % 100);
  return text;
}

std::map<std::string, std::string> ReadCardValues(CardDatabase& db) {
  const int count = RecordCount(db);
  std::vector<CardRecord> records(static_cast<size_t>(count));
  if (count > 0) ReadCardRecords(db, 0, count, records.data());
  std::map<std::string, std::string> values;
  for (const CardRecord& r : records) values.emplace(r.Name.str(), r.Value.str());  // the first card of a name
  return values;
}

// Main deck and sideboard rows of a card are added up: 4 and 1 wanted with 3 owned leaves 2 short,
// which at $1.50 each adds 300 cents. Rows that matched no card are left out on both sides.
ShoppingList NeededCards(const std::vector<DeckEntry>& deck, const std::vector<DeckEntry>& collection,
                         const std::map<std::string, std::string>& values) {
  std::unordered_map<std::string, int> owned;
  for (const DeckEntry& e : collection)
    if (!e.card.empty()) owned[e.card] += e.count;
  // Keeps the cards in the order the deck first names them, which the unordered map would lose.
  std::vector<std::string> order;
  std::unordered_map<std::string, int> wanted;
  for (const DeckEntry& e : deck) {
    if (e.card.empty()) continue;
    if (wanted.emplace(e.card, 0).second) order.push_back(e.card);
    wanted[e.card] += e.count;
  }
  ShoppingList list;
  for (const std::string& card : order) {
    const int ownedCopies = owned.count(card) ? owned[card] : 0;
    const int short_ = wanted[card] - ownedCopies;
    if (short_ <= 0) continue;
    auto value = values.find(card);
    // A card without a known value stays in the list at 0 cents.
    const long cents = value == values.end() ? 0 : ValueCents(value->second);
    list.cards.push_back({card, short_, cents});
    list.copies += short_;
    list.cents += cents * short_;
  }
  return list;
}

std::vector<std::string> ShoppingListLines(const ShoppingList& list, const std::string& collectionName,
                                           const FullNames& full) {
  if (list.cards.empty()) return {collectionName + " holds every card of the deck."};
  std::vector<std::string> lines = {"Not in " + collectionName + " (copies short, value of one, value):"};
  size_t width = 28;  // the names' column: the widest name, at least the database's 28
  for (const NeededCard& c : list.cards) width = std::max(width, FullName(full, c.card).size());
  for (const NeededCard& c : list.cards) {
    std::string line = PadLeft(std::to_string(c.copies), 4) + " " + PadRight(FullName(full, c.card), width) + " " +
                       PadLeft(CentsText(c.cents), 10) + " " + PadLeft(CentsText(c.cents * c.copies), 10);
    lines.push_back(line);
  }
  lines.push_back("Short: " + std::to_string(list.copies) + (list.copies == 1 ? " card, " : " cards, ") +
                  CentsText(list.cents) + ".");
  return lines;
}

std::vector<std::string> ShoppingListDeckFile(const ShoppingList& list, const std::string& deckName,
                                              const std::string& collectionName) {
  std::vector<std::string> lines = {
      "//" + SafeNoteText("What " + deckName + " needs beyond " + collectionName + ":"),
      "//" + std::to_string(list.copies) + (list.copies == 1 ? " card, " : " cards, ") + CentsText(list.cents),
      std::string(kDeckFileHeader)};
  // A row is written with at most 99 copies; the total in the note above is not cut.
  for (const NeededCard& c : list.cards) lines.push_back(FormatCardLine(c.card, std::to_string(std::min(c.copies, 99)), "", false));
  return lines;
}

}  // namespace cv
