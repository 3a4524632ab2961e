#pragma once
// A file operation the program can go on from (a save, a report, a load):
// instead of the run-time I/O error report, the caller learns which file
// failed and why, in terms it can tell the user. A write that fails leaves
// the old file whole (a replacement or an append undoes itself).
#include <functional>
#include <optional>
#include <string>

#include "platform/io_error.h"

namespace cv {

// Why a file could not be written or read.
enum class FileFault {
  FileReadOnly,    // the file is there and may not be written
  FolderReadOnly,  // no new file may be made in its folder
  FolderMissing,   // its folder does not exist
  DiskFull,        // no space left (or the disk quota is used up)
  FileTooLarge,    // the file-size limit of the process
  NameTooLong,     // longer than the file system takes
  DiskReadOnly,    // a read-only file system
  FolderInTheWay,  // a folder has the file's name
  TooManyFiles,    // no more files can be opened
  Unreadable,      // the old file could not be read
  AccessDenied,    // refused for another reason of permissions
  DiskError,       // anything else the system reported
};

// The caller names the file in its notice; the failure says why.
struct FileFailure {
  FileFault fault = FileFault::DiskError;
};

// The fault behind a raised IoError.
FileFault FaultOf(const IoError& e);

// Runs operation (which raises IoError when it fails) and returns its
// failure instead of raising it: nothing when it went through.
std::optional<FileFailure> AttemptFileOperation(const std::function<void()>& operation);

}  // namespace cv
