#pragma once
// The frame of every program's main: the body runs with a console on the
// terminal. However it ends, the terminal is put back first; the run-time I/O
// error report then prints "Runtime error N" and ends with N, any other
// failure prints its message and ends with 1.
#include <functional>

#include "platform/console.h"

namespace cv {

using ProgramBody = std::function<int(Console&)>;

// Runs the body on a TerminalDevice; returns main's exit code.
int RunProgram(const ProgramBody& body);

// The same on a given device (the headless one in tests).
int RunProgramOn(Device& device, const ProgramBody& body);

}  // namespace cv
