#pragma once
// What undoes the full screen, prepared before it is entered: the terminal
// settings to put back, the bytes that leave the full screen, and where the
// held-back standard error waits. It runs on every way out of the program (an
// orderly leave, SIGTERM, SIGHUP, SIGINT or SIGQUIT from outside, a fatal
// signal, std::terminate, exit), and since a signal handler runs it, it only
// writes what was prepared.
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace cv {

struct RestorePlan {
  int ttyFd = -1;            // the terminal that was changed
  bool haveTermios = false;  // the settings below are to be put back
  termios saved{};
  bool flushInput = false;  // discard the input not yet read
  std::string_view bytes;   // written first (at most kMaxRestoreBytes)
  int heldStderr = -1;      // standard error is collected here, or -1
  int realStderr = -1;      // the real standard error while it is held back
  // Suspend and resume (SIGTSTP, SIGCONT): the restore above, without its
  // ending, before the program stops; these settings and bytes (at most
  // kMaxRestoreBytes) when it goes on, and a redraw asked through the resize
  // pipe.
  bool haveActive = false;
  termios active{};
  std::string_view resumeBytes;
};

constexpr size_t kMaxRestoreBytes = 512;

// Arms the restore; installs the signal handlers, the exit and terminate hooks
// on first use. A plan armed while another is armed replaces it.
void ArmRestore(const RestorePlan& plan);

// Runs the armed restore once and disarms it: writes the bytes, puts the
// settings back, discards the pending input (when planned), returns standard error to its
// place and prints what was held back. Safe inside a signal handler.
void RunRestore();

bool RestoreArmed();

// A terminal in key-at-a-time mode for the time of one wait: keys come at
// once and are not echoed, as the BIOS gives them. With ctrlCIsAKey, Ctrl+C
// and the flow-control keys arrive as keys too. The restore is armed while it
// lasts, so a signal that ends the program also puts the terminal back.
class ScopedKeyMode {
 public:
  ScopedKeyMode(int fd, bool ctrlCIsAKey);
  ~ScopedKeyMode();
  ScopedKeyMode(const ScopedKeyMode&) = delete;
  ScopedKeyMode& operator=(const ScopedKeyMode&) = delete;
  // False when fd is no terminal (or its settings could not be changed).
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

// SIGWINCH, and SIGCONT after a stop, arrive as a byte in this pipe (its read end, non-blocking), so
// that an input wait wakes up; TakeResize tells (once) that one came.
int ResizePipe();
bool TakeResize();

}  // namespace cv
