#pragma once
// The two text lists the database tools read: "card.lst" in the card list
// grammar and "price.lst" in the merge tool's comma format (the name, then
// seven value columns, the first being the price used). CP437, CR LF.
#include <string>
#include <vector>

#include "tools/cardimport/card_mapping.h"

namespace cv {

// The whole card list for these entries.
std::string CardListText(const std::vector<ListEntry>& entries);
// One entry of the card list, lines ending in CR LF.
void AppendCardEntry(std::string& out, const ListEntry& entry);
// The price list: one line for every entry that has a price.
std::string PriceListText(const std::vector<ListEntry>& entries);

}  // namespace cv
