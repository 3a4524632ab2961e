// Fuzz target: the card data readers on arbitrary bytes, with the mapping and
// the list writers on whatever cards they give.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/cardimport/card_mapping.h"
#include "tools/cardimport/json_readers.h"
#include "tools/cardimport/list_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  bytes.append(64, '\0');  // the padding the readers may read
  cv::ImportState state;
  cv::Selection selection;
  selection.allSets = true;
  cv::CardFileKind kind;
  std::string error;
  if (!cv::ReadCardFile({bytes.data(), size, bytes.size(), "fuzz"}, selection, state, kind, error)) return 0;
  cv::ApplyPriceFiles(state);
  for (const cv::ImportedCard& card : state.cards) {
    cv::ListEntry e = cv::MapCard(card, {});
    if (e.storedName.size() > 28 || e.lines.size() > 16 || e.rarity.size() > 10 || e.comment.size() > 10)
      __builtin_trap();
    for (const std::string& line : e.lines)
      if (line.size() > 76 || line == "---" || line.find("//") != std::string::npos) __builtin_trap();
    std::string list;
    cv::AppendCardEntry(list, e);
    for (char c : list)
      if (c == 26 || c == 0) __builtin_trap();
  }
  return 0;
}
