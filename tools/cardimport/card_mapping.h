#pragma once
// The mapping of a card of the public data onto an entry of the card list:
// the name colour of the colour convention, the type in the 8 characters the
// deck manager keeps, the cost in digits, X and W U B R G, the printings and
// rarity field, the default comment in the ability letters, and the rules
// text wrapped into at most 16 lines of 76 characters. All text is CP437.
#include <string>
#include <string_view>
#include <vector>

#include "tools/cardimport/card_data.h"

namespace cv {

// Name colours of the colour convention (the numbers of cardvlt.cfg).
constexpr int kWhiteColour = 15, kBlueColour = 9, kBlackColour = 8, kRedColour = 12,
              kGreenColour = 10, kArtifactColour = 7, kLandColour = 6, kGoldColour = 14;

struct MappingOptions {
  bool summonWord = false;  // creatures typed "Summon" rather than by subtype
  Currency currency = Currency::Usd;
};

struct ListEntry {
  std::string name;        // as written in the card list
  std::string storedName;  // as the database keeps it (for the price list)
  int colour = 0;
  std::string type, cost, rarity, comment;
  std::vector<std::string> lines;  // rules text, each at most 76 characters
  bool textCut = false;            // the rules text did not fit 16 lines
  bool flavourLeftOut = false;     // the flavour text did not fit
  int replacedChars = 0;           // characters CP437 lacks, written as "?"
  double price = -1.0;             // lowest non-foil price of the currency, -1 none
  double highestPrice = -1.0;
  PriceSet lowest = kNoPrices;     // lowest price of every currency
  int pricedPrintings = 0;
  int printings = 0;
  std::vector<std::string> sets;   // set codes of the chosen printings, for printings.lst
};

// UTF-8 text as CP437: letters the code page has become their codes, others a
// readable ASCII form (dashes, quotes, letters without their accents); what
// has no such form becomes "?" and is counted in replaced.
std::string TextToCp437(std::string_view utf8, int& replaced);

// "{2}{R}{R}" -> "2RR"; generic and colourless symbols add up into one number;
// hybrid and phyrexian symbols keep their halves: "{W/U}" -> "W/U".
std::string CostText(std::string_view manaCost);
// Mana symbols of rules text as the text box shows them: "{T}: Add {G}." ->
// "<T>: Add <G>."; consecutive symbols share one pair of brackets.
std::string MarkUpSymbols(std::string_view text);

// The type in CP437, a word taken from the data cut to the 8 characters.
std::string TypeText(const CardObject& card, bool summonWord, int& replaced);
int NameColour(const CardObject& card);
std::string RarityText(const std::vector<Printing>& printings);
// The set codes of the printings, each once, in the order the sets came out.
// Only codes of letters and digits are listed: the printings list tells its
// set codes from the name by that form.
std::vector<std::string> SetCodes(const std::vector<Printing>& printings);
std::string DefaultComment(const CardObject& card);

// Paragraphs wrapped at word boundaries into lines of at most width characters.
std::vector<std::string> WrapText(const std::vector<std::string>& paragraphs, size_t width);

ListEntry MapCard(const ImportedCard& card, const MappingOptions& options);

// The threads worth starting for this many cards: one for every 2000 cards,
// at most 8 and at most the processors.
unsigned MappingThreads(size_t cards);
// Every card mapped onto its entry, in the cards' order. The cards do not
// depend on one another, so they are shared out among the threads.
std::vector<ListEntry> MapCards(const std::vector<ImportedCard>& cards, const MappingOptions& options,
                                unsigned threads);

// A price in at most five characters, as the merge tool keeps it: "12.34",
// "123.4", "1234"; empty for none.
std::string PriceText(double price);

}  // namespace cv
