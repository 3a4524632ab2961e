/*
 * Keeps fixed-size records in a file and reaches each one by its byte offset, through pread and
 * pwrite. Appended records gather in pending and go out as one block at the current end of the
 * file; reads and in-place writes flush that block first, so they work on a file that already
 * holds it. A replacement is built under tempPath and takes over path only in CloseRecordFile.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/io_error.h"

namespace cv {
namespace {

// Appended records are written in blocks of about this many bytes.
constexpr size_t kAppendBlock = 64 * 1024;

void RequireOpen(const RecordFile& f) {
  if (f.fd < 0) throw IoError(kIoFileNotOpen, f.path, "file not open");
}

void RequireWritable(const RecordFile& f) {
  if (!f.writable) throw IoError(kIoAccessDenied, f.path, "opened for reading only");
}

void WriteAt(RecordFile& f, const char* data, size_t size, off_t offset) {
  while (size > 0) {
    ssize_t n = ::pwrite(f.fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseIoError(errno, f.path, true);
    // A write that takes no bytes sets no errno and would repeat for ever, so it is reported as a
    // full disk.
    if (n == 0) RaiseIoError(ENOSPC, f.path, true);
    data += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
}

off_t FileSize(const RecordFile& f) {
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) RaiseIoError(errno, f.path, false);
  return st.st_size;
}

void FlushPending(RecordFile& f) {
  if (f.pending.empty()) return;
  std::string block;
  // The swap empties pending before the write, so a block whose write throws is not sent again by
  // a later flush or close.
  block.swap(f.pending);
  WriteAt(f, block.data(), block.size(), FileSize(f));
}

// Both factors are widened before the multiplication, so the product is not limited to int. With
// records of 100 bytes, record 3 starts at byte 300.
off_t OffsetOf(const RecordFile& f, int r) {
  return static_cast<off_t>(r) * static_cast<off_t>(f.recordSize);
}

}  // namespace

// Nothing is flushed here: records still pending are dropped, so a caller that wants them kept
// must call CloseRecordFile.
RecordFile::~RecordFile() {
  if (!tempPath.empty()) {
    AbandonReplacement(fd, tempPath);
  } else if (fd >= 0) {
    ::close(fd);
  }
}

void OpenRecordFile(RecordFile& f, const std::string& path, size_t recordSize, bool forWriting) {
  CloseRecordFile(f);
  int fd = ::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) RaiseIoError(errno, path, forWriting);
  struct stat st {};
  // A directory can be opened for reading without an error, so it is turned away here.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseIoError(EISDIR, path, forWriting);
  }
  f.fd = fd;
  f.path = path;
  // A size of zero becomes 1, since RecordCount divides by it.
  f.recordSize = recordSize > 0 ? recordSize : 1;
  f.writable = forWriting;
  f.tempPath.clear();
  f.pending.clear();
}

void CreateRecordFile(RecordFile& f, const std::string& path, size_t recordSize, WriteMode mode) {
  CloseRecordFile(f);
  std::string temp;
  int fd;
  if (mode == WriteMode::Replace) {
    fd = BeginReplacement(path, temp);
  } else {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) RaiseCreateError(errno, path);
  }
  f.fd = fd;
  f.path = path;
  f.recordSize = recordSize > 0 ? recordSize : 1;
  f.writable = true;
  f.tempPath = temp;
  f.pending.clear();
}

int RecordCount(const RecordFile& f) {
  RequireOpen(f);
  // Pending records count without being flushed: 300 bytes on disk and 200 pending make 5 records
  // of 100 bytes.
  off_t size = FileSize(f) + static_cast<off_t>(f.pending.size());
  return static_cast<int>(size / static_cast<off_t>(f.recordSize));
}

void ReadRecords(RecordFile& f, int first, int count, void* data) {
  RequireOpen(f);
  FlushPending(f);
  if (first < 0 || count < 0) throw IoError(kIoReadError, f.path, "no such record");
  char* out = static_cast<char*>(data);
  const size_t want = static_cast<size_t>(count) * f.recordSize;
  const off_t offset = OffsetOf(f, first);
  size_t got = 0;
  while (got < want) {
    ssize_t n = ::pread(f.fd, out + got, want - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseIoError(errno, f.path, false);
    if (n == 0) throw IoError(kIoReadError, f.path, "record beyond the end of the file");
    got += static_cast<size_t>(n);
  }
}

void WriteRecord(RecordFile& f, int r, const void* data) {
  RequireOpen(f);
  RequireWritable(f);
  FlushPending(f);
  if (r < 0) throw IoError(kIoWriteError, f.path, "no such record");
  WriteAt(f, static_cast<const char*>(data), f.recordSize, OffsetOf(f, r));
}

void AppendRecord(RecordFile& f, const void* data) {
  RequireOpen(f);
  RequireWritable(f);
  f.pending.append(static_cast<const char*>(data), f.recordSize);
  // With records of 100 bytes, the 656th append brings pending to 65600 bytes and sends the block.
  if (f.pending.size() >= kAppendBlock) FlushPending(f);
}

void CloseRecordFile(RecordFile& f) {
  if (f.fd < 0) return;
  FlushPending(f);
  if (!f.tempPath.empty()) {
    CommitReplacement(f.fd, f.tempPath, f.path);
    f.tempPath.clear();
  } else {
    int closed = ::close(f.fd);
    // The descriptor is forgotten before the error is raised, so the destructor cannot close the
    // same number twice.
    f.fd = -1;
    if (closed != 0 && errno != EINTR) RaiseIoError(errno, f.path, true);
  }
  f.writable = false;
}

}  // namespace cv
