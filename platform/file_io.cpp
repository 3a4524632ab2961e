/*
 * Small path and writing helpers that the file services build on. Paths are handled as plain text
 * except in IsRegularFile and LinkTarget, which ask the system. Failures leave as IoError carrying
 * the path the caller gave, even when a link led elsewhere.
 */
#include "platform/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/io_error.h"

namespace cv {
namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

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

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/x" gives "/", since cutting at the slash would leave nothing; "a/b" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LinkTarget(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    // A failed lstat also ends the walk, so a link to a missing file yields the missing file's
    // path.
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    // Some file systems report size 0 for a link, hence the fallback of 255.
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
    if (n < 0) RaiseIoError(errno, path, true);
    to.resize(static_cast<size_t>(n));
    if (to.empty() || to[0] == '/') {
      p = to;
    } else {
      size_t slash = p.rfind('/');
      // A relative target counts from the link's own folder: "a/b" pointing to "c" becomes "a/c".
      p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + to;
    }
  }
  RaiseIoError(ELOOP, path, true);
}

[[noreturn]] void RaiseCreateError(int err, const std::string& path) {
  if (err == ENOENT) throw IoError(kIoPathNotFound, path, std::strerror(err), err);
  RaiseIoError(err, path, true);
}

void WriteAll(int fd, const char* data, size_t size, const std::string& path) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    // A signal interrupted the call before anything was written, so the same bytes are tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseIoError(errno, path, true);
    // Without this, a write that makes no progress would repeat forever.
    if (n == 0) RaiseIoError(ENOSPC, path, true);
    data += n;
    size -= static_cast<size_t>(n);
  }
}


}  // namespace cv
