// Fuzz target: arbitrary bytes as a configuration file and as a colour list,
// line by line and through the file readers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "deck/settings.h"
#include "platform/text_file.h"

// Feeds the same bytes to the settings readers in two ways: whole, through a TextReader opened
// again for each file reader, and then cut at line feeds and passed to the single-line functions.
// One Settings carries through both passes, and no result is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  cv::Settings s;
  cv::ResetColourTables(s);
  cv::TextReader file;
  file.OpenBytes(text);
  cv::ReadConfigFile(file, s);
  file.OpenBytes(text);
  cv::ReadColourList(file, s.TextMap, s.Keywords);
  cv::ResetColourTables(s);
  int n = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.size() > 255) line = line.substr(0, 255);
    // Without the npos check, end + 1 would wrap to 0 and the last line would come round forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string value = cv::ConfigValue(line);
    if (!value.empty()) cv::ApplyConfigLine(s, ++n, value);
    cv::ApplyColourListLine(line.substr(0, line.find("//")), s.CommentMap, s.Keywords);
    cv::ApplyColourListLine(line, s.RarityMap, s.Types);
    (void)cv::TypeColourOf(s, line.substr(0, 8));
  }
  return 0;
}
