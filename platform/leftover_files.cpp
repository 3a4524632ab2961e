/*
 * Clears away hidden temporary files that interrupted replacements left beside their targets. One
 * pass over the directory tests names by length, leading dot, suffix and extension; only those
 * that pass are looked up on disk and unlinked.
 */
#include "platform/leftover_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cv {
namespace {

bool TempSuffix(std::string_view s) {
  if (s.size() != 7 || s[0] != '.') return false;
  for (char ch : s.substr(1))
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
  return true;
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  s = s.substr(s.size() - end.size());
  for (size_t i = 0; i < end.size(); ++i) {
    char a = s[i], b = end[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

void RemoveLeftoverReplacements(const std::string& dir, std::string_view ext) {
  const std::string folder = dir.empty() ? "." : dir;
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return;
  while (const dirent* entry = ::readdir(d)) {
    std::string_view name(entry->d_name);
    // "." + target + ".XXXXXX", the target itself at least one character and ext.
    if (name.size() < 1 + 1 + ext.size() + 7 || name[0] != '.') continue;
    // The length test above keeps both cuts in range. With ext ".tek" the shortest match has 13
    // characters, such as ".a.tek.Ab12Cd": ".Ab12Cd" is the suffix and ".a.tek" goes on to the
    // extension test.
    if (!TempSuffix(name.substr(name.size() - 7))) continue;
    if (!EndsWithIgnoringCase(name.substr(0, name.size() - 7), ext)) continue;
    std::string path = folder + (folder.back() == '/' ? "" : "/") + std::string(name);
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a matching name is kept.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(d);
}

}  // namespace cv
