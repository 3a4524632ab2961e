#pragma once
// The sample configuration made quick for scripted runs: the fire effect
// (value line 1) and the palette fades (value line 3) switched off. Value
// lines are the ones with text before their "//" comment.
#include <algorithm>
#include <string>

namespace cv::testing {

inline std::string QuickConfig(const std::string& text, int* valueLines = nullptr) {
  std::string out;
  int value = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(pos, end - pos);
    std::string content = line.substr(0, line.find("//"));
    size_t first = content.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (++value == 1 || value == 3)) {
      size_t last = std::min(content.find_first_of(" \t\r\n", first), content.size());
      line = line.substr(0, first) + "n" + line.substr(last);
    }
    out += line;
    pos = end;
  }
  if (valueLines != nullptr) *valueLines = value;
  return out;
}

}  // namespace cv::testing
