/*
 * Loads the database's card names into parallel vectors and finds the card of a deck line by a
 * linear scan, so one index serves names, upper and rarity alike.
 */
#include "tools/deckcheck/card_names.h"

#include "common/name_match.h"
#include "common/text.h"

namespace cv {

void ReadCardNames(CardDatabase& db, CardNames& cards) {
  const int count = RecordCount(db);
  std::vector<CardRecord> records(static_cast<size_t>(count));
  if (count > 0) ReadCardRecords(db, 0, count, records.data());
  for (const CardRecord& r : records) {
    cards.names.push_back(r.Name.str());
    cards.upper.push_back(UpperAscii(r.Name.view()));
    cards.rarity.push_back(r.Rarity.str());
  }
}

int LookupCardName(const CardNames& cards, std::string_view written) {
  // A row without a name matches no card and skips the scan.
  if (written.empty()) return -1;
  const std::vector<std::string> words = NameWords(written, kLookupWordLength);
  for (size_t k = 0; k < cards.upper.size(); ++k)
    if (MatchesAllWords(cards.upper[k], words)) return static_cast<int>(k);
  return -1;
}

}  // namespace cv
