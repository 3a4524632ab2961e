#pragma once
// Where a card was printed: the list "printings.lst" that cardimport writes
// beside "card.lst" (one line per card: the name, then its set codes, the
// fields separated by commas), or, without it, the printing letters of the
// database's printings-and-rarity field.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_file.h"
#include "tools/deckcheck/format_file.h"

namespace cv {

// The file's name as the programs look it up.
constexpr const char* kPrintingsListName = "printings.lst";

// Card name key -> upper-cased set codes.
struct PrintingsList {
  std::unordered_map<std::string, std::vector<std::string>> sets;
};

// The key of a name on either side: the database keeps a name longer than 28
// characters without its spaces and cut to 28; letter case does not count.
std::string PrintingsKey(std::string_view name);

// One line: the set codes are the fields at its end that look like set codes
// (upper-case letters and digits, no spaces), so a name holding a comma stays whole.
// Lines without a name are passed over. Returns the number of cards read.
size_t ReadPrintingsList(TextReader& in, PrintingsList& list);

// The card is printed in a set the rules allow, going by the printing letters
// of its printings-and-rarity field: a letter that stands for several sets is
// legal when any of them is.
bool LegalByLetters(const FormatRules& rules, std::string_view rarity);

// The card is printed in a set the rules allow, going by the list's sets.
bool LegalBySets(const FormatRules& rules, const std::vector<std::string>& sets);

}  // namespace cv
