// The terminal device, run in the test-only probe program on a pseudo
// terminal: every way out puts the terminal back, keys and the mouse arrive
// decoded, a small terminal gets the size message.
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/presenter.h"

namespace cv {
namespace {

// The probe on its own pseudo terminal, with the test as the terminal.
class PtyProbe {
 public:
  // asJob: the probe runs as a job of a small shell in the terminal's
  // session (its own process group, in the foreground), so that a stop
  // signal stops it as it would under a real shell.
  // palette: the CARDVAULT_PALETTE setting in the probe's environment, or nullptr for none.
  PtyProbe(std::vector<std::string> args, int cols, int rows, bool asJob = false,
           const char* palette = nullptr) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    tcgetattr(slave_, &before_);
    args.insert(args.begin(), CV_PROBE);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      if (login_tty(slave_) != 0) _exit(120);
      unsetenv("COLORTERM");
      setenv("TERM", "xterm", 1);
      if (palette != nullptr)
        setenv("CARDVAULT_PALETTE", palette, 1);
      else
        unsetenv("CARDVAULT_PALETTE");
      rlimit none{0, 0};
      setrlimit(RLIMIT_CORE, &none);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      if (asJob) RunAsJob();
      execv(argv[0], argv.data());
      _exit(127);
    }
  }

  // In the child: the shell's part. The caller goes on as the job; the shell
  // waits for it and ends as it ended.
  static void RunAsJob() {
    signal(SIGTTOU, SIG_IGN);
    pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      signal(SIGTSTP, SIG_DFL);  // as a shell starts its jobs, whatever the test inherited
      return;
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
      signal(WTERMSIG(status), SIG_DFL);
      raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
  }

  ~PtyProbe() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  const std::string& Out() const { return out_; }
  const termios& Before() const { return before_; }
  termios Now() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  void Send(std::string_view bytes) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    (void)n;
  }
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }

  // Reads output until it holds text after position from (bounded).
  bool WaitFor(std::string_view text, size_t from = 0, int timeoutMs = 5000) {
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out_.find(text, from) == std::string::npos) {
      if (Clock::now() > end) return false;
      ReadFor(20);
    }
    return true;
  }
  // Reads output until the probe has redrawn after taking its n-th input.
  // Any output at all would not do: the rest of an earlier frame may come late.
  bool WaitForInputs(int n, size_t from) {
    return WaitFor("INPUTS-" + std::to_string(n) + ".", from);
  }

  // Which characters CSI b repeats: the answers to cursor position requests
  // give the column as such a terminal would, counted from the last move home.
  enum class Repeats { None, AsciiOnly, All };
  void AnswerAsRepeater(Repeats r) { repeats_ = r; }
  // Whether the palette query is answered, as a terminal that takes palette changes does.
  void AnswerPalette(bool on) { answerPalette_ = on; }

  // Waits for the probe to end. Returns the wait status, -1 when it did not end in time.
  int WaitExit(int timeoutMs = 5000) {
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      ReadFor(10);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        while (ReadFor(0)) {
        }
        return status;
      }
      if (Clock::now() > end) return -1;
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool ReadFor(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN)) return false;
    char buf[8192];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    out_.append(buf, static_cast<size_t>(n));
    // Palette queries and cursor position requests are answered as a terminal would.
    for (size_t ask; answerPalette_ && (ask = out_.find("\x1b]4;1;?\a", paletteAnswered_)) != std::string::npos;) {
      Send("\x1b]4;1;rgb:0000/0000/aaaa\x1b\\");
      paletteAnswered_ = ask + 1;
    }
    for (size_t ask; (ask = out_.find("\x1b[6n", answered_)) != std::string::npos;) {
      const size_t home = out_.rfind("\x1b[H", ask);
      const int col = home == std::string::npos ? 1 : ColumnAfter(out_.substr(home + 3, ask - home - 3));
      if (!exited_) Send("\x1b[1;" + std::to_string(col) + "R");
      answered_ = ask + 1;
    }
    return true;
  }

  // The cursor's column after these bytes are written from column 1.
  int ColumnAfter(const std::string& bytes) const {
    int col = 1;
    bool lastAscii = false;
    for (size_t i = 0; i < bytes.size();) {
      if (bytes.compare(i, 2, "\x1b[") == 0) {
        size_t j = i + 2;
        int n = 0;
        while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') n = n * 10 + (bytes[j++] - '0');
        if (j < bytes.size() && bytes[j] == 'b' &&
            (repeats_ == Repeats::All || (repeats_ == Repeats::AsciiOnly && lastAscii)))
          col += std::max(n, 1);
        i = j + 1;
        continue;
      }
      const auto byte = static_cast<unsigned char>(bytes[i++]);
      if ((byte & 0xC0) == 0x80) continue;  // within a UTF-8 character
      ++col;
      lastAscii = byte < 0x80;
    }
    return col;
  }

  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  size_t answered_ = 0;
  Repeats repeats_ = Repeats::None;
  size_t paletteAnswered_ = 0;
  bool answerPalette_ = false;
  termios before_{};
  std::string out_;
};

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string WithoutCr(std::string s) {
  std::erase(s, '\r');
  return s;
}

