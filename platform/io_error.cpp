/*
 * Maps errno values to the DOS run-time numbers, raises them as IoError and words the messages.
 * Several errno values share one number, so the exception also carries the errno itself for
 * callers that need the finer cause.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <cstring>

namespace cv {

int IoErrorCodeFromErrno(int err, bool write) {
  switch (err) {
    case ENOENT: return kIoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kIoPathNotFound;
    case EMFILE:
    case ENFILE: return kIoTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ETXTBSY: return kIoAccessDenied;
    case EXDEV: return kIoNotSameDevice;
    case EROFS: return kIoWriteProtected;
    case EBADF: return kIoFileNotOpen;
    case ENXIO:
    case ENODEV: return kIoDriveNotReady;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kIoWriteError;
    // The direction matters only here: EIO gives 101 for a write and 100 for a read.
    default: return write ? kIoWriteError : kIoReadError;
  }
}

void RaiseIoError(int err, const std::string& file, bool write) {
  // With errno 0 the reason stays empty, which keeps strerror's text for "no error" out of the
  // report.
  throw IoError(IoErrorCodeFromErrno(err, write), file, err != 0 ? std::strerror(err) : "", err);
}

std::string IoErrorReport(const IoError& e) {
  std::string text = "Runtime error " + std::to_string(e.code) + "\n";
  if (!e.file.empty() || !e.reason.empty()) {
    text += e.file;
    if (!e.file.empty() && !e.reason.empty()) text += ": ";
    text += e.reason;
    text += "\n";
  }
  return text;
}

std::string MissingFileMessage(std::string_view name) {
  return "ERROR: Missing \"" + std::string(name) + "\", make sure you are in the right dir.";
}

}  // namespace cv
