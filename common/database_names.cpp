/*
 * Finds a record's field by offset in the mapped bytes and returns a view, so the mapping must
 * outlive the result and r must be below MappedCardCount.
 */
#include "common/database_names.h"

#include <algorithm>

#include "common/card_record.h"

namespace cv {
namespace {

// A short string field of record r: its length byte, then its text.
template <size_t N>
std::string_view FieldOf(const MappedFile& file, size_t r, size_t offset) {
  const char* field = file.data() + r * kCardRecordSize + offset;
  // A length byte above N is cut to N, so the view never reaches the next field.
  const size_t length = std::min<size_t>(static_cast<unsigned char>(field[0]), N);
  return std::string_view(field + 1, length);
}

}  // namespace

size_t MappedCardCount(const MappedFile& file) { return file.size() / kCardRecordSize; }

std::string_view MappedCardName(const MappedFile& file, size_t r) {
  return FieldOf<decltype(CardRecord::Name)::capacity()>(file, r, offsetof(CardRecord, Name));
}

std::string_view MappedCardPrintings(const MappedFile& file, size_t r) {
  return FieldOf<decltype(CardRecord::Rarity)::capacity()>(file, r, offsetof(CardRecord, Rarity));
}

}  // namespace cv
