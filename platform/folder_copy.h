#pragma once
// Copies the files of one folder into another, keeping what is there: the
// sample workspace that `CardVault --init DIR` prepares.
#include <string>
#include <vector>

namespace cv {

struct FolderCopy {
  std::vector<std::string> copied;  // names of the files written
  std::vector<std::string> kept;    // names already there (in any letter case), left alone
};

// Creates to (and the folders above it) when missing, then copies every
// regular file of from whose name is not yet in to. A failure raises IoError.
FolderCopy CopyNewFiles(const std::string& from, const std::string& to);

}  // namespace cv
