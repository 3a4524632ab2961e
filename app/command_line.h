#pragma once
// What CardVault's command line asks for before the screen comes up: --help,
// --version and --init DIR. Any other command line names the deck to start
// with, as it always did.
#include <optional>
#include <string>
#include <vector>

namespace cv {

extern const char* const kCardVaultHelp;

// The exit status when the command line was one of these requests (after
// answering it on standard output or standard error), nothing when CardVault
// is to start.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args);

// --init DIR: copies the installed sample workspace into DIR, keeping the
// files there; says what it did. Returns the exit status.
int InitWorkspace(const std::string& dir);

}  // namespace cv
