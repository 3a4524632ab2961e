// The frame of every program's main, on the headless device: the screen is
// left first, then the run-time I/O error report or the failure is printed.
#include "platform/program.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/headless.h"
#include "platform/io_error.h"
#include "platform/output_file.h"

namespace cv {
namespace {

struct Ending {
  const char* name;
  ProgramBody body;
  int code;
  const char* report;
};

TEST(Program, EveryEndingLeavesTheScreenAndGivesItsExitCode) {
  const Ending endings[] = {
      {"normal end", [](Console&) { return 0; }, 0, ""},
      {"run-time I/O error report",
       [](Console&) -> int { throw IoError(kIoWriteError, "deck.tek", "No space left on device"); },
       101, "Runtime error 101\ndeck.tek: No space left on device\n"},
      {"any other failure", [](Console&) -> int { throw std::runtime_error("out of luck"); }, 1,
       "out of luck\n"},
  };
  for (const Ending& e : endings) {
    HeadlessDevice dev;
    ::testing::internal::CaptureStderr();
    int code = RunProgramOn(dev, [&](Console& c) {
      SetProgramMode(c);
      return e.body(c);
    });
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, e.code) << e.name;
    EXPECT_EQ(err, e.report) << e.name;
    EXPECT_FALSE(dev.inProgramMode) << e.name;
  }
}

TEST(Program, ConsoleProgramsNeedNoScreenSwitch) {
  HeadlessDevice dev;
  int code = RunProgramOn(dev, [](Console& c) {
    ConsoleWrite(c, "All done!\n", 7);
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dev.modeSwitches, 0);
  EXPECT_EQ(dev.consoleText, "All done!\n");
}

// A file-size limit (ulimit -f) is a full disk to the program: the write fails
// with the run-time I/O error report instead of the signal ending the program,
// and the file being replaced keeps its old content.
// Runs in the child of the death test: a limit far below what it writes.
[[noreturn]] void ReplaceBeyondTheSizeLimit(const std::string& path) {
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  HeadlessDevice dev;
  std::exit(RunProgramOn(dev, [&](Console&) {
    ReplaceFileContent(path, std::string(100000, 'x'));
    return 0;
  }));
}

TEST(Program, AFileSizeLimitIsAWriteErrorAndTheOldFileStays) {
  std::string path = ::testing::TempDir() + "cv_fsize_limit.tek";
  { std::ofstream(path, std::ios::binary) << "old deck"; }
  EXPECT_EXIT(ReplaceBeyondTheSizeLimit(path), ::testing::ExitedWithCode(kIoWriteError),
              "Runtime error 101");
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old deck");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace cv
