#pragma once
// --help and --version, which every program takes whatever else its command
// line says: the text on standard output, and the program ends with status 0
// having done nothing else.
#include <string_view>
#include <vector>
#include <string>

namespace cv {

// The version of the programs, as the build names it.
std::string_view ProgramVersion();

enum class StandardOption { None, Help, Version };

// The first --help or --version among the arguments (those after "--" do not count).
StandardOption FindStandardOption(const std::vector<std::string>& args);
StandardOption FindStandardOption(int argc, char** argv);

// Prints the help (the usage text as given) or "program (CardVault) VERSION"
// on standard output when the arguments ask for one. True when it did: the
// program then ends with kExitDone.
bool AnswerStandardOption(std::string_view program, std::string_view help, int argc, char** argv);
bool AnswerStandardOption(std::string_view program, std::string_view help, const std::vector<std::string>& args);

// "program: message" on standard error, for the errors of the command-line programs.
void ReportError(std::string_view program, std::string_view message);

// A wrong command line: "program: why", then the usage text, on standard
// error. Returns kExitUsage.
int ReportUsage(std::string_view program, std::string_view why, std::string_view usage);

}  // namespace cv
