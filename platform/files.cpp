/*
 * Finds files by name regardless of case, and lists, reads and writes them. For text input, Peek
 * fills TextReader's buffer on demand and ReadLine builds lines from it. Output gathers in
 * OutputFile's buffer and leaves through WriteAll. In replace mode it goes to a temporary file
 * beside the target, and only Close renames that over the old content, so an output destroyed
 * before Close leaves the old file as it was.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/io_error.h"

namespace cv {
namespace {

// Folds only the ASCII letters; bytes above 127 must match exactly, whatever the locale.
char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string JoinPath(const std::string& dir, std::string_view name) {
  if (dir.empty() || dir == ".") return std::string(name);
  if (dir.back() == '/') return dir + std::string(name);
  return dir + "/" + std::string(name);
}

// The regular file in dir whose name matches regardless of case; of several,
// the first in byte order, so that readers and writers pick the same one.
std::optional<std::string> FindInDirectory(const std::string& dir, std::string_view name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(d)) {
    std::string_view entryName(entry->d_name);
    if (!EqualIgnoringCase(entryName, name)) continue;
    // readdir gives no fixed order, hence the comparison: of "deck.txt" and "DECK.TXT" the
    // capitals win, as 'D' is 68 and 'd' is 100. Testing this first also spares a stat for names
    // that cannot win.
    if (best && *best <= entryName) continue;
    if (IsRegularFile(JoinPath(dir, entryName))) best = std::string(entryName);
  }
  ::closedir(d);
  if (!best) return std::nullopt;
  return JoinPath(dir, *best);
}

std::string CurrentDirectory() {
  std::string buffer(4096, '\0');
  // On failure "." still works as a folder, and JoinPath then gives the bare name.
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

// Creating a file in a folder that is not there is "path not found" on DOS.
[[noreturn]] void RaiseCreateError(int err, const std::string& path) {
  if (err == ENOENT) throw IoError(kIoPathNotFound, path, std::strerror(err));
  RaiseIoError(err, path, true);
}

void WriteAll(int fd, const char* data, size_t size, const std::string& path) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseIoError(errno, path, true);
    // Zero bytes written comes without an errno, so ENOSPC stands in for it and the loop ends.
    if (n == 0) RaiseIoError(ENOSPC, path, true);
    // A short write is normal: if 4096 of 10000 bytes are taken, the next round offers the
    // remaining 5904.
    data += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

// --- names and directories ---

std::optional<std::string> FindDataFile(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A name with a slash is taken as an exact path: neither case matching nor the PATH search
  // applies to it.
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    if (IsRegularFile(path)) return path;
    return std::nullopt;
  }
  if (auto here = FindInDirectory(".", name)) return JoinPath(CurrentDirectory(), *here);
  const char* pathVar = std::getenv("PATH");
  if (pathVar == nullptr) return std::nullopt;
  std::string_view rest(pathVar);
  while (true) {
    size_t colon = rest.find(':');
    // With "/a:/b", the first round takes "/a" and the second "/b", where colon is npos; substr
    // then runs to the end and the loop stops.
    std::string dir(rest.substr(0, colon));
    // An empty entry stands for the current directory, which came first.
    if (!dir.empty() && dir != ".")
      if (auto hit = FindInDirectory(dir, name)) return hit;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

// Gives the spelling already on disk, so that writing "Deck.txt" reuses an existing "DECK.TXT"
// instead of adding a second file; without a match the name stays as given.
std::string CaseMatchedPath(const std::string& dir, std::string_view name) {
  if (auto hit = FindInDirectory(dir, name)) return *hit;
  return JoinPath(dir, name);
}

bool FileExists(const std::string& path) { return IsRegularFile(path); }

std::vector<std::string> FindFiles(const std::string& dir, std::string_view ext) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) RaiseIoError(errno, dir, false);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(d)) {
    std::string_view entryName(entry->d_name);
    // Skipping dot names also keeps the temporary files of BeginReplacement out of the list. The
    // length test requires something before the extension and keeps the substr offset below from
    // wrapping around.
    if (entryName.empty() || entryName[0] == '.' || entryName.size() <= ext.size()) continue;
    if (!EqualIgnoringCase(entryName.substr(entryName.size() - ext.size()), ext)) continue;
    if (IsRegularFile(JoinPath(dir, entryName))) names.emplace_back(entryName);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

void DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) RaiseIoError(errno, path, true);
}

void RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) RaiseIoError(errno, from, true);
}

uint64_t DiskFree(const std::string& dir) {
  struct statvfs vfs {};
  if (::statvfs(dir.c_str(), &vfs) != 0) RaiseIoError(errno, dir, false);
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
  // give 4096000 bytes. Both are widened before the multiplication so that it is done in 64 bits.
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

// --- text files ---

namespace {
constexpr size_t kReadBuffer = 64 * 1024;
constexpr size_t kWriteBuffer = 64 * 1024;
constexpr int kCtrlZ = 26;
}  // namespace

TextReader::~TextReader() { Close(); }

void TextReader::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseIoError(errno, path, false);
  struct stat st {};
  // open succeeds on a directory when reading, so the check here reports it at once instead of at
  // the first read.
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
  // The bytes are already the whole input, so Peek ends after the last one without calling Fill.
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
    // With eof_ set and the buffer emptied, later calls also give -1 and read nothing more.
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
    // The Peek may refill the buffer when "\r" was its last byte; c already holds the character,
    // so the pair is still recognised. A "\r" without "\n" after it stays in the line.
    if (c == '\r' && Peek() == '\n') {
      ++pos_;
      break;
    }
    // Characters past the limit are consumed but dropped, so the next call starts at the next real
    // line.
    if (line.size() < kMaxTextLine) line.push_back(static_cast<char>(c));
  }
  return true;
}

// --- replacement ---

int BeginReplacement(const std::string& path, std::string& tempPath) {
  struct stat st {};
  bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) RaiseIoError(EISDIR, path, true);
  // rename needs write permission on the folder only, so without this test a read-only file would
  // be replaced.
  if (exists && ::access(path.c_str(), W_OK) != 0) RaiseIoError(errno, path, true);
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // "decks/a.txt" gives "decks/.a.txt.XXXXXX", with the X's filled in by mkostemp. The same folder
  // keeps the final rename within one file system.
  std::string pattern = dir + "." + base + ".XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) RaiseCreateError(errno, path);
  tempPath = pattern;
  if (exists) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Ownership is kept where allowed; the content does not depend on it.
    }
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    // mkostemp makes the file private to its owner, so a new file gets the usual rights here. The
    // mask can only be read by setting it; 022 gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  return fd;
}

void CommitReplacement(int& fd, const std::string& tempPath, const std::string& path) {
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content. EINVAL means that this kind of file cannot be synced.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    // errno is saved first, because the close and unlink in AbandonReplacement may change it.
    int err = errno;
    AbandonReplacement(fd, tempPath);
    RaiseIoError(err, path, true);
  }
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0 && errno != EINTR) {
    int err = errno;
    AbandonReplacement(fd, tempPath);
    RaiseIoError(err, path, true);
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    int err = errno;
    AbandonReplacement(fd, tempPath);
    RaiseIoError(err, path, true);
  }
  // Makes the new name itself lasting; a failure here loses nothing already written.
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void AbandonReplacement(int& fd, const std::string& tempPath) noexcept {
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
}

// --- output files ---

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  // Create mode has already truncated the target, so what is buffered is still written; in replace
  // mode it is dropped and the temporary file removed. After a completed Close, fd_ is -1 and
  // nothing happens here.
  if (mode_ == WriteMode::Create) {
    try {
      Flush();
    } catch (const IoError&) {
      // Already failing: the error that brought us here is the one reported.
    }
  }
  Abandon();
}

void OutputFile::Open(const std::string& path, WriteMode mode) {
  Abandon();
  mode_ = mode;
  path_ = path;
  buffer_.clear();
  if (mode == WriteMode::Replace) {
    fd_ = BeginReplacement(path, writePath_);
  } else {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) RaiseCreateError(errno, path);
    fd_ = fd;
    writePath_ = path;
  }
}

void OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw IoError(kIoFileNotOpen, path_, "file not open");
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteBuffer) Flush();
}

void OutputFile::Flush() {
  if (buffer_.empty()) return;
  std::string pending;
  // The buffer is emptied before writing, so that after a failed write the destructor's Flush does
  // not send the same bytes again.
  pending.swap(buffer_);
  WriteAll(fd_, pending.data(), pending.size(), path_);
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  // If this throws, the file is still open and the rename has not happened; the destructor or the
  // next Open then cleans up.
  Flush();
  if (mode_ == WriteMode::Replace) {
    CommitReplacement(fd_, writePath_, path_);
  } else {
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) RaiseIoError(errno, path_, true);
  }
}

void OutputFile::Abandon() {
  if (fd_ < 0) return;
  if (mode_ == WriteMode::Replace) {
    AbandonReplacement(fd_, writePath_);
  } else {
    ::close(fd_);
    fd_ = -1;
  }
  buffer_.clear();
}

void ReplaceFileContent(const std::string& path, std::string_view content) {
  OutputFile out(path, WriteMode::Replace);
  out.Write(content);
  out.Close();
}

}  // namespace cv
