/*
 * Tells whether a card was printed in a set the format allows, from either of two sources: the
 * list read by ReadPrintingsList, or the letters of the database's rarity field. PrintingsKey has
 * to be applied both when storing and when looking up, or names would not meet.
 */
#include "tools/deckcheck/printings.h"

#include <algorithm>

#include "common/card_record.h"
#include "common/full_names.h"
#include "common/printing_letters.h"
#include "common/text.h"

namespace cv {

std::string PrintingsKey(std::string_view name) { return UpperAscii(StoredCardName(TrimSpaces(name))); }

size_t ReadPrintingsList(TextReader& in, PrintingsList& list) {
  std::string line;
  size_t cards = 0;
  while (in.ReadLine(line)) {
    std::vector<std::string> fields;
    std::vector<size_t> starts;  // where each field begins in the line
    size_t start = 0;
    while (true) {
      size_t comma = line.find(',', start);
      starts.push_back(start);
      fields.push_back(TrimSpaces(std::string_view(line).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // The codes from the end; the first field is always part of the name,
    // and the name keeps its own commas and spaces.
    size_t first = fields.size();
    while (first > 1 && IsSetCodeField(fields[first - 1])) --first;
    // In "Aa, Bb, LEA" the one code field starts at 7 and the comma before it is at 6, so the name
    // is the first six characters, "Aa, Bb".
    const std::string name =
        first < fields.size() ? TrimSpaces(std::string_view(line).substr(0, starts[first] - 1)) : TrimSpaces(line);
    if (TrimSpaces(name).empty()) continue;
    // Lines with the same key add their sets together, while each still counts as a card.
    std::vector<std::string>& sets = list.sets[PrintingsKey(name)];
    for (size_t i = first; i < fields.size(); ++i)
      if (!fields[i].empty()) sets.push_back(UpperAscii(fields[i]));
    ++cards;
  }
  return cards;
}

bool LegalByLetters(const FormatRules& rules, std::string_view rarity) {
  for (char ch : rarity) {
    const PrintingLetter* letter = FindPrintingLetter(ch);
    // An unknown character is passed over, so a field that is empty or has no known letter is not
    // legal.
    if (letter == nullptr) continue;
    for (std::string_view set : letter->sets)
      if (!set.empty() && IsLegalSet(rules, set)) return true;
  }
  return false;
}

bool LegalBySets(const FormatRules& rules, const std::vector<std::string>& sets) {
  return std::any_of(sets.begin(), sets.end(), [&](const std::string& s) { return IsLegalSet(rules, s); });
}

}  // namespace cv
