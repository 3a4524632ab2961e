/*
 * Prints CP437 text on standard output as UTF-8, paces counters that count up in place, and waits
 * for single keys. Text passes through ToolWrite, which first writes a held counter step and then
 * converts, so output keeps its order. The held step and the line-start flag are shared by the
 * whole file without a lock. The two run functions wrap a tool's body in RunFrame, differing in
 * where an error report goes.
 */
#include "platform/tool_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/cp437.h"
#include "platform/io_error.h"
#include "platform/program.h"
#include "platform/terminal_restore.h"

namespace cv {
namespace {

bool atLineStart = true;

// On a terminal a counter is shown at most every kCounterGapMs: a step that
// comes sooner waits as the pending one, and is written before anything else
// (so the last figure always shows). Redirected, every step is written.
constexpr int64_t kCounterGapMs = 50;
// A separate shown flag lets the first step out at once, whatever the clock reads.
struct CounterPace {
  std::string pending;
  bool hasPending = false;
  bool shown = false;
  int64_t shownAtMs = 0;
};
CounterPace counterPace;

int64_t MonotonicMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void WriteConverted(std::string_view cp437) {
  // An empty text must leave here: back() below needs a character, and the line-start flag must
  // keep its value.
  if (cp437.empty()) return;
  std::string text = Cp437ToConsoleUtf8(cp437);
  std::fwrite(text.data(), 1, text.size(), stdout);
  atLineStart = cp437.back() == '\n' || cp437.back() == '\r';
}

void WritePendingCounter() {
  if (!counterPace.hasPending) return;
  // This uses WriteConverted because ToolWrite would call back into this function.
  counterPace.hasPending = false;
  WriteConverted("\r");
  WriteConverted(counterPace.pending);
}

bool StdoutIsTerminal() {
  static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  return terminal;
}

// Reads and drops the rest of a key that sends several bytes (an arrow key,
// a UTF-8 character), so that nothing spills into the shell afterwards.
void DrainPendingInput() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  // The bound keeps steady input from holding the tool here: at most 64 reads of 64 bytes.
  for (int rounds = 0; rounds < 64; ++rounds) {
    if (::poll(&p, 1, 30) <= 0 || (p.revents & POLLIN) == 0) return;
    char junk[64];
    if (::read(STDIN_FILENO, junk, sizeof junk) <= 0) return;
  }
}

int ReadOneByte() {
  unsigned char c = 0;
  while (true) {
    ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    return n == 1 ? c : -1;
  }
}

int ReadKeyFromTerminal() {
  // Ctrl+C arrives as a key: it aborts, as any key but Enter.
  ScopedKeyMode mode(STDIN_FILENO, true);
  if (!mode.active()) return ReadOneByte();
  int key = ReadOneByte();
  // Drained while mode still lives; its destructor puts the saved terminal settings back on
  // return.
  if (key >= 0) DrainPendingInput();
  return key;
}

}  // namespace

void ToolWrite(std::string_view cp437) {
  WritePendingCounter();
  WriteConverted(cp437);
}

void ToolWriteLine(std::string_view cp437) {
  ToolWrite(cp437);
  ToolWrite("\n");
}

void ToolFlush() {
  WritePendingCounter();
  std::fflush(stdout);
}

void ToolCounter(std::string_view cp437) {
  if (!StdoutIsTerminal()) {
    ToolWrite("\r");
    ToolWrite(cp437);
    return;
  }
  const int64_t now = MonotonicMs();
  // With a step shown at 1000 ms, one at 1030 is held, one at 1045 replaces it, and one at 1050 is
  // written.
  if (counterPace.shown && now - counterPace.shownAtMs < kCounterGapMs) {
    counterPace.pending.assign(cp437);
    counterPace.hasPending = true;
    return;
  }
  // The new step supersedes the held one, which ToolWrite would otherwise print first.
  counterPace.hasPending = false;
  ToolWrite("\r");
  ToolWrite(cp437);
  ToolFlush();
  counterPace.shown = true;
  counterPace.shownAtMs = now;
}

bool ToolWaitForEnter() {
  ToolFlush();
  int key = ::isatty(STDIN_FILENO) == 1 ? ReadKeyFromTerminal() : ReadOneByte();
  return key == '\r' || key == '\n';
}

bool ToolIntroduce(std::span<const char* const> lines, int argc) {
  for (const char* line : lines) ToolWriteLine(line);
  // argc counts the program name, so argc 3 skips the wait and leaves standard input unread.
  if (argc - 1 == 2 || ToolWaitForEnter()) return true;
  ToolWriteLine("Aborted!");
  return false;
}

void ToolReportMissing(std::string_view name) {
  ToolWriteLine(MissingFileMessage(name));
}

void ToolBell() {
  std::fputc('\a', stdout);
  ToolFlush();
}

void ToolBeepPause(int ms) {
  if (!StdoutIsTerminal() || ms <= 0) return;
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted nanosleep leaves the remaining time in t, so the loop sleeps only the rest.
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

int RunTool(int (*body)(int argc, char** argv), int argc, char** argv) {
  return RunFrame([&] { return body(argc, argv); }, [] { ToolFlush(); },
                  [](const std::string& text) {
                    // After a counter the cursor stands mid-line, so the report first moves to a
                    // new line.
                    if (!atLineStart) ToolWrite("\n");
                    ToolWrite(text);
                    ToolFlush();
                  });
}

int RunToolReportingOnStandardError(const char* program, int (*body)(int argc, char** argv), int argc,
                                    char** argv) {
  return RunFrame([&] { return body(argc, argv); }, [] { ToolFlush(); },
                  [program](const std::string& text) {
                    std::fputs(program, stderr);
                    std::fputs(": ", stderr);
                    std::fputs(text.c_str(), stderr);
                    std::fflush(stderr);
                  });
}

}  // namespace cv
