#include "platform/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

namespace cv {
namespace {

// The armed plan lives in plain static storage: the handlers read it as it stands.
struct Armed {
  int ttyFd = -1;
  bool haveTermios = false;
  termios saved{};
  bool flushInput = false;
  char bytes[kMaxRestoreBytes] = {};
  size_t length = 0;
  int heldStderr = -1;
  int realStderr = -1;
  bool haveActive = false;
  termios active{};
  char resumeBytes[kMaxRestoreBytes] = {};
  size_t resumeLength = 0;
};
Armed g_plan;
// The terminal was put back for a stop: going on sets it up again.
std::atomic<bool> g_leftForStop{false};
std::atomic<bool> g_armed{false};

// The signals that end the program and the ones that report a fault; each
// handler restores and then lets the signal take its earlier course.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXCPU, SIGXFSZ,
                                  SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT, SIGTRAP, SIGSYS};
struct sigaction g_previous[NSIG];

int g_resizePipe[2] = {-1, -1};
std::atomic<bool> g_resized{false};

std::terminate_handler g_previousTerminate = nullptr;

alignas(16) char g_altStack[64 * 1024];

void WriteAll(int fd, const char* data, size_t len) {
  while (len > 0) {
    ssize_t n = write(fd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    len -= static_cast<size_t>(n);
  }
}

void OnEndingSignal(int sig) {
  int savedErrno = errno;
  RunRestore();
  // Back to what was there before, and again: the default action ends the
  // program (with a core dump where it makes one) once this handler returns.
  sigaction(sig, &g_previous[sig], nullptr);
  raise(sig);
  errno = savedErrno;
}

void OnResize(int) {
  int savedErrno = errno;
  g_resized.store(true);
  if (g_resizePipe[1] >= 0) {
    char b = 'w';
    ssize_t n = write(g_resizePipe[1], &b, 1);  // a full pipe already wakes the wait
    (void)n;
  }
  errno = savedErrno;
}

void WakeForRedraw() {
  g_resized.store(true);
  if (g_resizePipe[1] >= 0) {
    char b = 'c';
    ssize_t n = write(g_resizePipe[1], &b, 1);
    (void)n;
  }
}

// Sets the terminal up again after a stop; the program redraws everything.
void Resume() {
  if (g_armed.load() && g_plan.ttyFd >= 0 && g_plan.haveActive) {
    tcsetattr(g_plan.ttyFd, TCSANOW, &g_plan.active);
    if (g_leftForStop.load()) WriteAll(g_plan.ttyFd, g_plan.resumeBytes, g_plan.resumeLength);
  }
  g_leftForStop.store(false);
  WakeForRedraw();
}

// SIGTSTP from outside (kill, a shell's job control): the terminal as it
// was, the stop itself, then the program's terminal again.
void OnStop(int) {
  int savedErrno = errno;
  if (g_armed.load() && g_plan.ttyFd >= 0) {
    WriteAll(g_plan.ttyFd, g_plan.bytes, g_plan.length);
    if (g_plan.haveTermios) tcsetattr(g_plan.ttyFd, TCSANOW, &g_plan.saved);
    g_leftForStop.store(true);
  }
  struct sigaction dfl {}, mine {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &mine);
  sigset_t stop, old;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, &old);
  raise(SIGTSTP);  // the program stops here until SIGCONT
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  Resume();
  errno = savedErrno;
}

// SIGCONT after a stop the program did not see coming (SIGSTOP): the
// settings again, and everything redrawn.
void OnContinue(int) {
  int savedErrno = errno;
  Resume();
  errno = savedErrno;
}

void OnTerminate() {
  RunRestore();
  if (g_previousTerminate != nullptr) g_previousTerminate();
  std::abort();
}

void InstallHooks() {
  stack_t ss{};
  ss.ss_sp = g_altStack;
  ss.ss_size = sizeof g_altStack;
  sigaltstack(&ss, nullptr);  // so that a stack overflow still restores

  for (int sig : kEndingSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN && !(old.sa_flags & SA_SIGINFO)) continue;  // keep it ignored
    g_previous[sig] = old;
    struct sigaction sa {};
    sa.sa_handler = OnEndingSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    sigaction(sig, &sa, nullptr);
  }
  struct sigaction old {};
  sigaction(SIGTSTP, nullptr, &old);
  if (old.sa_handler != SIG_IGN) {  // a shell without job control keeps it ignored
    struct sigaction sa {};
    sa.sa_handler = OnStop;
    sigemptyset(&sa.sa_mask);
    sigaddset(&sa.sa_mask, SIGCONT);  // its handler runs after the stop's own resume
    sa.sa_flags = SA_ONSTACK | SA_RESTART;
    sigaction(SIGTSTP, &sa, nullptr);
  }
  struct sigaction cont {};
  cont.sa_handler = OnContinue;
  sigemptyset(&cont.sa_mask);
  cont.sa_flags = SA_ONSTACK | SA_RESTART;
  sigaction(SIGCONT, &cont, nullptr);
  ResizePipe();  // the resume wakes the input wait through it
  std::atexit(RunRestore);
  g_previousTerminate = std::set_terminate(OnTerminate);
}

}  // namespace

