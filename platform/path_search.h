#pragma once
// Names and directories with the DOS rules: data files are looked up in the
// current directory and then along PATH, names match regardless of ASCII
// letter case. Every failure raises IoError (platform/io_error.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// Looks a data file up in the current directory, then in each directory of
// PATH, in order, and last in the installed data folder. Names match
// regardless of ASCII letter case; only regular files count. Returns the path
// of the first hit; when several names of one directory match, the first of
// them in byte order.
std::optional<std::string> FindDataFile(std::string_view name);

// The same search without the installed data folder, for a file the program
// changes in place: the installed samples are never changed.
std::optional<std::string> FindDataFileToChange(std::string_view name);

// The folder the sample data is installed in (share/cardvault beside the
// program's bin folder), when there is one.
std::optional<std::string> InstalledDataFolder();

// The path to create a file called name in dir: an existing regular file whose
// name matches regardless of case (so it is the one replaced, as on DOS, and
// the one FindDataFile finds), otherwise dir/name. dir "." gives a name
// without a folder.
std::string CaseMatchedPath(const std::string& dir, std::string_view name);

// A regular file (or a link to one) of that name exists.
bool FileExists(const std::string& path);
// A folder (or a link to one) of that name exists.
bool IsFolder(const std::string& path);
// Why a path that is not a regular file cannot be read as one: "is a folder"
// or "no such file".
std::string WhyNoFile(const std::string& path);

// The names (not paths) of the regular files in dir whose extension matches
// ext (".tek") regardless of case; names starting with "." are left out.
// Sorted by name. A directory that cannot be read raises IoError.
std::vector<std::string> FindFiles(const std::string& dir, std::string_view ext);

// Both paths name one existing file (through links or other spellings too).
bool SameFile(const std::string& a, const std::string& b);

void DeleteFile(const std::string& path);
// Renames from to to; an existing file called to is replaced.
void RenameFile(const std::string& from, const std::string& to);

// Bytes free to the user on the file system of dir.
uint64_t DiskFree(const std::string& dir = ".");

}  // namespace cv
