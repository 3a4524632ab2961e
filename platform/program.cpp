#include "platform/program.h"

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

int RunProgramOn(Device& device, const ProgramBody& body) {
  Console c(device);
  try {
    int code = body(c);
    LeaveScreen(c);
    return code;
  } catch (const IoError& e) {
    LeaveScreen(c);
    std::fputs(IoErrorReport(e).c_str(), stderr);
    return e.code;
  } catch (const TerminalQuit&) {
    LeaveScreen(c);
    return 0;
  } catch (const std::exception& e) {
    LeaveScreen(c);
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

int RunProgram(const ProgramBody& body) {
  TerminalDevice device;
  return RunProgramOn(device, body);
}

}  // namespace cv
