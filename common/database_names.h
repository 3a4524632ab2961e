#pragma once
// The names of a card database read straight from its mapped file: a tool
// that only matches names reads these few bytes of each 1308-byte record and
// leaves the rest (the rules text) in the page cache.
#include <cstddef>
#include <string_view>

#include "platform/mapped_file.h"

namespace cv {

// The cards of the mapped database file; a partial record at the end is no card.
size_t MappedCardCount(const MappedFile& file);
// The name and the printings-and-rarity field of record r, as views into the file.
std::string_view MappedCardName(const MappedFile& file, size_t r);
std::string_view MappedCardPrintings(const MappedFile& file, size_t r);

}  // namespace cv
