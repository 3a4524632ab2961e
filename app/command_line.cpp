/*
 * Decides from the arguments alone whether the run ends at once with an exit status or goes on to
 * the deck manager. The standard options are tried first, then --init, and whatever is left gives
 * no status. The copy for --init prints its result and turns an IoError into a report and that
 * error's own code.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/exit_status.h"
#include "platform/folder_copy.h"
#include "platform/io_error.h"
#include "platform/path_search.h"
#include "platform/standard_options.h"

namespace cv {
namespace {

// The folder as the user would type it to the shell: quoted when it holds
// anything beyond letters, digits and / . _ - ~ +.
std::string ShellWord(const std::string& s) {
  // An empty name starts as not plain, so it comes out as '' and still counts as one word to the
  // shell.
  bool plain = !s.empty();
  for (char ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && std::string_view("/._-~+").find(ch) == std::string_view::npos)
      plain = false;
  if (plain) return s;
  std::string out = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char ch : s) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

}  // namespace

const char* const kCardVaultHelp =
    "Usage: CardVault [DECK]\n"
    "       CardVault --init DIR\n"
    "The deck and collection manager, on an 80x50 colour text screen. DECK is the\n"
    "deck file to start with (DECK.tek when it has no extension); its folder is\n"
    "where decks are loaded and saved. The data files (cardvlt.cvx, cardvlt.cfg,\n"
    "the colour lists) are looked up in the current folder, then along PATH, then\n"
    "in the installed data folder.\n"
    "  --init DIR  copy the sample workspace into DIR (files there are kept)\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "Exit status: 0 done, 1 a data file missing, 2 a wrong command line,\n"
    "8 not enough memory, N after \"Runtime error N\". See CardVault(1).\n";

std::optional<int> AnswerCommandLine(const std::vector<std::string>& args) {
  if (AnswerStandardOption("CardVault", kCardVaultHelp, args)) return kExitDone;
  if (args.empty() || args[0] != "--init") return std::nullopt;
  // Exactly one non-empty folder must follow, so "--init" alone and "--init a b" both end in the
  // usage report, before anything is copied.
  if (args.size() != 2 || args[1].empty())
    return ReportUsage("CardVault", "--init needs one folder", kCardVaultHelp);
  return InitWorkspace(args[1]);
}

int InitWorkspace(const std::string& dir) {
  std::optional<std::string> samples = InstalledDataFolder();
  if (!samples) {
    ReportError("CardVault", "no installed sample data (share/cardvault beside the program's bin folder); "
                             "install with cmake --install, or use ./run.sh in the source folder");
    return kExitBadInput;
  }
  try {
    FolderCopy copy = CopyNewFiles(*samples, dir);
    std::printf("Copied %zu sample files into %s", copy.copied.size(), dir.c_str());
    if (!copy.kept.empty()) std::printf(" (kept %zu already there)", copy.kept.size());
    std::printf(".\nStart it with: cd %s && CardVault\n", ShellWord(dir).c_str());
    return kExitDone;
  } catch (const IoError& e) {
    std::string report = IoErrorReport(e);
    // Takes the last character off the report before it is passed on, which needs a report of at
    // least one character.
    report.pop_back();
    ReportError("CardVault", report);
    return e.code;
  }
}

}  // namespace cv
