#pragma once
// The lists of one import are replaced all together or not at all: a list
// that cannot be written leaves every list as it was, so that card.lst never
// goes with another run's price.lst.
#include <string>
#include <vector>

namespace cv {

struct ListFile {
  const char* name;     // "card.lst", found in the folder in any case
  std::string content;  // the new content
};

// Writes the lists into dir, an existing list first kept as NAME.bak when
// keepBackups. False with a message naming the file and the reason when they
// could not be written; the lists are then as they were.
bool ReplaceLists(const std::string& dir, const std::vector<ListFile>& lists, bool keepBackups, std::string& error);

}  // namespace cv
