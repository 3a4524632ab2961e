#pragma once
// The folder of a file test and the small file helpers the file tests share.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/io_error.h"
#include "tests/support/temp_folder.h"

namespace cv::testing {

// The file tests work inside their folder: it is the current directory.
class FilesFolder : public TempFolder {
 public:
  FilesFolder() : TempFolder(Enter::Yes, "cvfiles") {}
};

// The IoError number an operation raises, or 0 when it raises none.
template <typename Fn>
int ErrorOf(Fn fn) {
  try {
    fn();
  } catch (const IoError& e) {
    return e.code;
  }
  return 0;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs fn in a child process and returns its exit code (-1 when it did not exit).
inline int InChild(const std::function<int()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int code = 1;
    try {
      code = fn();
    } catch (...) {
      code = 99;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Limits the size of every file the calling process writes (a small disk);
// a write past the limit fails instead of raising SIGXFSZ.
inline void LimitFileSize(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// In a child process: makes path read-only by binding it over itself
// read-only in a mount namespace of the child's own. False when the system
// does not allow it.
inline bool MakeReadOnlyInChild(const std::string& path) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return ::mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Whether this process may write path despite its permissions (root may).
inline bool CanWriteAnyway(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace cv::testing
