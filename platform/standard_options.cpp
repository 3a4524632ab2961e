/*
 * Looks for the two standard options on a command line and prints their answers, or error texts,
 * flushing after each piece. The argc/argv forms drop the program name and hand over to the vector
 * forms, which expect arguments without it.
 */
#include "platform/standard_options.h"

#include <cstdio>

#include "platform/exit_status.h"

#ifndef CARDVAULT_VERSION
// Has to be a string literal: ProgramVersion() returns a view of it.
#define CARDVAULT_VERSION "0"
#endif

namespace cv {
namespace {

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

std::string_view ProgramVersion() { return CARDVAULT_VERSION; }

StandardOption FindStandardOption(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    // Whole arguments are compared in order, so "--version --help" gives Version and "-- --help"
    // gives None.
    if (a == "--") break;
    if (a == "--help") return StandardOption::Help;
    if (a == "--version") return StandardOption::Version;
  }
  return StandardOption::None;
}

StandardOption FindStandardOption(int argc, char** argv) {
  // With argc 0 there is no name to skip, and the range argv to argv is empty.
  return FindStandardOption(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

bool AnswerStandardOption(std::string_view program, std::string_view help, const std::vector<std::string>& args) {
  switch (FindStandardOption(args)) {
    case StandardOption::None:
      return false;
    case StandardOption::Help:
      Write(stdout, help);
      return true;
    case StandardOption::Version:
      Write(stdout, std::string(program) + " (CardVault) " + std::string(ProgramVersion()) + "\n");
      return true;
  }
  return false;
}

bool AnswerStandardOption(std::string_view program, std::string_view help, int argc, char** argv) {
  return AnswerStandardOption(program, help, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

void ReportError(std::string_view program, std::string_view message) {
  Write(stderr, std::string(program) + ": " + std::string(message) + "\n");
}

int ReportUsage(std::string_view program, std::string_view why, std::string_view usage) {
  // An empty reason leaves out the "program: " line; the usage text still follows.
  if (!why.empty()) ReportError(program, why);
  Write(stderr, usage);
  return kExitUsage;
}

}  // namespace cv