// The terminal is back as it was: settings, main screen, cursor, mouse off,
// and standard error printed after the full screen.
void ExpectRestored(const PtyProbe& p, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_TRUE(SameSettings(p.Before(), p.Now()));
  const std::string& out = p.Out();
  size_t enter = out.rfind(EnterFullScreenBytes(true));
  size_t leave = out.rfind(LeaveFullScreenBytes());
  ASSERT_NE(enter, std::string::npos);
  ASSERT_NE(leave, std::string::npos);
  EXPECT_LT(enter, leave);
  size_t held = out.find("held back");
  EXPECT_NE(held, std::string::npos);
  EXPECT_GT(held, leave) << "standard error reached the full screen";
  size_t starting = out.find("\x1b[90mprobe starting");
  EXPECT_LT(starting, enter) << "the console line before the full screen, in dark grey";
}

struct WayOut {
  const char* name;
  const char* key;  // sent to the probe, or nullptr
  int signal;       // sent to the probe, or 0
  int exitCode;     // the probe ends with it, or -1
  int bySignal;     // the probe ends by this signal, or 0
};

TEST(Terminal, EveryWayOutRestoresTheTerminal) {
  const WayOut ways[] = {
      {"normal end", "q", 0, 0, 0},
      {"run-time I/O error report", "e", 0, 2, 0},
      {"exit()", "x", 0, 3, 0},
      {"std::terminate", "t", 0, -1, SIGABRT},
      {"fatal signal", "v", 0, -1, SIGSEGV},
      {"SIGTERM", nullptr, SIGTERM, -1, SIGTERM},
      {"SIGHUP", nullptr, SIGHUP, -1, SIGHUP},
      {"SIGINT from outside", nullptr, SIGINT, -1, SIGINT},
  };
  for (const WayOut& w : ways) {
    SCOPED_TRACE(w.name);
    PtyProbe p({}, 100, 60);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.WaitFor("PROBE-READY"));
    if (w.key != nullptr) p.Send(w.key);
    if (w.signal != 0) kill(p.Pid(), w.signal);
    int status = p.WaitExit();
    ASSERT_NE(status, -1) << "the probe did not end";
    if (w.exitCode >= 0) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), w.exitCode);
    } else if (w.bySignal == SIGSEGV && WIFEXITED(status)) {
      EXPECT_NE(WEXITSTATUS(status), 0);  // a sanitizer took the fault over
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), w.bySignal);
    }
    ExpectRestored(p, w.name);
    if (std::string(w.name) == "run-time I/O error report") {
      size_t report = p.Out().find("Runtime error 2");
      ASSERT_NE(report, std::string::npos);
      EXPECT_GT(report, p.Out().rfind(LeaveFullScreenBytes()));
      EXPECT_NE(p.Out().find("missing.tek: No such file or directory"), std::string::npos);
    }
    if (std::string(w.name) == "normal end") {
      size_t console = p.Out().find("console while full");
      EXPECT_GT(console, p.Out().rfind(LeaveFullScreenBytes()));
    }
  }
}