void ArmRestore(const RestorePlan& plan) {
  static std::once_flag once;
  std::call_once(once, InstallHooks);
  g_armed.store(false);
  g_plan.ttyFd = plan.ttyFd;
  g_plan.haveTermios = plan.haveTermios;
  g_plan.saved = plan.saved;
  g_plan.flushInput = plan.flushInput;
  g_plan.length = std::min(plan.bytes.size(), kMaxRestoreBytes);
  if (g_plan.length > 0) std::memcpy(g_plan.bytes, plan.bytes.data(), g_plan.length);
  g_plan.heldStderr = plan.heldStderr;
  g_plan.realStderr = plan.realStderr;
  g_plan.haveActive = plan.haveActive;
  g_plan.active = plan.active;
  g_plan.resumeLength = std::min(plan.resumeBytes.size(), kMaxRestoreBytes);
  if (g_plan.resumeLength > 0)
    std::memcpy(g_plan.resumeBytes, plan.resumeBytes.data(), g_plan.resumeLength);
  g_armed.store(true);
}

ScopedKeyMode::ScopedKeyMode(int fd, bool ctrlCIsAKey) {
  termios saved{};
  if (!isatty(fd) || tcgetattr(fd, &saved) != 0) return;
  termios t = saved;
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  if (ctrlCIsAKey) {
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG | IEXTEN);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON);
  }
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  RestorePlan plan;
  plan.ttyFd = fd;
  plan.haveTermios = true;
  plan.saved = saved;
  plan.haveActive = true;
  plan.active = t;
  ArmRestore(plan);
  active_ = tcsetattr(fd, TCSANOW, &t) == 0;
  if (!active_) RunRestore();
}

ScopedKeyMode::~ScopedKeyMode() {
  if (active_) RunRestore();
}

void RunRestore() {
  if (!g_armed.exchange(false)) return;
  if (g_plan.ttyFd >= 0) {
    WriteAll(g_plan.ttyFd, g_plan.bytes, g_plan.length);
    if (g_plan.haveTermios) {
      tcsetattr(g_plan.ttyFd, TCSANOW, &g_plan.saved);
      if (g_plan.flushInput) tcflush(g_plan.ttyFd, TCIFLUSH);
    }
  }
  if (g_plan.heldStderr >= 0 && g_plan.realStderr >= 0) {
    dup2(g_plan.realStderr, STDERR_FILENO);
    char buf[4096];
    if (lseek(g_plan.heldStderr, 0, SEEK_SET) == 0) {
      for (;;) {
        ssize_t n = read(g_plan.heldStderr, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        WriteAll(STDERR_FILENO, buf, static_cast<size_t>(n));
      }
    }
    close(g_plan.heldStderr);
    close(g_plan.realStderr);
    g_plan.heldStderr = g_plan.realStderr = -1;
  }
}

bool RestoreArmed() {
  return g_armed.load();
}

int ResizePipe() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (pipe2(g_resizePipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = OnResize;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, nullptr);
  });
  return g_resizePipe[0];
}

bool TakeResize() {
  if (g_resizePipe[0] >= 0) {
    char buf[64];
    while (read(g_resizePipe[0], buf, sizeof buf) > 0) {
    }
  }
  return g_resized.exchange(false);
}

}  // namespace cv
