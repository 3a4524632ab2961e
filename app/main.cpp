// CardVault, the deck manager: the program body on the user's terminal.
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --help, --version and --init never touch the terminal.
  if (std::optional<int> answered = cv::AnswerCommandLine(args)) return *answered;
  return cv::RunProgram([&args](cv::Console& c) { return cv::CardVaultMain(c, args); });
}
