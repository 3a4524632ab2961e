#pragma once
// The temporary files being written right now, removed when SIGINT, SIGTERM
// or SIGHUP ends the program (Ctrl+C at a tool, a kill, a closed terminal),
// so that no half-written hidden file stays behind. The signal then takes its
// earlier course (another handler, or the end of the program); a signal the
// program was started with ignored stays ignored.
#include <signal.h>

#include <string>

namespace cv {

// Holds SIGINT, SIGTERM and SIGHUP back while it lives (the handlers are
// installed first), so that a temporary file made meanwhile is watched
// before one of them can end the program; they arrive when it ends.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// A temporary file from now on being written; at most a few at a time are
// watched (more are left to the clean-up of leftovers).
void WatchTemporaryFile(const std::string& path);
// The file was renamed to its target or removed.
void ForgetTemporaryFile(const std::string& path);

}  // namespace cv
