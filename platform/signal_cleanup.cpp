/*
 * Deletes registered temporary files when SIGINT, SIGTERM or SIGHUP is caught, then lets the
 * earlier action run. Watching and forgetting a file fill and free slots of a fixed table that the
 * handler walks. The first watch or hold installs the handlers; a hold blocks these signals for
 * its lifetime.
 */
#include "platform/signal_cleanup.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace cv {
namespace {

// The handler reads these as they stand, so they live in plain static storage.
struct Watched {
  std::atomic<bool> used{false};
  char path[4096] = {};
};
constexpr int kWatchedFiles = 8;
Watched g_watched[kWatchedFiles];

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[NSIG];

void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  for (Watched& w : g_watched)
    if (w.used.load()) ::unlink(w.path);
  // The earlier handler (or the default end) runs once this one returns.
  sigaction(sig, &g_previous[sig], nullptr);
  // Blocked while its handler runs, the signal stays pending until the return, then meets the
  // restored action.
  raise(sig);
  errno = savedErrno;
}

void InstallHandlers() {
  for (int sig : kCleanupSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN && !(old.sa_flags & SA_SIGINFO)) continue;  // nohup and the like
    g_previous[sig] = old;
    struct sigaction sa {};
    sa.sa_handler = OnEndingSignal;
    sigemptyset(&sa.sa_mask);
    for (int other : kCleanupSignals) sigaddset(&sa.sa_mask, other);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
  }
}

void InstallOnce() {
  static std::once_flag once;
  std::call_once(once, InstallHandlers);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  InstallOnce();
  sigset_t held;
  sigemptyset(&held);
  for (int sig : kCleanupSignals) sigaddset(&held, sig);
  // Saving the caller's mask lets an inner hold end without unblocking the signals early.
  pthread_sigmask(SIG_BLOCK, &held, &old_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

void WatchTemporaryFile(const std::string& path) {
  InstallOnce();
  // At most 4095 bytes fit before the terminating zero; a longer path goes unwatched.
  if (path.size() >= sizeof g_watched[0].path) return;
  for (Watched& w : g_watched) {
    if (w.used.load()) continue;
    std::memcpy(w.path, path.c_str(), path.size() + 1);
    // Set last, so the handler never takes up a half-copied path.
    w.used.store(true);
    return;
  }
}

void ForgetTemporaryFile(const std::string& path) {
  for (Watched& w : g_watched)
    if (w.used.load() && path == w.path) {
      w.used.store(false);
      return;
    }
}

}  // namespace cv
