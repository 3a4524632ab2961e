#pragma once
// The file services of the PC under the program, with the DOS rules kept:
// names are looked up regardless of letter case, text files read lines of up
// to 255 characters that end in CR LF or a lone LF and stop at Ctrl+Z, text is
// written with CR LF. File names on disk are UTF-8; the text inside files is
// CP437 bytes, passed through unchanged. Every failure raises IoError
// (platform/io_error.h) with the number the DOS run-time library used.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// --- names and directories ---

// Looks a data file up in the current directory and then in each directory of
// PATH, in order. Names match regardless of ASCII letter case; only regular
// files count. Returns the path of the first hit; when several names of one
// directory match, the first of them in byte order.
std::optional<std::string> FindDataFile(std::string_view name);

// The path to create a file called name in dir: an existing regular file whose
// name matches regardless of case (so it is the one replaced, as on DOS, and
// the one FindDataFile finds), otherwise dir/name. dir "." gives a name
// without a folder.
std::string CaseMatchedPath(const std::string& dir, std::string_view name);

// A regular file (or a link to one) of that name exists.
bool FileExists(const std::string& path);

// The names (not paths) of the regular files in dir whose extension matches
// ext (".tek") regardless of case; names starting with "." are left out.
// Sorted by name. A directory that cannot be read raises IoError.
std::vector<std::string> FindFiles(const std::string& dir, std::string_view ext);

void DeleteFile(const std::string& path);
// Renames from to to; an existing file called to is replaced.
void RenameFile(const std::string& from, const std::string& to);

// Bytes free to the user on the file system of dir.
uint64_t DiskFree(const std::string& dir = ".");

// --- text files ---

// The longest line a text file gives; the rest of a longer line is skipped.
constexpr size_t kMaxTextLine = 255;

// Reads a text file line by line with the DOS rules.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path) { Open(path); }
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  void Open(const std::string& path);
  // Reads text held in memory as if it were a file (for parsers under test).
  void OpenBytes(std::string_view bytes, std::string name = "(memory)");
  void Close();
  bool IsOpen() const { return fd_ >= 0 || memory_; }
  // Nothing more to read: the end of the file, or a Ctrl+Z.
  bool AtEnd();
  // Reads the next line without its line end; false at the end.
  bool ReadLine(std::string& line);
  const std::string& path() const { return path_; }

 private:
  int Peek();  // the next byte, or -1 at the end (Ctrl+Z counts as the end)
  void Fill();

  int fd_ = -1;
  std::string path_;
  std::vector<char> buffer_;
  size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  bool memory_ = false;
};

// How an output file reaches its name.
enum class WriteMode {
  Create,   // create or truncate the file itself
  Replace,  // write a temporary file beside it; Close renames it over the old one
};

// A buffered output file. In Create mode a file that is not closed still gets,
// as far as it can, what was written to it. In Replace mode the old file stays untouched until
// Close has written, flushed and renamed the new content; a file that is never
// closed (an exception on the way) leaves the old file as it was and removes
// the temporary one. A read-only old file is refused with IoError 5.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const std::string& path, WriteMode mode) { Open(path, mode); }
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Open(const std::string& path, WriteMode mode);
  void Write(std::string_view bytes);
  // Writes what is buffered, then (Replace) flushes to the disk and renames.
  void Close();
  // Gives up: closes and, in Replace mode, removes the temporary file.
  void Abandon();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // The file written to: the temporary one in Replace mode.
  const std::string& writePath() const { return writePath_; }

 private:
  void Flush();

  int fd_ = -1;
  WriteMode mode_ = WriteMode::Create;
  std::string path_, writePath_;
  std::string buffer_;
};

// A text file written with CR LF line ends.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const std::string& path, WriteMode mode) { Open(path, mode); }
  void Open(const std::string& path, WriteMode mode) { out_.Open(path, mode); }
  void Write(std::string_view cp437) { out_.Write(cp437); }
  void WriteLine(std::string_view cp437 = {}) {
    out_.Write(cp437);
    out_.Write("\r\n");
  }
  void Close() { out_.Close(); }
  void Abandon() { out_.Abandon(); }
  bool IsOpen() const { return out_.IsOpen(); }

 private:
  OutputFile out_;
};

// Writes content to path through a temporary file and a rename.
void ReplaceFileContent(const std::string& path, std::string_view content);

// The steps of a replacement, for files written other than through OutputFile.
// BeginReplacement refuses a read-only path (IoError 5) and creates a hidden
// temporary file beside it (same directory, read and write, path's permissions
// when path exists). CommitReplacement flushes it to the disk, closes it and
// renames it over path; AbandonReplacement closes and removes it, raising nothing.
int BeginReplacement(const std::string& path, std::string& tempPath);
void CommitReplacement(int& fd, const std::string& tempPath, const std::string& path);
void AbandonReplacement(int& fd, const std::string& tempPath) noexcept;

}  // namespace cv
