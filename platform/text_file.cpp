/*
 * Serves text one byte at a time from a buffer that Fill reloads from the file; text from memory
 * is there whole from the start. ReadLine and AtEnd see the input only through Peek, so a Ctrl+Z
 * ends it for both. Opening closes what was open before and resets the position.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/io_error.h"

namespace cv {
namespace {
constexpr size_t kReadBuffer = 64 * 1024;
constexpr int kCtrlZ = 26;
}  // namespace

TextReader::~TextReader() { Close(); }

void TextReader::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseIoError(errno, path, false);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseIoError(EISDIR, path, false);
  }
  fd_ = fd;
  path_ = path;
  buffer_.resize(kReadBuffer);
  pos_ = end_ = 0;
  eof_ = false;
}

void TextReader::OpenBytes(std::string_view bytes, std::string name) {
  Close();
  path_ = std::move(name);
  buffer_.assign(bytes.begin(), bytes.end());
  pos_ = 0;
  end_ = buffer_.size();
  eof_ = true;
  memory_ = true;
}

void TextReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  memory_ = false;
}

void TextReader::Fill() {
  if (memory_) {
    eof_ = true;
    return;
  }
  if (fd_ < 0) throw IoError(kIoFileNotOpen, path_, "file not open");
  while (true) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseIoError(errno, path_, false);
    pos_ = 0;
    end_ = static_cast<size_t>(n);
    if (n == 0) eof_ = true;
    return;
  }
}

int TextReader::Peek() {
  if (pos_ == end_) {
    if (eof_) return -1;
    Fill();
    if (pos_ == end_) return -1;
  }
  int c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == kCtrlZ) {  // the rest of the file is not text
    // With eof_ set and the buffer emptied, later calls return -1 too and no further block is
    // read.
    eof_ = true;
    pos_ = end_ = 0;
    return -1;
  }
  return c;
}

bool TextReader::AtEnd() { return Peek() < 0; }

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (Peek() < 0) return false;
  while (true) {
    int c = Peek();
    if (c < 0) break;
    ++pos_;
    if (c == '\n') break;
    // This Peek may load the next block, so a CR LF split between two blocks is still one line
    // end. A CR without LF stays in the line.
    if (c == '\r' && Peek() == '\n') {
      ++pos_;
      break;
    }
    // Of 300 characters 255 are kept; the other 45 are consumed, so the next call starts on the
    // next line.
    if (line.size() < kMaxTextLine) line.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace cv
