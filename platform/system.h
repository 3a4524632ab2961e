#pragma once
// The rest of the PC's services: free memory, the printer and a seed from the
// real-time clock. (Free disk space is DiskFree, platform/files.h.)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace cv {

// The memory available to the program in bytes: MemAvailable of /proc/meminfo.
uint64_t MemAvail();
// MemAvailable in bytes from the text of /proc/meminfo, if it is there.
std::optional<uint64_t> MemAvailableFromMeminfo(std::string_view meminfo);

// A seed from the real-time clock (different from run to run).
uint32_t ClockSeed();

// The printer: the device or file named by CARDVAULT_PRINTER, else /dev/lp0.
std::string PrinterPath();

// The printer channel. It is "not ready" when it cannot be opened for writing,
// a write fails (a pipe whose reader went away included: that ends nothing
// but the print), or it takes no byte for kPrinterPatienceMs; from then on
// nothing more is sent. While it takes nothing, Esc leaves the print
// (Stopped()); the waiting runs on the console's clock and keeps the keys.
// Bytes go out as they stand (CP437, with the program's own line ends and
// form feeds).
class Printer {
 public:
  explicit Printer(Console& c) : c_(c) {}
  ~Printer() { Close(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Opens the printer; false when it is not ready. A file named by
  // CARDVAULT_PRINTER is created if it is missing and added to at its end.
  bool Open();
  // Sends the bytes; false when the printer is (or now becomes) not ready or
  // the user left the print with Esc.
  bool Write(std::string_view bytes);
  bool Ready() const { return fd_ >= 0 && !failed_; }
  // The user pressed Esc while the printer took nothing.
  bool Stopped() const { return stopped_; }
  void Close();

 private:
  // While the printer takes nothing: true when the print is to end.
  bool GiveUp(uint64_t sinceMs);

  Console& c_;
  int fd_ = -1;
  bool failed_ = false;
  bool stopped_ = false;
};

// A printer that takes no byte for this long is not ready.
constexpr uint64_t kPrinterPatienceMs = 5000;

}  // namespace cv
