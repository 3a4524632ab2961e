/*
 * Builds the card list and the price list as whole strings in memory, leaving the writing to the
 * caller. Both keep the order of the entries they are given, so sorting has to come first.
 */
#include "tools/cardimport/list_writer.h"

namespace cv {

void AppendCardEntry(std::string& out, const ListEntry& e) {
  out += "Card: " + e.name + " @" + std::to_string(e.colour) + "\r\n";
  out += "Type: " + e.type + "\r\n";
  out += "Cost: " + e.cost + "\r\n";
  out += "Rarity: " + e.rarity + "\r\n";
  out += "Comment: " + e.comment + "\r\n";
  for (const std::string& line : e.lines) out += line + "\r\n";
  out += "---\r\n";
}

std::string CardListText(const std::vector<ListEntry>& entries) {
  std::string out;
  out += "// Card list made by cardimport from public card data.\r\n";
  out += "// Name colours: white 15, blue 9, black 8, red 12, green 10, artifact 7, land 6, gold 14.\r\n";
  out += "\r\n";
  for (const ListEntry& e : entries) AppendCardEntry(out, e);
  return out;
}

std::string PriceListText(const std::vector<ListEntry>& entries) {
  std::string out;
  for (const ListEntry& e : entries) {
    // A negative price marks a card without one, while a price of 0 still gets its line.
    if (e.price < 0) continue;
    out += e.storedName;
    out += "," + PriceText(e.price);
    out += "," + PriceText(e.highestPrice);
    // Columns are told apart by position alone, so their order must stay as it is.
    for (int c = 0; c < kCurrencies; ++c) out += "," + PriceText(e.lowest[c]);
    out += "," + std::to_string(e.pricedPrintings);
    out += "," + std::to_string(e.printings);
    out += "\r\n";
  }
  return out;
}

}  // namespace cv
