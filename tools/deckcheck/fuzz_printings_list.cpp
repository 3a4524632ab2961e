// Fuzz target: the printings list reader on arbitrary bytes, and the legality
// of what it reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/deckcheck/printings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cv::TextReader in;
  in.OpenBytes(bytes);
  cv::PrintingsList list;
  size_t cards = cv::ReadPrintingsList(in, list);
  if (list.sets.size() > cards) __builtin_trap();
  cv::FormatRules rules;
  rules.sets = {"LEA", "LEB", "2ED"};
  for (const auto& [key, sets] : list.sets) {
    // A key is a database name: never empty, never longer than 28.
    if (key.empty() || key.size() > 28) __builtin_trap();
    for (const std::string& set : sets)
      if (set.empty() || set.size() > 8 || set.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        __builtin_trap();
    (void)cv::LegalBySets(rules, sets);
  }
  (void)cv::LegalByLetters(rules, bytes.substr(0, 16));
  return 0;
}
