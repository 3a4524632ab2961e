#pragma once
// An install of the build into a temporary prefix, as a user makes one with
// `cmake --install BUILD --prefix PREFIX`.
#include <string>

#include "tests/support/golden.h"
#include "tests/support/shell.h"

namespace cv::testing {

// Installs the build the test belongs to under prefix; returns what the
// install printed, and "exit=0" last when it succeeded.
inline std::string InstallInto(const std::string& prefix) {
  return RunShell(ShellQuote(CV_CMAKE_COMMAND) + " --install " + ShellQuote(BinaryDir()) + " --prefix " +
                  ShellQuote(prefix) + " 2>&1; echo \"exit=$?\"");
}

}  // namespace cv::testing
