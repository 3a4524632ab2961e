#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_io.h"
#include "platform/io_error.h"

namespace cv {
namespace {
constexpr size_t kWriteBuffer = 64 * 1024;
}  // namespace

int BeginReplacement(const std::string& path, std::string& tempPath) {
  struct stat st {};
  bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) RaiseIoError(EISDIR, path, true);
  if (exists && ::access(path.c_str(), W_OK) != 0) RaiseIoError(errno, path, true);
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = dir + "." + base + ".XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) RaiseCreateError(errno, path);
  tempPath = pattern;
  if (exists) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Ownership is kept where allowed; the content does not depend on it.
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
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0 && errno != EINTR) {
    int err = errno;
    AbandonReplacement(fd, tempPath);
    RaiseIoError(err, path, true);
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    int err = errno;
    AbandonReplacement(fd, tempPath);
    RaiseIoError(err, path, true);
  }
  // Makes the new name itself lasting; a failure here loses nothing already written.
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void AbandonReplacement(int& fd, const std::string& tempPath) noexcept {
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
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
