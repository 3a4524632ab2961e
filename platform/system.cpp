/*
 * Asks the system for the available memory, a seed and a raw byte channel to the printer. Memory
 * is parsed from the text of /proc/meminfo, with a count of free pages as the fallback. A Printer
 * needs a successful Open before Write, and after a failed write it refuses more until it is
 * opened again.
 */
#include "platform/system.h"

#include <fcntl.h>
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

bool Printer::Open() {
  Close();
  const char* env = std::getenv("CARDVAULT_PRINTER");
  bool named = env != nullptr && *env != '\0';
  // Opening does not wait for a printer that is off line; writes then do.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  if (named) flags |= O_CREAT;  // a print file of the user's choice; never a file in /dev
  fd_ = open(PrinterPath().c_str(), flags, 0644);
  if (fd_ < 0) {
    failed_ = true;
    return false;
  }
  int fl = fcntl(fd_, F_GETFL);
  // Back to waiting writes: otherwise a busy printer would give EAGAIN, which Write takes as a
  // failure.
  if (fl >= 0) fcntl(fd_, F_SETFL, fl & ~O_NONBLOCK);
  failed_ = false;
  return true;
}

bool Printer::Write(std::string_view bytes) {
  if (!Ready()) return false;
  while (!bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    // A write may take only part of the bytes; the rest goes round again.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void Printer::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace cv
