#include "platform/program.h"

#include <signal.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/io_error.h"
#include "platform/terminal.h"

namespace cv {
namespace {

void LeaveScreen(Console& c) {
  if (c.video.programMode) RestoreSavedMode(c);
  std::fflush(stdout);
}

}  // namespace

int RunFrame(const std::function<int()>& body, const std::function<void()>& leave,
             const std::function<void(const std::string&)>& report) {
  // A file-size limit (ulimit -f) then fails the write as a full disk does,
  // with the run-time I/O error report, instead of ending the program at once.
  signal(SIGXFSZ, SIG_IGN);
  try {
    int code = body();
    leave();
    return code;
  } catch (const IoError& e) {
    leave();
    report(IoErrorReport(e));
    return e.code;
  } catch (const std::exception& e) {
    leave();
    report(std::string(e.what()) + "\n");
    return 1;
  }
}

void FailWritesPastFileSizeLimit() { signal(SIGXFSZ, SIG_IGN); }

int RunProgramOn(Device& device, const ProgramBody& body) {
  Console c(device);
  return RunFrame([&] { return body(c); }, [&] { LeaveScreen(c); },
                  [](const std::string& text) { std::fputs(text.c_str(), stderr); });
}

int RunProgram(const ProgramBody& body) {
  TerminalDevice device;
  return RunProgramOn(device, body);
}

}  // namespace cv
