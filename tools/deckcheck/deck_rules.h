#pragma once
// The rules of a format over the rows of a deck: every rule the deck breaks,
// each with the deck file lines it concerns.
#include <functional>
#include <string>
#include <vector>

#include "tools/deckcheck/format_file.h"

namespace cv {

// One row of a deck file with a count above 0.
struct DeckEntry {
  std::string card;     // the database name; empty when the line matched no card
  std::string written;  // the name as the line writes it
  int count = 0;
  int line = 0;         // line number in the deck file, from 1
  bool sideboard = false;
};

struct RuleBreak {
  std::vector<int> lines;  // the rows it concerns; empty for the deck as a whole
  std::string text;        // "Black Lotus: 4 copies, restricted to 1"
};

struct DeckVerdict {
  std::vector<RuleBreak> breaks;  // the card rules in the order of their first line, then the sizes
  int mainCards = 0;
  int sideboardCards = 0;
  bool legal() const { return breaks.empty(); }
};

// A basic land: any number of copies is allowed.
bool IsBasicLand(const std::string& card);

// Judges the deck. printedLegal tells whether a card (database name) has a
// printing the rules allow.
DeckVerdict JudgeDeck(const std::vector<DeckEntry>& rows, const FormatRules& rules,
                      const std::function<bool(const std::string& card)>& printedLegal);

// "line 12: Black Lotus: ..." or "lines 3, 20: ..."; the text alone for the deck as a whole.
std::string FormatRuleBreak(const RuleBreak& b);

// The last line: "Legal in NAME: 60 cards, sideboard 15." or "Not legal in NAME: 3 rules broken."
std::string VerdictLine(const DeckVerdict& verdict, const std::string& formatName);

}  // namespace cv
