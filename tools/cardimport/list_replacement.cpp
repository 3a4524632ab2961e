#include "tools/cardimport/list_replacement.h"

#include <cstdio>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/mapped_file.h"

namespace cv {
namespace {

// One file about to be replaced: its temporary file holds the new content
// whole before any file is renamed.
struct Replacement {
  std::string path, tempPath;
  int fd = -1;
  Replacement() = default;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement() { AbandonReplacement(fd, tempPath); }

  void Prepare(const std::string& to, const std::string& content) {
    path = to;
    fd = BeginReplacement(path, tempPath);
    WriteAll(fd, content.data(), content.size(), path);
  }
  void Commit() {
    CommitReplacement(fd, tempPath, path);
    tempPath.clear();
  }
};

struct OldList {
  bool existed = false;
  std::string content;
};

std::string Why(const IoError& e) {
  return (e.file.empty() ? std::string("a list") : e.file) + ": " + (e.reason.empty() ? e.what() : e.reason);
}

}  // namespace

bool ReplaceLists(const std::string& dir, const std::vector<ListFile>& lists, bool keepBackups, std::string& error) {
  std::vector<std::string> paths;
  std::vector<OldList> old(lists.size());
  // Every temporary file is written whole first: a file that cannot be
  // written (a folder in the way, a full disk) is met before any rename.
  std::vector<Replacement> backups(lists.size()), news(lists.size());
  try {
    for (size_t i = 0; i < lists.size(); ++i) {
      paths.push_back(CaseMatchedPath(dir, lists[i].name));
      if (FileExists(paths[i])) {
        MappedFile file(paths[i]);
        old[i] = {true, std::string(file.bytes())};
      }
      if (keepBackups && old[i].existed)
        backups[i].Prepare(CaseMatchedPath(dir, std::string(lists[i].name) + ".bak"), old[i].content);
      news[i].Prepare(paths[i], lists[i].content);
    }
    for (Replacement& b : backups)
      if (b.fd >= 0) b.Commit();
  } catch (const IoError& e) {
    error = Why(e);
    return false;
  }
  for (size_t i = 0; i < lists.size(); ++i) {
    try {
      news[i].Commit();
    } catch (const IoError& e) {
      // Rare (the disk failing as the files are renamed): the lists already
      // replaced get their old content back.
      error = Why(e);
      for (size_t j = 0; j < i; ++j) {
        try {
          if (old[j].existed) ReplaceFileContent(paths[j], old[j].content);
          else std::remove(paths[j].c_str());
        } catch (const IoError& again) {
          error += "; " + Why(again) + " (left new)";
        }
      }
      return false;
    }
  }
  return true;
}

}  // namespace cv