TEST(Terminal, KeysAndMouseArriveDecoded) {
  PtyProbe p({}, 100, 60);
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.WaitFor("PROBE-READY"));
  const char* inputs[] = {"\x1b[A", "\x1bq",         "\xc3\xa9",      "\x03",
                          "\x1b",   "\x1b[<0;10;5M", "\x1b[<0;10;5m", "\x1b[200~a\x1b[201~"};
  int taken = 0;
  for (const char* in : inputs) {
    size_t mark = p.Out().size();
    p.Send(in);
    ASSERT_TRUE(p.WaitForInputs(++taken, mark)) << "no redraw after input " << taken;
  }
  p.Send("q");
  int status = p.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(WithoutCr(p.Out()).find("held back\n"
                                    "key 328\nkey 272\nkey 130\nkey 3\nkey 27\n"
                                    "mouse 10 5 L-\nmouse 10 5 --\nkey 97\nkey 113\n"),
            std::string::npos)
      << WithoutCr(p.Out());
  ExpectRestored(p, "keys");
}

// The flush takes what the terminal has sent, decoded or still unread: no
// key of it runs afterwards, and the mouse change in it counts.
TEST(Terminal, FlushDropsEveryKeyAlreadySent) {
  PtyProbe p({}, 100, 60);
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.WaitFor("PROBE-READY"));
  p.Send("fxy\x1b[A");  // decoded with the f, waiting in the decoder
  ASSERT_TRUE(p.WaitFor("FLUSHED-1"));
  p.Send("w");
  ASSERT_TRUE(p.WaitFor("FLUSH-WAIT"));
  p.Send("n7\x1b[15~\x1b[<0;10;5M");  // still unread in the terminal at the flush
  ASSERT_TRUE(p.WaitFor("FLUSHED-2"));
  p.Send("q");
  int status = p.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(WithoutCr(p.Out()).find("held back\nkey 102\nflushed\nkey 119\nflushed\n"
                                    "mouse 10 5 L-\nkey 113\n"),
            std::string::npos)
      << WithoutCr(p.Out());
}

// A paste whose end never comes ends after a quiet time: later keys are keys.
TEST(Terminal, AnUnendedPasteEndsAfterAQuietTime) {
  PtyProbe p({}, 100, 60);
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.WaitFor("PROBE-READY"));
  size_t mark = p.Out().size();
  p.Send("\x1b[200~a");
  ASSERT_TRUE(p.WaitForInputs(1, mark));
  usleep((kPasteQuietMs + 200) * 1000);
  p.Send("\x1b[Aq");
  int status = p.WaitExit();
  ASSERT_TRUE(WIFEXITED(status)) << "q was taken as pasted text";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(WithoutCr(p.Out()).find("held back\nkey 97\nkey 328\nkey 113\n"), std::string::npos)
      << WithoutCr(p.Out());
}

TEST(Terminal, WaitsForALargerTerminal) {
  PtyProbe p({}, 60, 20);
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.WaitFor("\x1b[8;50;80t")) << "no resize request";
  ASSERT_TRUE(p.WaitFor(TooSmallMessage(60, 20)));
  size_t mark = p.Out().size();
  p.Resize(100, 50);
  ASSERT_TRUE(p.WaitFor("PROBE-READY", mark));

  // Smaller again while running: the message, then everything drawn anew.
  mark = p.Out().size();
  p.Resize(70, 30);
  ASSERT_TRUE(p.WaitFor(TooSmallMessage(70, 30), mark));
  mark = p.Out().size();
  p.Resize(90, 55);
  ASSERT_TRUE(p.WaitFor("PROBE-READY", mark)) << "no full redraw after the resize";

  // Esc at the message quits.
  mark = p.Out().size();
  p.Resize(80, 49);
  ASSERT_TRUE(p.WaitFor(TooSmallMessage(80, 49), mark));
  p.Send("\x1b");
  int status = p.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectRestored(p, "Esc at the size message");
}

