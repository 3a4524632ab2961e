#pragma once
// Output files, and the replacement of a file that must never be lost: the
// new content goes to a temporary file beside the old one, is flushed to the
// disk and renamed over it only when complete. Every failure raises IoError.
#include <string>
#include <string_view>

namespace cv {

// How an output file reaches its name.
enum class WriteMode {
  Create,   // create or truncate the file itself
  Replace,  // write a temporary file beside it; Close renames it over the old one
  Append,   // add to the end of the file (created when missing)
};

// A buffered output file. In Create mode a file that is not closed still gets,
// as far as it can, what was written to it. In Replace mode the old file stays untouched until
// Close has written, flushed and renamed the new content; a file that is never
// closed (an exception on the way) leaves the old file as it was and removes
// the temporary one. In Append mode a file that is never closed is cut back
// to the length it had, so a failed append leaves the old content whole.
// A read-only old file is refused with IoError 5.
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
  // Gives up: closes and, in Replace mode, removes the temporary file (in
  // Append mode, cuts the file back to where the append began).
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
  long long appendStart_ = 0;  // Append: the length of the file before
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
