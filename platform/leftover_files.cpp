#include "platform/leftover_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"

namespace cv {
namespace {

constexpr std::string_view kMark = ".cvsave-";
constexpr size_t kRandomChars = 6;
constexpr size_t kMaxName = 255;

bool Alphanumeric(std::string_view s) {
  for (char ch : s)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
  return true;
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && EqualIgnoringCase(s.substr(s.size() - end.size()), end);
}

// Removes path when it is a regular file that no program holds: its lock is
// free. The file removed is the one locked (not another put in its place).
void RemoveIfUnheld(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {}, there {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
      ::lstat(path.c_str(), &there) == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino)
    ::unlink(path.c_str());
  ::close(fd);
}

template <typename Wanted>
void RemoveLeftovers(const std::string& dir, Wanted wanted) {
  const std::string folder = dir.empty() ? "." : dir;
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return;
  while (const dirent* entry = ::readdir(d)) {
    std::string_view target = TemporaryTarget(entry->d_name);
    if (!target.empty() && wanted(target)) RemoveIfUnheld(JoinPath(folder, entry->d_name));
  }
  ::closedir(d);
}

// The part of base a temporary file's name holds: all of it, or its start
// when the whole would not leave a name of 255 bytes.
std::string_view TemporaryBase(std::string_view base) {
  const size_t room = kMaxName - 1 - kMark.size() - kRandomChars;
  if (base.size() > room) {
    base = base.substr(0, room);
    // Not inside a UTF-8 character.
    while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.remove_suffix(1);
    if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.remove_suffix(1);
  }
  return base;
}

}  // namespace

std::string TemporaryPattern(const std::string& dir, std::string_view base) {
  return dir + "." + std::string(TemporaryBase(base)) + std::string(kMark) + std::string(kRandomChars, 'X');
}

std::string_view TemporaryTarget(std::string_view name) {
  const size_t tail = kMark.size() + kRandomChars;
  if (name.size() < 1 + 1 + tail || name[0] != '.') return {};
  if (name.substr(name.size() - tail, kMark.size()) != kMark) return {};
  if (!Alphanumeric(name.substr(name.size() - kRandomChars))) return {};
  return name.substr(1, name.size() - 1 - tail);
}

bool LockTemporaryFile(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return true;  // a file system without locks: nothing to wait for
  struct stat st {};
  return ::fstat(fd, &st) != 0 || st.st_nlink > 0;
}

void RemoveLeftoverReplacements(const std::string& dir, std::string_view ext) {
  RemoveLeftovers(dir, [ext](std::string_view target) {
    return target.size() > ext.size() && EndsWithIgnoringCase(target, ext);
  });
}

void RemoveLeftoversOf(const std::string& dir, std::string_view base) {
  // A long name's temporary files hold only its start.
  RemoveLeftovers(dir, [cut = TemporaryBase(base)](std::string_view target) { return target == cut; });
}

}  // namespace cv
