#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/io_error.h"

namespace cv {
namespace {

const char kEmpty[kMappedPadding] = {};

}  // namespace

void MappedFile::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseIoError(errno, path, false);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    RaiseIoError(err, path, false);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    RaiseIoError(EISDIR, path, false);
  }
  size_t size = static_cast<size_t>(st.st_size);
  if (size == 0) {
    ::close(fd);
    data_ = kEmpty;
    return;
  }
  // An anonymous reservation one padding longer than the file, with the file
  // mapped over its start: the padding lies in zero pages of our own, also
  // when the file ends exactly at a page boundary.
  size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  size_t total = (size + kMappedPadding + page - 1) / page * page;
  void* area = ::mmap(nullptr, total, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) {
    int err = errno;
    ::close(fd);
    RaiseIoError(err, path, false);
  }
  void* file = ::mmap(area, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0);
  int err = errno;
  ::close(fd);
  if (file == MAP_FAILED) {
    ::munmap(area, total);
    RaiseIoError(err, path, false);
  }
  ::madvise(area, size, MADV_SEQUENTIAL);
  map_ = area;
  mapSize_ = total;
  data_ = static_cast<const char*>(area);
  size_ = size;
}

void MappedFile::Close() {
  if (map_ != nullptr) ::munmap(map_, mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
  data_ = nullptr;
  size_ = 0;
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void WriteStandardError(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

}  // namespace cv
