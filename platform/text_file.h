#pragma once
// Text files with the DOS rules: lines of up to 255 characters that end in
// CR LF or a lone LF, Ctrl+Z ends the file, lines are written with CR LF.
// The text is CP437 bytes, passed through unchanged. Every failure raises IoError.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_file.h"

namespace cv {

// The longest line a text file gives; the rest of a longer line is skipped.
constexpr size_t kMaxTextLine = 255;

// Reads a text file line by line with the DOS rules.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path) { Open(path); }
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  void Open(const std::string& path);
  // Reads text held in memory as if it were a file (for parsers under test).
  void OpenBytes(std::string_view bytes, std::string name = "(memory)");
  void Close();
  bool IsOpen() const { return fd_ >= 0 || memory_; }
  // Nothing more to read: the end of the file, or a Ctrl+Z.
  bool AtEnd();
  // Reads the next line without its line end; false at the end.
  bool ReadLine(std::string& line);
  const std::string& path() const { return path_; }

 private:
  int Peek();  // the next byte, or -1 at the end (Ctrl+Z counts as the end)
  void Fill();

  int fd_ = -1;
  std::string path_;
  std::vector<char> buffer_;
  size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  bool memory_ = false;
};

// A text file written with CR LF line ends.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const std::string& path, WriteMode mode) { Open(path, mode); }
  void Open(const std::string& path, WriteMode mode) { out_.Open(path, mode); }
  void Write(std::string_view cp437) { out_.Write(cp437); }
  void WriteLine(std::string_view cp437 = {}) {
    out_.Write(cp437);
    out_.Write("\r\n");
  }
  void Close() { out_.Close(); }
  void Abandon() { out_.Abandon(); }
  bool IsOpen() const { return out_.IsOpen(); }

 private:
  OutputFile out_;
};

}  // namespace cv
