/*
 * Finds files by name without regard to letter case and wraps a few file system calls. The lookups
 * for data files go through one directory scan: first the current directory, then the PATH
 * entries, and for reading also a data folder located relative to the running program. A lookup
 * that finds nothing returns an empty optional, while listing, deleting, renaming and measuring
 * free space raise an I/O error on failure. Nothing is cached, so each call sees the disk as it is
 * then.
 */
#include "platform/path_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_io.h"
#include "platform/io_error.h"

#ifndef CARDVAULT_DATA_FROM_PROGRAM
// Appended directly to the program's folder, which ends in "/", so a build that defines its own
// value must give a relative path.
#define CARDVAULT_DATA_FROM_PROGRAM "../share/cardvault"
#endif

namespace cv {
namespace {

// The regular file in dir whose name matches regardless of case; of several,
// the first in byte order, so that readers and writers pick the same one.
std::optional<std::string> FindInDirectory(const std::string& dir, std::string_view name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(d)) {
    std::string_view entryName(entry->d_name);
    if (!EqualIgnoringCase(entryName, name)) continue;
    // readdir has no fixed order, so the smallest name so far is kept; the test comes before the
    // file check to spare a stat for names that cannot win.
    if (best && *best <= entryName) continue;
    if (IsRegularFile(JoinPath(dir, entryName))) best = std::string(entryName);
  }
  ::closedir(d);
  if (!best) return std::nullopt;
  return JoinPath(dir, *best);
}

std::string CurrentDirectory() {
  std::string buffer(4096, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

// The current directory, then each directory of PATH.
std::optional<std::string> FindHereOrAlongPath(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A name with a slash is a path already: it is taken exactly as spelled, with no search and no
  // case matching.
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
    // Without a colon left, substr(0, npos) takes the whole rest, so the last entry is searched
    // before the loop ends: "/a::/b" gives "/a", "" and "/b".
    std::string dir(rest.substr(0, colon));
    // An empty entry stands for the current directory, which came first.
    if (!dir.empty() && dir != ".")
      if (auto hit = FindInDirectory(dir, name)) return hit;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> InstalledDataFolder() {
  std::string self(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) return std::nullopt;
  // readlink writes no terminating zero; its return value is the only length. A program at
  // /usr/bin/x then gives /usr/bin/../share/cardvault by default.
  self.resize(static_cast<size_t>(n));
  std::string folder = self.substr(0, self.rfind('/') + 1) + CARDVAULT_DATA_FROM_PROGRAM;
  if (!IsFolder(folder)) return std::nullopt;
  return folder;
}

std::optional<std::string> FindDataFile(std::string_view name) {
  if (std::optional<std::string> hit = FindHereOrAlongPath(name)) return hit;
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::optional<std::string> installed = InstalledDataFolder();
  return installed ? FindInDirectory(*installed, name) : std::nullopt;
}

// Leaves out the installed folder as a fallback, so a file present only there is not offered for
// changing.
std::optional<std::string> FindDataFileToChange(std::string_view name) { return FindHereOrAlongPath(name); }

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WhyNoFile(const std::string& path) { return IsFolder(path) ? "is a folder" : "no such file"; }

// An existing file keeps its spelling: asked for "deck.tek" beside "DECK.TEK", it returns the
// latter, so writing there makes no second file.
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
    // The length test drops a name that is nothing but the extension and keeps the subtraction
    // below from wrapping around.
    if (entryName.empty() || entryName[0] == '.' || entryName.size() <= ext.size()) continue;
    if (!EqualIgnoringCase(entryName.substr(entryName.size() - ext.size()), ext)) continue;
    if (IsRegularFile(JoinPath(dir, entryName))) names.emplace_back(entryName);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// stat follows links, so a symbolic or hard link counts as the same file as its target; a path
// that cannot be read gives false.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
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
  // Blocks open to unprivileged users times the fragment size, widened first so the product cannot
  // overflow 32 bits: 1000 blocks of 4096 give 4096000 bytes.
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

}  // namespace cv
