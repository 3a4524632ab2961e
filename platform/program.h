#pragma once
// The frame of every program's main: the body runs with a console on the
// terminal. However it ends, the terminal is put back first; the run-time I/O
// error report then prints "Runtime error N" and ends with N, any other
// failure prints its message and ends with 1.
#include <functional>
#include <string>

#include "platform/console.h"

namespace cv {

using ProgramBody = std::function<int(Console&)>;

// The one frame of every program's main. leave runs however the body ends
// (it puts the screen or the console back); then an IoError that reached the
// frame is the run-time I/O error report: its lines go out through report
// and its number is the exit code. Any other failure reports its message and
// ends with 1.
int RunFrame(const std::function<int()>& body, const std::function<void()>& leave,
             const std::function<void(const std::string&)>& report);

// A file-size limit (ulimit -f) then fails a write as a full disk does (an
// IoError the program reports), instead of ending the program at once.
void FailWritesPastFileSizeLimit();

// Runs the body on a TerminalDevice; returns main's exit code.
int RunProgram(const ProgramBody& body);

// The same on a given device (the headless one in tests).
int RunProgramOn(Device& device, const ProgramBody& body);

}  // namespace cv
