// Fuzz target: a text file read from the disk in 64 KiB blocks gives the same
// lines as the same bytes read from memory in one piece. The first input byte
// places the rest of the input near the first block edge, so line ends (CR on
// one side, LF on the other) and Ctrl+Z fall on it.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace {

constexpr size_t kBlock = 64 * 1024;

std::vector<std::string> Lines(cv::TextReader& in) {
  std::vector<std::string> lines;
  std::string line;
  while (in.ReadLine(line)) {
    lines.push_back(line);
    if (!in.AtEnd() && lines.size() > 4 * kBlock) __builtin_trap();
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Filler lines of up to 300 characters (some longer than a line may be),
  // ending 0..255 bytes before the block edge.
  const size_t before = kBlock - data[0];
  std::string bytes;
  bytes.reserve(before + size);
  while (bytes.size() < before) {
    size_t n = std::min<size_t>(300, before - bytes.size());
    bytes.append(n > 2 ? n - 2 : n, 'a' + static_cast<char>(bytes.size() % 26));
    bytes.append("\r\n", n > 2 ? 2 : 0);
  }
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);

  const int fd = memfd_create("text", 0);
  if (fd < 0) return 0;
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) __builtin_trap();
  cv::TextReader file("/proc/self/fd/" + std::to_string(fd));
  std::vector<std::string> fromFile = Lines(file);
  file.Close();
  close(fd);

  cv::TextReader memory;
  memory.OpenBytes(bytes);
  if (Lines(memory) != fromFile) __builtin_trap();
  for (const std::string& line : fromFile)
    if (line.size() > cv::kMaxTextLine || line.find('\x1a') != std::string::npos) __builtin_trap();
  return 0;
}
