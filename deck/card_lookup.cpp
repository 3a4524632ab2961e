#include "deck/card_lookup.h"

#include <string>

#include "common/name_match.h"
#include "common/text.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

// Only the database's own cards have names to find.
int32_t SearchableCards(const CardTable& t) {
  return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(t.DatabaseSize), t.Index.Upper.size()));
}

void Fill(CardDatabase& db, const Settings& s, int32_t k, DeckRow& row) {
  CardRecord record;
  ReadCardRecord(db, k - 1, record);
  FillRowFromRecord(row, record, k, s);
}

}  // namespace

bool LookupCard(const CardTable& t, CardDatabase& db, const Settings& s, std::string_view name,
                DeckRow& row) {
  if (name.empty()) return false;
  int k = 0;
  if (s.FastLoad) {
    k = FindExactName(t.Index, UpperAscii(name));
  } else {
    k = FindMatchingName(t.Index, NameWords(name, kLookupWordLength), 1);
  }
  if (k < 1 || k > SearchableCards(t)) return false;
  Fill(db, s, k, row);
  return true;
}

bool EnterCard(Console& c, const StatusSetup& status, const CardTable& t, CardDatabase& db,
               const Settings& s, std::string_view input, DeckRow& target) {
  ShowStatus(c, status, kSearchingNotice);
  const std::string typed = UpperAscii(TrimSpaces(input));
  if (typed.empty() || typed == UpperAscii(kNewCardName)) return false;
  const std::vector<std::string> words = NameWords(typed, kEntryWordLength);
  const int32_t last = SearchableCards(t);
  CardRecord record;
  for (int k = FindMatchingName(t.Index, words, 1); k >= 1 && k <= last;
       k = FindMatchingName(t.Index, words, k + 1)) {
    ReadCardRecord(db, k - 1, record);
    FlashBorder(c);
    uint8_t answer = kAnswerYes;
    if (s.PromptOnNewCard) {
      std::string question = "?Find: \"" + record.Name.str() + "\", accept?";
      answer = ShowStatus(c, status, question, record.NameColour, kAccept);
    }
    if (answer == kAnswerYes) {
      FillRowFromRecord(target, record, k, s);
      return true;
    }
    if (answer == kAnswerAbort) return false;
  }
  return false;
}

}  // namespace cv
