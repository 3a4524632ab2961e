#pragma once
// The run-time I/O error report: a failure that an operation does not handle
// itself ends the program. It unwinds to main, which restores the terminal,
// prints "Runtime error N" and exits with N.
#include <stdexcept>
#include <string>
#include <string_view>

namespace cv {

// Error numbers as the DOS run-time library used them.
enum IoErrorCode : int {
  kIoFileNotFound = 2,
  kIoPathNotFound = 3,
  kIoTooManyFiles = 4,
  kIoAccessDenied = 5,
  kIoNotSameDevice = 17,
  kIoReadError = 100,
  kIoWriteError = 101,
  kIoFileNotOpen = 103,
  kIoWriteProtected = 150,
  kIoDriveNotReady = 152,
};

struct IoError : std::runtime_error {
  IoError(int code_, std::string file_, std::string reason_, int err_ = 0)
      : std::runtime_error("Runtime error " + std::to_string(code_)),
        code(code_),
        file(std::move(file_)),
        reason(std::move(reason_)),
        err(err_) {}
  int code;
  std::string file;    // the file the operation worked on, may be empty
  std::string reason;  // the system's words for the failure, may be empty
  int err;             // the errno of the failure, 0 when the program found it itself
};

// The number for an errno value of a failed operation (write = the operation wrote).
int IoErrorCodeFromErrno(int err, bool write);

// Throws IoError for the errno of a failed operation on file.
[[noreturn]] void RaiseIoError(int err, const std::string& file, bool write);

// The two console lines of the report: "Runtime error N" and, when known, the
// file and the reason.
std::string IoErrorReport(const IoError& e);

// The console line of a data file that cannot be found, an orderly end:
// "ERROR: Missing "name", make sure you are in the right dir."
std::string MissingFileMessage(std::string_view name);

}  // namespace cv
