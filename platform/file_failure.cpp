/*
 * Turns a raised IoError into a reason the user can be told. The errno decides first, and the
 * run-time code is consulted only when the errno matches no case. Permission refusals are narrowed
 * down by asking the file system again, so that answer reflects its state after the failure.
 */
#include "platform/file_failure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"

namespace cv {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A refusal of permissions: the file's own, or its folder's (the folder
// its links lead to, where a replacement is made).
FileFault AccessFault(const std::string& named) {
  std::string path = named;
  try {
    path = LinkTarget(named);
  } catch (const IoError&) {
    // A loop of links: the folder as named.
  }
  if (Exists(path)) {
    // Write access is asked first, so a file that allows neither writing nor reading is reported
    // as read-only.
    if (::access(path.c_str(), W_OK) != 0) return FileFault::FileReadOnly;
    if (::access(path.c_str(), R_OK) != 0) return FileFault::Unreadable;
  }
  if (::access(FolderOfPath(path).c_str(), W_OK) != 0) return FileFault::FolderReadOnly;
  return FileFault::AccessDenied;
}

}  // namespace

FileFault FaultOf(const IoError& e) {
  switch (e.err) {
    case EACCES:
    case EPERM: return AccessFault(e.file);
    case ENOENT:
    case ENOTDIR: return FileFault::FolderMissing;
    case ENOSPC:
    case EDQUOT: return FileFault::DiskFull;
    case EFBIG: return FileFault::FileTooLarge;
    case ENAMETOOLONG: return FileFault::NameTooLong;
    case EROFS: return FileFault::DiskReadOnly;
    case EISDIR: return FileFault::FolderInTheWay;
    case EMFILE:
    case ENFILE: return FileFault::TooManyFiles;
    default: break;
  }
  // An IoError the program raised itself has errno 0, so its code is all there is to go by.
  switch (e.code) {
    case kIoWriteProtected: return FileFault::DiskReadOnly;
    case kIoAccessDenied: return AccessFault(e.file);
    default: return FileFault::DiskError;
  }
}

std::optional<FileFailure> AttemptFileOperation(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const IoError& e) {
    // Only IoError becomes a result; any other exception from operation passes through to the
    // caller.
    return FileFailure{FaultOf(e)};
  }
  return std::nullopt;
}

}  // namespace cv
