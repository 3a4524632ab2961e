#include "common/card_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>

#include "platform/io_error.h"

namespace cv {
namespace {

static_assert(std::is_trivially_copyable_v<CardRecord>);

// Appended records are written in blocks of this many.
constexpr size_t kAppendBlock = 48;

void RequireOpen(const CardDatabase& db) {
  if (db.fd < 0) throw IoError(kIoFileNotOpen, db.path, "file not open");
}

void WriteAt(CardDatabase& db, const char* data, size_t size, off_t offset) {
  while (size > 0) {
    ssize_t n = ::pwrite(db.fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseIoError(errno, db.path, true);
    if (n == 0) RaiseIoError(ENOSPC, db.path, true);
    data += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
}

off_t FileSize(const CardDatabase& db) {
  struct stat st {};
  if (::fstat(db.fd, &st) != 0) RaiseIoError(errno, db.path, false);
  return st.st_size;
}

void FlushPending(CardDatabase& db) {
  if (db.pending.empty()) return;
  std::string block;
  block.swap(db.pending);
  WriteAt(db, block.data(), block.size(), FileSize(db));
}

}  // namespace

CardDatabase::~CardDatabase() {
  if (!tempPath.empty()) {
    AbandonReplacement(fd, tempPath);
  } else if (fd >= 0) {
    ::close(fd);
  }
}

void OpenCardDatabase(CardDatabase& db, const std::string& path, bool forWriting) {
  CloseCardDatabase(db);
  int fd = ::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) RaiseIoError(errno, path, forWriting);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseIoError(EISDIR, path, forWriting);
  }
  db.fd = fd;
  db.path = path;
  db.writable = forWriting;
  db.tempPath.clear();
  db.pending.clear();
}

void CreateCardDatabase(CardDatabase& db, const std::string& path, WriteMode mode) {
  CloseCardDatabase(db);
  std::string temp;
  int fd;
  if (mode == WriteMode::Replace) {
    fd = BeginReplacement(path, temp);
  } else {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == ENOENT) throw IoError(kIoPathNotFound, path, std::strerror(errno));
      RaiseIoError(errno, path, true);
    }
  }
  db.fd = fd;
  db.path = path;
  db.writable = true;
  db.tempPath = temp;
  db.pending.clear();
}

int RecordCount(const CardDatabase& db) {
  RequireOpen(db);
  off_t size = FileSize(db) + static_cast<off_t>(db.pending.size());
  return static_cast<int>(size / static_cast<off_t>(kCardRecordSize));
}

void ReadCardRecord(CardDatabase& db, int r, CardRecord& record) {
  RequireOpen(db);
  FlushPending(db);
  if (r < 0) throw IoError(kIoReadError, db.path, "no such record");
  char buffer[kCardRecordSize];
  size_t got = 0;
  off_t offset = static_cast<off_t>(r) * static_cast<off_t>(kCardRecordSize);
  while (got < kCardRecordSize) {
    ssize_t n = ::pread(db.fd, buffer + got, kCardRecordSize - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseIoError(errno, db.path, false);
    if (n == 0) throw IoError(kIoReadError, db.path, "record beyond the end of the file");
    got += static_cast<size_t>(n);
  }
  std::memcpy(static_cast<void*>(&record), buffer, kCardRecordSize);
}

void WriteCardRecord(CardDatabase& db, int r, const CardRecord& record) {
  RequireOpen(db);
  if (!db.writable) throw IoError(kIoAccessDenied, db.path, "opened for reading only");
  FlushPending(db);
  if (r < 0) throw IoError(kIoWriteError, db.path, "no such record");
  WriteAt(db, reinterpret_cast<const char*>(&record), kCardRecordSize,
          static_cast<off_t>(r) * static_cast<off_t>(kCardRecordSize));
}

void AppendCardRecord(CardDatabase& db, const CardRecord& record) {
  RequireOpen(db);
  if (!db.writable) throw IoError(kIoAccessDenied, db.path, "opened for reading only");
  db.pending.append(reinterpret_cast<const char*>(&record), kCardRecordSize);
  if (db.pending.size() >= kAppendBlock * kCardRecordSize) FlushPending(db);
}

void CloseCardDatabase(CardDatabase& db) {
  if (db.fd < 0) return;
  FlushPending(db);
  if (!db.tempPath.empty()) {
    CommitReplacement(db.fd, db.tempPath, db.path);
    db.tempPath.clear();
  } else {
    int closed = ::close(db.fd);
    db.fd = -1;
    if (closed != 0 && errno != EINTR) RaiseIoError(errno, db.path, true);
  }
  db.writable = false;
}

}  // namespace cv
