#pragma once
// A whole file held read-only in memory, as a parser of large files wants it:
// the bytes come straight from the page cache (no copy), and at least
// kMappedPadding readable zero bytes follow the last one, so a parser that
// reads whole blocks never steps past the mapping.
#include <cstddef>
#include <string>
#include <string_view>

namespace cv {

constexpr size_t kMappedPadding = 64;

class MappedFile {
 public:
  MappedFile() = default;
  // Maps the file; a failure raises IoError.
  explicit MappedFile(const std::string& path) { Open(path); }
  ~MappedFile() { Close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  void Open(const std::string& path);
  void Close();
  std::string_view bytes() const { return {data_, size_}; }
  // The bytes that may be read from data(): the file and the padding.
  size_t capacity() const { return size_ + kMappedPadding; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
  void* map_ = nullptr;
  size_t mapSize_ = 0;
};

// Standard error is a terminal (a progress bar makes sense there).
bool StandardErrorIsTerminal();
// Writes UTF-8 text to standard error at once.
void WriteStandardError(std::string_view utf8);

}  // namespace cv