// When quitting would lose unsaved changes, Esc at the size message ends
// nothing: the message says why, and a larger window goes on.
TEST(Terminal, EscAtTheSizeMessageKeepsUnsavedChanges) {
  PtyProbe p({"unsaved"}, 100, 60);
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.WaitFor("PROBE-READY"));
  size_t mark = p.Out().size();
  p.Resize(80, 49);
  ASSERT_TRUE(p.WaitFor(TooSmallMessage(80, 49, false), mark));
  EXPECT_EQ(p.Out().find("press Esc to quit", mark), std::string::npos);
  mark = p.Out().size();
  p.Send("\x1b");
  ASSERT_TRUE(p.WaitFor(TooSmallMessage(80, 49, false), mark)) << "the message after Esc";
  mark = p.Out().size();
  p.Resize(100, 60);
  ASSERT_TRUE(p.WaitFor("PROBE-READY", mark)) << "the program went on";
  p.Send("q");
  int status = p.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(WithoutCr(p.Out()).find("held back\nkey 113\n"), std::string::npos)
      << "the Esc reached the program" << WithoutCr(p.Out());
}

// The state letter of a process ("T" stopped, "S" sleeping ...).
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

bool WaitForState(pid_t pid, char state) {
  for (int i = 0; i < 500; ++i) {
    if (ProcessState(pid) == state) return true;
    usleep(10 * 1000);
  }
  return false;
}

// The file the probe, given it, writes its process id to once started.
std::string ProbePidFile() {
  std::string file = ::testing::TempDir() + "cv-probe-" + std::to_string(getpid()) + ".pid";
  std::remove(file.c_str());
  return file;
}

pid_t TakeProbePid(const std::string& file) {
  pid_t probe = 0;
  std::ifstream(file) >> probe;
  std::remove(file.c_str());
  return probe;
}

// A stop from outside puts the terminal back before the program stops; going
// on sets it up again and redraws everything; keys come at once again.
TEST(Terminal, SuspendAndResume) {
  const std::string pidFile = ProbePidFile();
  PtyProbe p({pidFile}, 100, 60, true);
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.WaitFor("PROBE-READY"));
  const pid_t probe = TakeProbePid(pidFile);
  ASSERT_GT(probe, 0);

  size_t mark = p.Out().size();
  kill(probe, SIGTSTP);
  ASSERT_TRUE(WaitForState(probe, 'T')) << "the probe did not stop";
  ASSERT_TRUE(p.WaitFor(LeaveFullScreenBytes(), mark)) << "stopped on the full screen";
  EXPECT_TRUE(SameSettings(p.Before(), p.Now())) << "the shell gets its terminal settings back";

  mark = p.Out().size();
  kill(probe, SIGCONT);
  ASSERT_TRUE(p.WaitFor(EnterFullScreenBytes(true), mark)) << "no full screen after going on";
  size_t entered = p.Out().find(EnterFullScreenBytes(true), mark);
  ASSERT_TRUE(p.WaitFor("PROBE-READY", entered)) << "nothing redrawn";
  EXPECT_EQ(p.Now().c_lflag & ICANON, 0u) << "keys would wait for Enter";

  p.Send("\x1a");  // Ctrl+Z typed in the program is a key
  p.Send("q");
  int status = p.WaitExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(WithoutCr(p.Out()).find("held back\nkey 26\nkey 113\n"), std::string::npos)
      << WithoutCr(p.Out());
  ExpectRestored(p, "after a stop");
}

std::string RunConsoleProbe(const std::string& input) {
  std::string cmd = input + " | '" CV_PROBE "' console";
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (f == nullptr) return out;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, f)) out.append(buf, n);
  pclose(f);
  return out;
}

