#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "platform/leftover_files.h"
#include "platform/signal_cleanup.h"

namespace cv {
namespace {

constexpr size_t kWriteBuffer = 64 * 1024;

// The folder part of a path ("" or ending in "/") and the name behind it.
void SplitPath(const std::string& path, std::string& dir, std::string& base) {
  size_t slash = path.rfind('/');
  dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  base = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int BeginReplacement(const std::string& path, std::string& tempPath) {
  // A link stays a link: its target is the file replaced.
  const std::string target = LinkTarget(path);
  struct stat st {};
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) RaiseIoError(EISDIR, path, true);
  if (exists && ::access(target.c_str(), W_OK) != 0) RaiseIoError(errno, path, true);
  std::string dir, base;
  SplitPath(target, dir, base);
  // What a killed run of this program left for this file goes first.
  RemoveLeftoversOf(dir, base);
  std::string pattern;
  int fd = -1;
  const EndingSignalsHeld held;  // until the new file is watched
  for (int attempt = 0; fd < 0; ++attempt) {
    pattern = TemporaryPattern(dir, base);
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) RaiseCreateError(errno, path);
    // Held while it is written, so that no clean-up takes it for a leftover.
    if (!LockTemporaryFile(fd) && attempt < 3) {
      ::close(fd);
      fd = -1;
    }
  }
  tempPath = pattern;
  WatchTemporaryFile(tempPath);
  if (exists) {
    // The owner, or else at least the group, so that a shared file stays
    // readable to those who shared it; then the mode (a change of owner may clear bits).
    if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
      // Not a member of the group: the file gets the writer's own.
    }
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  return fd;
}

void CommitReplacement(int& fd, const std::string& tempPath, const std::string& path) {
  if (::fsync(fd) != 0 && errno != EINVAL) {
    int err = errno;
    AbandonReplacement(fd, tempPath);
    RaiseIoError(err, path, true);
  }
  // Renamed while still open and locked: no clean-up can take it before.
  const std::string target = LinkTarget(path);
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    int err = errno;
    AbandonReplacement(fd, tempPath);
    RaiseIoError(err, path, true);
  }
  ForgetTemporaryFile(tempPath);
  ::close(fd);  // the content is on the disk already
  fd = -1;
  // Makes the new name itself lasting; a failure here loses nothing already written.
  std::string dir, base;
  SplitPath(target, dir, base);
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void AbandonReplacement(int& fd, const std::string& tempPath) noexcept {
  if (!tempPath.empty()) {
    ::unlink(tempPath.c_str());
    ForgetTemporaryFile(tempPath);
  }
  if (fd >= 0) ::close(fd);
  fd = -1;
}

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  if (mode_ == WriteMode::Create) {
    try {
      Flush();
    } catch (const IoError&) {
      // Already failing: the error that brought us here is the one reported.
    }
  }
  Abandon();
}

void OutputFile::Open(const std::string& path, WriteMode mode) {
  Abandon();
  mode_ = mode;
  path_ = path;
  buffer_.clear();
  if (mode == WriteMode::Replace) {
    fd_ = BeginReplacement(path, writePath_);
  } else {
    int how = mode == WriteMode::Append ? O_APPEND : O_TRUNC;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | how | O_CLOEXEC, 0666);
    if (fd < 0) RaiseCreateError(errno, path);
    fd_ = fd;
    writePath_ = path;
    struct stat st {};
    appendStart_ = mode == WriteMode::Append && ::fstat(fd, &st) == 0 ? st.st_size : 0;
  }
}

void OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw IoError(kIoFileNotOpen, path_, "file not open");
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteBuffer) Flush();
}

void OutputFile::Flush() {
  if (buffer_.empty()) return;
  std::string pending;
  // The buffer is emptied before writing, so after a failed write the destructor's Flush does not
  // send the same bytes again.
  pending.swap(buffer_);
  WriteAll(fd_, pending.data(), pending.size(), path_);
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  Flush();
  if (mode_ == WriteMode::Replace) {
    CommitReplacement(fd_, writePath_, path_);
  } else {
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) RaiseIoError(errno, path_, true);
  }
}

void OutputFile::Abandon() {
  if (fd_ < 0) return;
  if (mode_ == WriteMode::Replace) {
    AbandonReplacement(fd_, writePath_);
  } else {
    if (mode_ == WriteMode::Append && ::ftruncate(fd_, static_cast<off_t>(appendStart_)) != 0) {
      // Nothing more can be done: the part of the append that reached the file stays.
    }
    ::close(fd_);
    fd_ = -1;
  }
  buffer_.clear();
}

void ReplaceFileContent(const std::string& path, std::string_view content) {
  OutputFile out(path, WriteMode::Replace);
  out.Write(content);
  out.Close();
}

}  // namespace cv
