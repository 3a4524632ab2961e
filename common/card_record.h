#pragma once
// One record of the card database "cardvlt.cvx": 1308 bytes, no header, no
// trailer. Record r starts at byte 1308 * r; card number k is record k - 1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/short_string.h"

namespace cv {

constexpr int kCardTextLines = 16;

struct CardRecord {
  ShortString<28> Name;
  uint8_t NameColour = 0;  // text attribute of the name; encodes the card's colour
  ShortString<10> Comment;
  ShortString<8> CardType;
  ShortString<7> Cost;
  ShortString<10> Rarity;
  ShortString<6> Value;
  std::array<ShortString<76>, kCardTextLines> TextLines;
};

constexpr size_t kCardRecordSize = 1308;

// A card name as the record keeps it: a name longer than the record holds
// without its spaces, cut to fit ("TheTabernacleatPendrellVale").
inline std::string StoredCardName(std::string_view name) {
  constexpr size_t kWidth = decltype(CardRecord::Name)::capacity();
  if (name.size() <= kWidth) return std::string(name);
  std::string packed;
  for (char c : name)
    if (c != ' ' && packed.size() < kWidth) packed.push_back(c);
  return packed;
}

static_assert(sizeof(CardRecord) == kCardRecordSize);
static_assert(offsetof(CardRecord, Name) == 0);
static_assert(offsetof(CardRecord, NameColour) == 29);
static_assert(offsetof(CardRecord, Comment) == 30);
static_assert(offsetof(CardRecord, CardType) == 41);
static_assert(offsetof(CardRecord, Cost) == 50);
static_assert(offsetof(CardRecord, Rarity) == 58);
static_assert(offsetof(CardRecord, Value) == 69);
static_assert(offsetof(CardRecord, TextLines) == 76);

}  // namespace cv
