#include "platform/folder_copy.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/io_error.h"
#include "platform/mapped_file.h"
#include "platform/output_file.h"
#include "platform/path_search.h"

namespace cv {
namespace {

// mkdir -p: every missing folder of path, from the top.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) RaiseIoError(errno, part, true);
    if (slash == std::string::npos) break;
  }
  if (!IsFolder(path)) RaiseIoError(ENOTDIR, path, true);
}

}  // namespace

FolderCopy CopyNewFiles(const std::string& from, const std::string& to) {
  MakeFolders(to);
  FolderCopy result;
  for (const std::string& name : FindFiles(from, "")) {
    // A name already there in another letter case is the same data file.
    if (FileExists(CaseMatchedPath(to, name))) {
      result.kept.push_back(name);
      continue;
    }
    MappedFile source(from + "/" + name);
    ReplaceFileContent(to + "/" + name, source.bytes());
    result.copied.push_back(name);
  }
  return result;
}

}  // namespace cv
