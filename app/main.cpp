// CardVault, the deck manager: the program body on the user's terminal.
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return cv::RunProgram([&args](cv::Console& c) { return cv::CardVaultMain(c, args); });
}
