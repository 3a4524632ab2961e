#pragma once
// The temporary files that a replacement (platform/files.h) leaves behind
// when the program is killed between writing and renaming: hidden files
// named "." + the target's name + "." + six characters, beside the target.
#include <string>
#include <string_view>

namespace cv {

// Removes the leftover temporary files of targets in dir whose names end in
// ext (".tek", any letter case). Nothing else is touched; a file that cannot
// be removed is left.
void RemoveLeftoverReplacements(const std::string& dir, std::string_view ext);

}  // namespace cv
