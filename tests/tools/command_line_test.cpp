// The command lines every one of the seven programs shares: --help and
// --version, no arguments, a bad option, a missing file and a folder where a
// file belongs. Each runs as a process in an empty folder: the stream it
// writes to, its text and its exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::ProgramRun;

const char* const kPrograms[] = {"CardVault", "dbbuild", "valmerge", "webtab", "cardimport", "deckconv", "deckcheck"};

struct FolderRun {
  Outcome outcome;
  std::vector<std::string> files;  // what the folder holds afterwards
};

// Runs the program in a fresh folder, empty but for the folder folderAsFile
// when one is named.
FolderRun RunIn(const std::string& program, const std::vector<std::string>& args, const std::string& folderAsFile = "",
          bool withCardList = false) {
  testing::TempFolder root;
  std::string work = root.Path("work");
  fs::create_directory(work);
  if (!folderAsFile.empty()) fs::create_directory(work + "/" + folderAsFile);
  if (withCardList) root.Write("work/card.lst", "");
  ProgramRun run{program, args, work, "", "/nonexistent", [] { ::setsid(); }};  // no terminal of the test's
  FolderRun r{testing::RunProgram(run), {}};
  for (const fs::directory_entry& e : fs::directory_iterator(work)) r.files.push_back(e.path().filename().string());
  return r;
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndDoNothingElse) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    // Whatever else the command line says: dbbuild x x would build at once
    // (a card list is at hand), CardVault would start.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"x", "--help"}}) {
      FolderRun r = RunIn(program, args, "", true);
      EXPECT_EQ(r.outcome.status, 0);
      EXPECT_EQ(r.outcome.out.rfind("Usage: " + std::string(program) + " ", 0), 0u) << r.outcome.out;
      EXPECT_NE(r.outcome.out.find("--version"), std::string::npos) << r.outcome.out;
      EXPECT_EQ(r.outcome.err, "");
      EXPECT_EQ(r.files, std::vector<std::string>{"card.lst"});
    }
    FolderRun r = RunIn(program, {"x", "--version", "x"}, "", true);
    EXPECT_EQ(r.outcome.status, 0);
    EXPECT_EQ(r.outcome.out, std::string(program) + " (CardVault) " + CV_VERSION + "\n");
    EXPECT_EQ(r.outcome.err, "");
    EXPECT_EQ(r.files, std::vector<std::string>{"card.lst"});
  }
}

const std::string kMissingDatabase = "ERROR: Missing \"cardvlt.cvx\", make sure you are in the right dir.\n";

struct Case {
  const char* program;
  std::vector<std::string> args;
  std::string folderAsFile;  // a folder of this name in place of a file
  bool onStandardError;      // where the message goes; nothing goes to the other stream
  std::string message;       // a part of what it prints
  int status;
};

TEST(CommandLine, FailuresEndWithTheStatusOfTheirKind) {
  const Case cases[] = {
      // No arguments: the deck manager and the two database tools start (the
      // tools' key wait reads the end of the input: the user's own "Aborted!").
      {"CardVault", {}, "", false, kMissingDatabase, 1},
      {"dbbuild", {}, "", false, "Aborted!\n", 0},
      {"valmerge", {}, "", false, "Aborted!\n", 0},
      {"webtab", {}, "", false, "\nWrong number of arguments!!\n", 2},
      {"cardimport", {}, "", true, "cardimport: no card file named\nUsage: cardimport ", 2},
      {"deckconv", {}, "", true, "deckconv: no input file\nUsage: deckconv ", 2},
      {"deckcheck", {}, "", true, "deckcheck: no deck file named\nUsage: deckcheck ", 2},
      // A bad option: the older programs keep what their command line always meant.
      {"CardVault", {"--bogus"}, "", false, kMissingDatabase, 1},
      {"dbbuild", {"--bogus"}, "", false, "Aborted!\n", 0},
      {"webtab", {"--bogus"}, "", false, "\nYou must use \".dat\" extention!!\n", 2},
      {"cardimport", {"--bogus", "a.json"}, "", true, "cardimport: unknown option \"--bogus\"\nUsage: ", 2},
      {"cardimport", {"--price", "gold", "a.json"}, "", true, "cardimport: unknown value \"gold\" of --price\n", 2},
      {"deckconv", {"--bogus", "a.txt"}, "", true, "deckconv: unknown option --bogus\nUsage: ", 2},
      {"deckcheck", {"--bogus", "a.tek"}, "", true, "deckcheck: unknown option \"--bogus\"\nUsage: ", 2},
      // A missing file.
      {"CardVault", {"deck.tek"}, "", false, kMissingDatabase, 1},
      {"dbbuild", {"x", "x"}, "", false, "ERROR: Missing \"card.lst\", make sure you are in the right dir.\n", 1},
      {"valmerge", {"x", "x"}, "", false, kMissingDatabase, 1},
      {"webtab", {"missing.dat"}, "", false, "\nFile not found!!\n", 1},
      {"cardimport", {"missing.json"}, "", true, "cardimport: missing.json: no such file\n", 1},
      {"deckconv", {"missing.txt"}, "", true, "deckconv: cannot find \"missing.txt\"\n", 1},
      {"deckcheck", {"missing.tek"}, "", true, "deckcheck: cannot read \"missing.tek\": no such file\n", 1},
      // A folder where a file belongs.
      {"CardVault", {}, "cardvlt.cvx", false, kMissingDatabase, 1},
      {"dbbuild", {"x", "x"}, "card.lst", false, "ERROR: Missing \"card.lst\", make sure you are in the right dir.\n", 1},
      {"valmerge", {"x", "x"}, "cardvlt.cvx", false, kMissingDatabase, 1},
      {"webtab", {"folder.dat"}, "folder.dat", false, "\nFile not found!!\n", 1},
      {"cardimport", {"folder.json"}, "folder.json", true, "cardimport: folder.json: is a folder\n", 1},
      {"deckconv", {"folder.txt"}, "folder.txt", true, "deckconv: \"folder.txt\" is a folder\n", 1},
      {"deckcheck", {"folder.tek"}, "folder.tek", true, "deckcheck: cannot read \"folder.tek\": is a folder\n", 1},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.program);
    for (const std::string& a : c.args) what += " " + a;
    SCOPED_TRACE(what + (c.folderAsFile.empty() ? "" : " (folder " + c.folderAsFile + ")"));
    FolderRun r = RunIn(c.program, c.args, c.folderAsFile);
    EXPECT_EQ(r.outcome.status, c.status);
    const std::string& written = c.onStandardError ? r.outcome.err : r.outcome.out;
    EXPECT_NE(written.find(c.message), std::string::npos) << written;
    EXPECT_EQ(c.onStandardError ? r.outcome.out : r.outcome.err, "");
  }
}

}  // namespace
}  // namespace cv
