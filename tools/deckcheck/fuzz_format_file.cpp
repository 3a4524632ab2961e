// Fuzz target: the format file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/deckcheck/format_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cv::TextReader in;
  in.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  cv::FormatRules rules;
  std::string error;
  bool ok = cv::ReadFormatRules(in, rules, error);
  // A failure always names its line; what was read keeps the limits' bounds.
  if (!ok && error.rfind("line ", 0) != 0) __builtin_trap();
  if (ok && !error.empty()) __builtin_trap();
  if (rules.copies && (*rules.copies < 1 || *rules.copies > cv::kMaxCopyLimit)) __builtin_trap();
  if (rules.deck.max && *rules.deck.max < rules.deck.min) __builtin_trap();
  for (const auto& limit : rules.limits)
    if (limit.copies < 1 || limit.copies > cv::kMaxCopyLimit) __builtin_trap();
  return 0;
}
