#pragma once
// The current deck's file: directory + name + extension.
#include <string>

namespace cv {

struct DeckValues {
  std::string directory;  // as the file system spells it (UTF-8), any length; empty by default
  std::string name;       // CP437, any length; empty by default; the grid shows "noname" for it
  std::string extension = ".tek";
  std::string Path() const { return directory + name + extension; }
};

}  // namespace cv
