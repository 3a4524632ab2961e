#pragma once
// A format file ("oldschool-cardmarket.fmt"): what a tournament allows.
// Plain text, everything after "//" a comment, one setting a line:
//
//     name: Old School (Cardmarket)
//     sets: LEA; LEB; 2ED          set codes whose printings are legal
//     promos: Arena                cards legal whatever set printed them
//     deck: 60-                    main deck size: "60-", "60-80", "60", "-60"
//     sideboard: 0-15
//     copies: 4                    the most copies of one card (basic lands excepted)
//     restricted: Black Lotus; Time Walk
//     banned: Contract from Below
//     limit 2: Some Card           allowed twice
//
// Names are separated by ";" and compared regardless of letter case and
// accents ("Junun Efreet" names Junún Efreet), as the deck manager reads them;
// a file in UTF-8 is read as well as one in the code page.
// The list settings may be given on several lines, which add up; the others
// only once. A setting that is missing sets no rule.
#include <optional>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace cv {

struct CountRange {
  int min = 0;
  std::optional<int> max;  // none: no upper bound
};

struct FormatRules {
  std::string name;                  // CP437; empty when the file gives none
  std::vector<std::string> sets;     // upper-cased set codes; empty: every printing is legal
  std::vector<std::string> promos;   // folded names legal whatever their printings
  CountRange deck;
  CountRange sideboard;
  std::optional<int> copies;         // none: no copy limit
  std::vector<std::string> restricted, banned;  // folded names (FoldName)
  struct Limit {
    std::string name;  // folded
    int copies;
  };
  std::vector<Limit> limits;
};

// The most copies a limit or the copy rule may allow, and the largest deck or
// sideboard a range may name.
constexpr int kMaxCopyLimit = 99;
constexpr int kMaxDeckSize = 9999;

// Reads a format file. On a bad line, returns false with error naming the line
// ("line 7: ..."); rules then holds what came before it.
bool ReadFormatRules(TextReader& in, FormatRules& rules, std::string& error);

// How many copies of a card (folded name) the rules allow and which rule
// says so: its own limit, the restricted list, or the copy rule (which basic
// lands are free of); none when no rule limits it.
struct CopyRule {
  enum class Kind { Limit, Restricted, Copies };
  int copies;
  Kind kind;
};
std::optional<CopyRule> CopyRuleFor(const FormatRules& rules, const std::string& foldedName, bool basicLand);

bool IsBanned(const FormatRules& rules, const std::string& foldedName);
bool IsRestricted(const FormatRules& rules, const std::string& foldedName);
bool IsLegalPromo(const FormatRules& rules, const std::string& foldedName);
bool IsLegalSet(const FormatRules& rules, std::string_view setCode);

}  // namespace cv