// The probe at the start: a terminal that repeats characters (CSI b) gets
// runs as repeats; one that repeats only ASCII characters (tmux 3.3) gets
// runs of them, never of lines and blocks, which it would show cut short.
TEST(Terminal, RepeatsOnlyWhereTheTerminalDoes) {
  using Repeats = PtyProbe::Repeats;
  for (Repeats r : {Repeats::All, Repeats::None, Repeats::AsciiOnly}) {
    SCOPED_TRACE(r == Repeats::All ? "repeats" : r == Repeats::None ? "does not repeat" : "repeats only ASCII");
    PtyProbe p({}, 100, 60);
    ASSERT_TRUE(p.Started());
    p.AnswerAsRepeater(r);
    ASSERT_TRUE(p.WaitFor("PROBE-READY"));
    ASSERT_TRUE(p.WaitFor("\xe2\x94\x80"));
    EXPECT_EQ(p.Out().find("=\x1b[19b") != std::string::npos, r != Repeats::None);
    EXPECT_EQ(p.Out().find("\xe2\x94\x80\x1b[19b") != std::string::npos, r == Repeats::All);
    p.Send("q");
    EXPECT_NE(p.WaitExit(), -1);
  }
}

// Effect steps go out at most 25 a second, each after the terminal has
// answered for the one before; the end is always shown.
TEST(Terminal, EffectStepsArePaced) {
  PtyProbe p({}, 100, 60);
  ASSERT_TRUE(p.Started());
  ASSERT_TRUE(p.WaitFor("PROBE-READY"));
  size_t mark = p.Out().size();
  p.Send("s");
  ASSERT_TRUE(p.WaitFor("STEPS-DONE", mark));
  // 40 steps of 5 ms take 200 ms: about 5 of them at 25 a second, each
  // followed by a request for the cursor position.
  const std::string steps = p.Out().substr(mark, p.Out().find("STEPS-DONE", mark) - mark);
  size_t asks = 0;
  for (size_t at = 0; (at = steps.find("\x1b[6n", at)) != std::string::npos; ++at) ++asks;
  EXPECT_GE(asks, 2u) << "each step shown asks where the terminal has got to";
  EXPECT_LE(asks, 8u) << "at most 25 steps a second";
  EXPECT_NE(steps.find("nnnnnnnn"), std::string::npos) << "the end shows the last step";
  int shown = 0;
  for (int n = 0; n < 40; ++n)
    shown += steps.find(std::string(8, static_cast<char>(n < 26 ? 'A' + n : 'a' + n - 26))) !=
             std::string::npos;
  EXPECT_LE(shown, 9) << "steps left out";

  // Steps that change nothing send nothing, not even a request.
  mark = p.Out().size();
  p.Send("i");
  ASSERT_TRUE(p.WaitFor("IDLE-DONE", mark));
  EXPECT_EQ(p.Out().find("\x1b[6n", mark), std::string::npos);
  p.Send("q");
  EXPECT_NE(p.WaitExit(), -1);
}

// Over a slow link the probe's answer may come after its wait: it still
// counts when it comes (repeats, and steps paced by the answers).
TEST(Terminal, AProbeAnswerThatComesLateStillCounts) {
  PtyProbe p({}, 100, 60);
  ASSERT_TRUE(p.Started());
  p.AnswerAsRepeater(PtyProbe::Repeats::All);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the probe has stopped waiting
  ASSERT_TRUE(p.WaitFor("PROBE-READY"));  // its request is answered only now
  EXPECT_EQ(p.Out().find("=\x1b[19b"), std::string::npos) << "drawn before the answer came";
  size_t mark = p.Out().size();
  p.Send("s");
  ASSERT_TRUE(p.WaitFor("STEPS-DONE", mark));
  const std::string steps = p.Out().substr(mark);
  EXPECT_NE(steps.find("\x1b[7b"), std::string::npos) << "no repeats after the answer";
  EXPECT_NE(steps.find("\x1b[6n"), std::string::npos) << "steps not paced by answers";
  p.Send("q");
  EXPECT_NE(p.WaitExit(), -1);
}

