#pragma once
// The current deck's file: directory + name + extension.
#include <string>
#include <vector>

namespace cv {

struct DeckValues {
  std::string directory;  // as the file system spells it (UTF-8), any length; empty by default
  std::string name;       // CP437, any length; empty by default; the grid shows "noname" for it
  std::string extension = ".tek";
  // The lines of the deck's loads that matched no card (CP437), which the
  // next save keeps as "//not found:" notes.
  std::vector<std::string> notFound;
  std::string Path() const { return directory + name + extension; }
};

}  // namespace cv
