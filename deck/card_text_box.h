#pragma once
// The card text box of the lower panel (rows 37-44, columns 3-78): eight of
// the up to sixteen rules-text lines of one card, with the small markup of the
// card text drawn in colours. Text inside "{" "}", "[" "]", double quotes and
// backquotes takes the colours of configuration lines 52-55; mana symbols
// between "<" and ">" stand in their own colours between half blocks; every
// other character takes its colour from the text colour map; keywords of the
// colour lists are highlighted on the rules lines before the flavour text.
#include <cstdint>

#include "common/card_database.h"
#include "common/card_record.h"
#include "deck/settings.h"
#include "platform/console.h"

namespace cv {

constexpr int kTextBoxFirstRow = 37;
constexpr int kTextBoxRows = 8;
constexpr int kTextBoxColumn = 3;   // character 1 of a line
constexpr int kTextLineWidth = 76;
constexpr int kLastTextBoxLine = 9;  // the window never starts lower: lines 9-16

// The colour number v of a mana symbol: the symbol is drawn in v + 8 on v.
uint8_t ManaSymbolColour(uint8_t ch);

// The number of leading non-empty text lines of the card (0..16).
int CardTextLength(const CardRecord& record);

// The first shown line for a card of that many lines: 1 when the card fits
// the box, else no lower than the window that ends with the card's last line.
int16_t CorrectedTextBoxLine(int length, int16_t textBoxLine);

// Draws the window of the card's text that starts at textBoxLine, after
// correcting textBoxLine for the card's length. The panel frame is the
// caller's.
void DrawCardText(Console& c, const Settings& s, const CardRecord& record, int16_t& textBoxLine);

// Reads card number k (1..) from the database and draws it as DrawCardText does.
void ShowCardText(Console& c, const Settings& s, CardDatabase& db, int k, int16_t& textBoxLine);

// The box without a card: the eight text lines blank.
void BlankCardText(Console& c);

}  // namespace cv