// The palette path: taken where the terminal answers the palette query or the
// setting says so, with the terminal's own palette back (OSC 104) on the way
// out and for a stop; not taken where no answer comes or the setting says no.
TEST(Terminal, PalettePathWhereTheTerminalTakesIt) {
  struct Case {
    const char* what;
    bool answers;
    const char* setting;
    bool palette;
  };
  const Case cases[] = {
      {"answers the query", true, nullptr, true},
      {"no answer", false, nullptr, false},
      {"CARDVAULT_PALETTE=1", false, "1", true},
      {"CARDVAULT_PALETTE=0", true, "0", false},
  };
  const std::string paletteSet = "\x1b]4;0;rgb:00/00/00;4;rgb:00/00/aa;";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pidFile = ProbePidFile();
    PtyProbe p({pidFile}, 100, 60, true, c.setting);
    p.AnswerPalette(c.answers);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.WaitFor("PROBE-READY"));
    EXPECT_EQ(p.Out().find("\x1b]4;1;?") != std::string::npos, c.setting == nullptr) << "the query";
    EXPECT_EQ(p.Out().find(paletteSet) != std::string::npos, c.palette) << "the palette set";
    const pid_t probe = TakeProbePid(pidFile);
    ASSERT_GT(probe, 0);

    // A stop puts the terminal's palette back; going on sets the program's again.
    size_t mark = p.Out().size();
    kill(probe, SIGTSTP);
    ASSERT_TRUE(WaitForState(probe, 'T')) << "the probe did not stop";
    ASSERT_TRUE(p.WaitFor(LeaveFullScreenBytes(c.palette), mark));
    mark = p.Out().size();
    kill(probe, SIGCONT);
    ASSERT_TRUE(p.WaitFor("PROBE-READY", mark)) << "nothing redrawn";
    EXPECT_EQ(p.Out().find(paletteSet, mark) != std::string::npos, c.palette) << "set again";

    // And so does the way out, here a signal.
    mark = p.Out().size();
    kill(probe, SIGTERM);
    EXPECT_NE(p.WaitExit(), -1);
    EXPECT_NE(p.Out().find(LeaveFullScreenBytes(c.palette), mark), std::string::npos);
    EXPECT_EQ(p.Out().find("\x1b]104", mark) != std::string::npos, c.palette);
  }
}

TEST(Terminal, ConsoleKeysComeFromStandardInput) {
  EXPECT_EQ(RunConsoleProbe("printf x"), "key 120\n");
  EXPECT_EQ(RunConsoleProbe("printf '\\033[B'"), "key 336\n");
  EXPECT_EQ(RunConsoleProbe("printf '\\r\\n'"), "key 13\n");
  EXPECT_EQ(RunConsoleProbe("true"), "key 27\n") << "the end of the input reads as Esc";
}

TEST(Terminal, ConsoleTextInTheStandardColours) {
  EXPECT_EQ(ConsoleBytes("Init\n", 8, true), "\x1b[90mInit\n\x1b[0m");
  EXPECT_EQ(ConsoleBytes("\r fade", 9, true), "\x1b[94m\r fade\x1b[0m");
  EXPECT_EQ(ConsoleBytes("x", 4, true), "\x1b[31mx\x1b[0m");
  EXPECT_EQ(ConsoleBytes("plain", 7, true), "plain");
  EXPECT_EQ(ConsoleBytes("caf\x82", 15, false), "caf\xc3\xa9");
  // Control codes other than CR, LF and TAB act on no terminal.
  EXPECT_EQ(ConsoleBytes("a\x1b[2J\x07\tb\r\n", 7, true), "a\u2190[2J\u2022\tb\r\n");
}

TEST(Terminal, ColourTermSelectsTrueColour) {
  EXPECT_TRUE(ColourTermIsTrueColour("truecolor"));
  EXPECT_TRUE(ColourTermIsTrueColour("24bit"));
  EXPECT_TRUE(ColourTermIsTrueColour("TrueColor"));
  EXPECT_FALSE(ColourTermIsTrueColour("256color"));
  EXPECT_FALSE(ColourTermIsTrueColour(""));
  EXPECT_FALSE(ColourTermIsTrueColour(nullptr));
}

}  // namespace
}  // namespace cv
