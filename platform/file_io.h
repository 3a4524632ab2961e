#pragma once
// The pieces the file services share among themselves: the DOS way of
// matching names, the write loop and the error numbers of a failed create.
#include <cstddef>
#include <string>
#include <string_view>

namespace cv {

bool EqualIgnoringCase(std::string_view a, std::string_view b);
bool IsRegularFile(const std::string& path);
// dir/name; dir "" or "." gives the name alone.
std::string JoinPath(const std::string& dir, std::string_view name);
// The folder a path names its file in: "." for a bare name, "/" at the root.
std::string FolderOfPath(const std::string& path);
// The file a path names once its symbolic links are followed (the path
// itself when it is no link); a link to nothing gives the file it would make.
// A loop of links raises its error.
std::string LinkTarget(const std::string& path);
// Creating a file in a folder that is not there is "path not found" on DOS.
[[noreturn]] void RaiseCreateError(int err, const std::string& path);
// Writes every byte or raises the write error of path.
void WriteAll(int fd, const char* data, size_t size, const std::string& path);

}  // namespace cv
