#pragma once
// The rest of the PC's services: free memory, the printer and a seed from the
// real-time clock. (Free disk space is DiskFree, platform/files.h.)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cv {

// The memory available to the program in bytes: MemAvailable of /proc/meminfo.
uint64_t MemAvail();
// MemAvailable in bytes from the text of /proc/meminfo, if it is there.
std::optional<uint64_t> MemAvailableFromMeminfo(std::string_view meminfo);

// A seed from the real-time clock (different from run to run).
uint32_t ClockSeed();

// The printer: the device or file named by CARDVAULT_PRINTER, else /dev/lp0.
std::string PrinterPath();

// The printer channel. It is "not ready" when it cannot be opened for writing
// or a write fails; from then on nothing more is sent. Bytes go out as they
// stand (CP437, with the program's own line ends and form feeds).
class Printer {
 public:
  Printer() = default;
  ~Printer() { Close(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Opens the printer; false when it is not ready. A file named by
  // CARDVAULT_PRINTER is created if it is missing and added to at its end.
  bool Open();
  // Sends the bytes; false when the printer is (or now becomes) not ready.
  bool Write(std::string_view bytes);
  bool Ready() const { return fd_ >= 0 && !failed_; }
  void Close();

 private:
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace cv
