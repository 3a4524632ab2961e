#pragma once
// The current deck's file: directory + name + extension.
#include <string>

namespace cv {

struct DeckValues {
  std::string directory;  // at most 67 characters, empty by default
  std::string name;       // empty by default; the grid shows "noname" for it
  std::string extension = ".tek";
  std::string Path() const { return directory + name + extension; }
};

}  // namespace cv
