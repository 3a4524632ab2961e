// The full screen in a real terminal emulator: the probe runs in a tmux pane,
// is killed with SIGTERM, and the pane is back in its normal mode (the same
// terminal settings with echo on, the main screen with the shell's text, the
// cursor shown, no mouse reporting).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/golden.h"
#include "tests/support/shell.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::Eventually;
using testing::RunShell;
using testing::ShellQuote;

// Owns a private tmux server for as long as the object lives. The constructor starts a detached
// session named probe with a plain sh in it. Type feeds that shell, Format and Screen read the
// pane's state, and the destructor ends the server. The process id in the socket name keeps two
// test runs apart, and apart from a tmux the user already has open.
class TmuxPane {
 public:
  // Unsetting TMUX lets this work when the tests themselves run inside tmux, and -f /dev/null
  // keeps the user's tmux settings out.
  explicit TmuxPane(const fs::path& dir)
      : tmux_("env -u TMUX tmux -L cv-test-" + std::to_string(getpid()) + " -f /dev/null") {
    // The folder is quoted twice because two shells read it: the one RunShell starts and the one
    // in the pane. Without ENV an interactive sh reads no start file, so the prompt stays the "$ "
    // that the test waits for.
    RunShell(tmux_ + " new-session -d -s probe -x 100 -y 60 " +
             ShellQuote("cd " + ShellQuote(dir.string()) + " && env -u COLORTERM -u ENV PS1='$ ' sh"));
  }
  ~TmuxPane() {
    // The server goes, and its socket file with it.
    std::string socket = RunShell(tmux_ + " display -p '#{socket_path}' 2>/dev/null");
    while (!socket.empty() && (socket.back() == '\n' || socket.back() == '\r')) socket.pop_back();
    // The socket path has to be asked for before this, as no server answers afterwards.
    RunShell(tmux_ + " kill-server 2>/dev/null");
    if (!socket.empty()) std::remove(socket.c_str());
  }
  // With -l the text goes in letter by letter, so a word such as "Enter" in it is not taken for a
  // key; the real Enter needs a second call without -l. Nothing here waits for the command to
  // finish.
  void Type(const std::string& line) {
    RunShell(tmux_ + " send-keys -t probe -l " + ShellQuote(line));
    RunShell(tmux_ + " send-keys -t probe Enter");
  }
  std::string Format(const std::string& f) {
    return RunShell(tmux_ + " display -p -t probe " + ShellQuote(f));
  }
  std::string Screen() { return RunShell(tmux_ + " capture-pane -p -t probe"); }

 private:
  std::string tmux_;
};

TEST(Tmux, SigtermLeavesThePaneInItsNormalMode) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  fs::path dir = fs::temp_directory_path() / ("cv-tmux-" + std::to_string(getpid()));
  // Process ids come round again, and a failed ASSERT leaves the folder behind, so old files could
  // answer the waits below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner block ends the pane, and with it the shell working in this folder, before the
    // folder is removed.
    TmuxPane pane(dir);
    ASSERT_TRUE(Eventually([&] { return pane.Screen().find('$') != std::string::npos; }))
        << "no shell prompt";
    // The shell creates before.txt before stty has written to it, so the test waits for the .done
    // file, which is touched only after stty ends.
    pane.Type("stty -a > before.txt; touch before.done");
    ASSERT_TRUE(Eventually([&] { return fs::exists(dir / "before.done"); }));

    pane.Type(ShellQuote(CV_PROBE) + " " + ShellQuote((dir / "probe.pid").string()));
    // The signal must arrive with the full screen up, so the pid file, the alternate screen and
    // the drawn text are all awaited.
    ASSERT_TRUE(Eventually([&] {
      return fs::exists(dir / "probe.pid") && pane.Format("#{alternate_on}") == "1" &&
             pane.Screen().find("PROBE-READY") != std::string::npos;
    })) << pane.Screen();
    // Cursor hidden and mouse on: this makes the "0 1 0" at the end a real change back.
    EXPECT_EQ(pane.Format("#{cursor_flag} #{mouse_any_flag}"), "0 1");

    pid_t pid = std::stoi(testing::ReadFileText((dir / "probe.pid").string()));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    // Typing before the main screen is back could send the line to the probe instead of the shell.
    ASSERT_TRUE(Eventually([&] { return pane.Format("#{alternate_on}") == "0"; }));

    pane.Type("stty -a > after.txt; touch after.done");
    ASSERT_TRUE(Eventually([&] { return fs::exists(dir / "after.done"); }));
    std::string before = testing::ReadFileText((dir / "before.txt").string());
    EXPECT_EQ(testing::ReadFileText((dir / "after.txt").string()), before);
    // The leading space matters: with echo off stty prints "-echo", which does not match.
    EXPECT_NE(before.find(" echo "), std::string::npos) << before;
    EXPECT_EQ(pane.Format("#{alternate_on} #{cursor_flag} #{mouse_any_flag}"), "0 1 0");
    std::string screen = pane.Screen();
    EXPECT_EQ(screen.find("PROBE-READY"), std::string::npos) << screen;
    // This line was typed before the probe started, so finding it shows that the old main screen
    // came back.
    EXPECT_NE(screen.find("stty -a > before.txt"), std::string::npos) << screen;
    EXPECT_NE(screen.find("held back"), std::string::npos) << screen;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cv
