#pragma once
// The readers of the public card data files: Scryfall bulk files (an array of
// card objects), MTGJSON AllPrintings and set files (version 5 and the older
// layout of a bare set object), and MTGJSON price files. The kind of a file
// is told by its content. Unknown fields are passed over; a missing field is
// an empty one.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "tools/cardimport/card_data.h"
#include "tools/cardimport/card_selection.h"

namespace cv {

enum class CardFileKind { Unknown, Scryfall, MtgjsonPrintings, MtgjsonOldSet, MtgjsonPrices };

// The name of a kind, for the summary.
std::string_view CardFileKindName(CardFileKind kind);

// Told now and then how far the reader has come (bytes of the file).
using ReadProgress = std::function<void(size_t offset)>;

struct CardFileInput {
  const char* data = nullptr;  // the file's bytes ...
  size_t size = 0;
  size_t capacity = 0;         // ... readable up to here (at least size + 64)
  std::string name;            // for messages
};

// Reads one file into the state: its card objects through the selection, its
// prices by uuid. False with a message naming the file and the byte offset
// (or the card) when the file is not one of the known kinds or is broken.
bool ReadCardFile(const CardFileInput& input, const Selection& selection, ImportState& state,
                  CardFileKind& kind, std::string& error, const ReadProgress& progress = {});

}  // namespace cv
