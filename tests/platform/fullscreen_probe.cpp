// A test-only program: enters the full screen on the terminal, draws, and
// reads keys until one of them asks for a way out. Every key and mouse change
// is written to standard error (held back until the full screen has gone).
//
//   fullscreen_probe [pid-file | unsaved]
//
// With "unsaved" the probe says that quitting would lose unsaved changes.
//
// Keys: q returns normally, e raises the run-time I/O error report, t calls
// std::terminate, x calls exit(3), v raises SIGSEGV, f flushes the keyboard,
// w shows "FLUSH-WAIT", waits until the terminal has sent more (reading
// nothing) and then flushes; after flush n the screen shows "FLUSHED-n"; after each
// input it shows "INPUTS-n." (n inputs taken); s runs 40 effect steps of 5 ms,
// each showing a row of its own letter (A..Z, a..n), then "STEPS-DONE"; with the argument "console" it
// reads one key on the ordinary console instead and prints it.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "platform/io_error.h"
#include "platform/program.h"

namespace {

void Put(cv::Console& c, int col, int row, const std::string& text, uint8_t attr) {
  for (char ch : text)
    c.video.cells[cv::CellIndex(col++, row)] = cv::Cell{static_cast<uint8_t>(ch), attr};
}

int ConsoleProbe(cv::Console& c) {
  cv::KeyCode k = cv::ReadKeyCode(c);
  cv::ConsoleWrite(c, "key " + std::to_string(k) + "\n", 7);
  return 0;
}

int FullScreenProbe(cv::Console& c, bool unsaved) {
  if (unsaved) c.device.quitLosesNothing = [] { return false; };
  cv::ConsoleWrite(c, "probe starting\n", 8);
  cv::SetProgramMode(c);
  cv::MouseReset(c);
  c.video.cursorShape = cv::kCursorHidden;
  // Everything a test looks for afterwards is written before the screen
  // says it is ready, so that a signal sent on seeing it finds it there.
  std::fprintf(stderr, "held back\n");
  std::fflush(stderr);
  cv::ConsoleWrite(c, "console while full\n", 7);
  Put(c, 1, 1, "PROBE-READY", 0x1F);
  Put(c, 1, 6, std::string(20, '='), 0x1F);  // runs, for the terminals that repeat
  Put(c, 1, 8, std::string(20, '\xc4'), 0x1F);
  cv::Present(c);
  int count = 0;
  int flushes = 0;
  cv::MouseDriver last = c.mouse;
  // Every place that takes input may have taken a mouse change (a wait, a
  // key poll, a flush): each reports it there, so that it is written before
  // any key that came after it, however the input was split between reads.
  auto reportMouse = [&] {
    bool left = cv::MouseLeftDown(c), right = cv::MouseRightDown(c);
    if (c.mouse.col != last.col || c.mouse.row != last.row || left != last.left ||
        right != last.right) {
      last = c.mouse;
      last.left = left;
      last.right = right;
      std::fprintf(stderr, "mouse %d %d %c%c\n", last.col, last.row, last.left ? 'L' : '-',
                   last.right ? 'R' : '-');
    }
  };
  for (;;) {
    cv::WaitForEvent(c);
    if (cv::QuitAsked(c)) return 0;  // Esc at the size message
    reportMouse();
    while (cv::KeyPressed(c)) {
      reportMouse();
      cv::KeyCode k = cv::ReadKeyCode(c);
      std::fprintf(stderr, "key %u\n", static_cast<unsigned>(k));
      switch (k) {
        case 'q':
          return 0;
        case 'e':
          throw cv::IoError(cv::kIoFileNotFound, "missing.tek", "No such file or directory");
        case 't':
          std::terminate();
        case 'x':
          std::exit(3);
        case 'v':
          std::raise(SIGSEGV);
          break;
        case 's':
          cv::BeginEffectSteps(c);
          for (int n = 0; n < 40; ++n) {
            Put(c, 1, 5, std::string(8, static_cast<char>(n < 26 ? 'A' + n : 'a' + n - 26)), 0x07);
            cv::Delay(c, 5);
          }
          Put(c, 1, 6, "STEPS-DONE", 0x07);
          cv::EndEffectSteps(c);
          break;
        case 'i':  // steps that change nothing
          cv::BeginEffectSteps(c);
          for (int n = 0; n < 20; ++n) cv::Delay(c, 10);
          cv::EndEffectSteps(c);
          Put(c, 1, 6, "IDLE-DONE", 0x07);
          cv::Present(c);
          break;
        case 'w': {
          Put(c, 1, 2, "FLUSH-WAIT", 0x07);
          cv::Present(c);
          pollfd p{STDIN_FILENO, POLLIN, 0};
          poll(&p, 1, 5000);
        }
          [[fallthrough]];
        case 'f':
          cv::FlushKeyboard(c);
          std::fprintf(stderr, "flushed\n");
          reportMouse();
          // Cleared and written whole, so that the test finds the text.
          Put(c, 1, 4, std::string(12, ' '), 0x07);
          cv::Present(c);
          Put(c, 1, 4, "FLUSHED-" + std::to_string(++flushes), 0x07);
          cv::Present(c);
          break;
        default:
          break;
      }
    }
    // The inputs taken so far, cleared and written whole, so that a test
    // waits for the redraw of its own input, not for just any output.
    Put(c, 1, 3, std::string(12, ' '), 0x07);
    cv::Present(c);
    Put(c, 1, 3, "INPUTS-" + std::to_string(++count) + ".", 0x07);
    cv::Present(c);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string arg = argc > 1 ? argv[1] : "";
  if (arg == "console") return cv::RunProgram(ConsoleProbe);
  const bool unsaved = arg == "unsaved";
  if (!arg.empty() && !unsaved) {  // written whole, then renamed, so that a reader never sees half of it
    std::ofstream(arg + ".part") << getpid() << "\n";
    std::rename((arg + ".part").c_str(), arg.c_str());
  }
  return cv::RunProgram([unsaved](cv::Console& c) { return FullScreenProbe(c, unsaved); });
}
