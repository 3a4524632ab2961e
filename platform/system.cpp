#include "platform/system.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cv {

std::optional<uint64_t> MemAvailableFromMeminfo(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  size_t at = 0;
  while (at < meminfo.size()) {
    size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, kKey.size()) != kKey) continue;
    uint64_t value = 0;
    bool digits = false;
    // Blanks before the number are skipped and the first other character after it ends it:
    // "MemAvailable:  2048 kB" gives 2048, returned as 2097152 bytes.
    for (char ch : line.substr(kKey.size())) {
      if (ch >= '0' && ch <= '9') {
        value = value * 10 + static_cast<uint64_t>(ch - '0');
        digits = true;
      } else if (digits) {
        break;
      }
    }
    if (!digits) return std::nullopt;
    bool kilobytes = line.find("kB") != std::string_view::npos;
    return kilobytes ? value * 1024 : value;
  }
  return std::nullopt;
}

uint64_t MemAvail() {
  std::ifstream in("/proc/meminfo");
  std::stringstream ss;
  ss << in.rdbuf();
  // If the file cannot be read the text is empty, the parser finds nothing and the page count
  // below is used.
  if (std::optional<uint64_t> v = MemAvailableFromMeminfo(ss.str())) return *v;
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(size) : 0;
}

uint32_t ClockSeed() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // The process number fills the upper half, so programs started at the same instant still differ;
  // the shifts below carry it into the 32 bits returned.
  uint64_t x = static_cast<uint64_t>(ts.tv_sec) * 1000000007u ^ static_cast<uint64_t>(ts.tv_nsec) ^
               (static_cast<uint64_t>(getpid()) << 32);
  x ^= x >> 33;  // mix the bits so that close clocks give distant seeds
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return static_cast<uint32_t>(x);
}

std::string PrinterPath() {
  const char* env = std::getenv("CARDVAULT_PRINTER");
  return env != nullptr && *env != '\0' ? env : "/dev/lp0";
}

namespace {

// How often a printer that takes nothing is tried again.
constexpr int kPrinterRetryMs = 20;

// write() with SIGPIPE held back: a pipe whose reader went away gives EPIPE
// instead of ending the program; the signal it raised is taken away again.
ssize_t WriteWithoutSigpipe(int fd, std::string_view bytes) {
  sigset_t pipeSignal, old, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t n = write(fd, bytes.data(), bytes.size());
  const int err = errno;
  if (n < 0 && err == EPIPE && !alreadyPending) {
    timespec none{};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return n;
}

}  // namespace

bool Printer::Open() {
  Close();
  const char* env = std::getenv("CARDVAULT_PRINTER");
  bool named = env != nullptr && *env != '\0';
  // Opening does not wait for a printer that is off line, and writes do not
  // block: a printer that takes nothing is waited for here, where Esc works.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  if (named) flags |= O_CREAT;  // a print file of the user's choice; never a file in /dev
  fd_ = open(PrinterPath().c_str(), flags, 0644);
  failed_ = fd_ < 0;
  stopped_ = false;
  return fd_ >= 0;
}

bool Printer::GiveUp(uint64_t sinceMs) {
  while (KeyPressed(c_)) {
    if (ReadKeyCode(c_) == kKeyEsc) {
      stopped_ = true;
      return true;
    }
  }
  if (NowMs(c_) - sinceMs >= kPrinterPatienceMs) return true;
  Delay(c_, kPrinterRetryMs);
  return false;
}

bool Printer::Write(std::string_view bytes) {
  if (!Ready()) return false;
  uint64_t progress = NowMs(c_);
  while (!bytes.empty()) {
    ssize_t n = WriteWithoutSigpipe(fd_, bytes);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      progress = NowMs(c_);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !GiveUp(progress)) continue;
    failed_ = true;
    return false;
  }
  return true;
}

void Printer::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace cv
