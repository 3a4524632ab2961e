// Free space, free memory, the printer and the clock seed.
#include "platform/system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

// A fresh folder and CARDVAULT_PRINTER pointed into it; both undone at the end.
class PrinterTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running at once apart, and remove_all
  // clears what an earlier process with the same id may have left.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("cv-printer-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // The environment belongs to the whole process, so a setting left here would reach later tests.
  void TearDown() override {
    unsetenv("CARDVAULT_PRINTER");
    fs::remove_all(dir_);
  }
  void UsePrinter(const std::string& path) { setenv("CARDVAULT_PRINTER", path.c_str(), 1); }
  fs::path dir_;
  HeadlessDevice dev_;
  Console c_{dev_};
};

TEST_F(PrinterTest, PrintsToTheNamedFileAddingToItsEnd) {
  std::string path = (dir_ / "lpt.txt").string();
  UsePrinter(path);
  EXPECT_EQ(PrinterPath(), path);
  // Each pass opens its own Printer, so a second open that truncated the file would leave one copy
  // instead of two.
  for (int job = 0; job < 2; ++job) {
    Printer p(c_);
    ASSERT_TRUE(p.Open());
    EXPECT_TRUE(p.Write("CARDVAULT NOTES\r\n\x0c"));
    EXPECT_TRUE(p.Ready());
  }
  // The literal is split after \x0c because a hex escape takes every hex digit that follows: the C
  // and A of CARDVAULT would become part of it.
  EXPECT_EQ(testing::ReadFileText(path),
            "CARDVAULT NOTES\r\n\x0c"
            "CARDVAULT NOTES\r\n\x0c");
}

TEST_F(PrinterTest, NotReadyWhenItCannotBeOpenedOrWritten) {
  UsePrinter((dir_ / "no" / "such" / "dir").string());
  Printer missing(c_);
  EXPECT_FALSE(missing.Open());
  EXPECT_FALSE(missing.Ready());
  EXPECT_FALSE(missing.Write("x"));

  UsePrinter(dir_.string());  // a folder is no printer
  Printer folder(c_);
  EXPECT_FALSE(folder.Open());

  UsePrinter("/dev/full");  // opens, but every write fails
  Printer full(c_);
  ASSERT_TRUE(full.Open());
  EXPECT_FALSE(full.Write("page"));
  EXPECT_FALSE(full.Ready());
  EXPECT_FALSE(full.Write("more")) << "nothing more is sent once it is not ready";
}

// A pipe whose reader went away: the write fails as a printer not ready; the
// program is not ended by SIGPIPE.
TEST_F(PrinterTest, AClosedPipeIsNotReadyAndEndsNothing) {
  const std::string fifo = (dir_ / "lp.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  UsePrinter(fifo);
  // With no reader, a blocking open of a fifo for writing would hang the test here, so Open has to
  // fail at once.
  Printer none(c_);
  EXPECT_FALSE(none.Open()) << "no reader at all";
  pid_t pid = ::fork();
  // The child reports by exit code: 2 not opened, 3 write accepted or still ready, 4 SIGPIPE left
  // pending, 0 as expected. _exit keeps it from running the parent's exit handlers.
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    // O_NONBLOCK lets the read end open before there is a writer. It stays open until Open has
    // succeeded, then closes so that the write meets a broken pipe.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    Printer p(c_);
    if (!p.Open()) ::_exit(2);
    ::close(reader);
    if (p.Write("CARDVAULT REPORT\r\n") || p.Ready()) ::_exit(3);
    sigset_t pending;
    sigpending(&pending);
    ::_exit(sigismember(&pending, SIGPIPE) ? 4 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PrinterTest, DefaultIsTheFirstParallelPort) {
  unsetenv("CARDVAULT_PRINTER");
  EXPECT_EQ(PrinterPath(), "/dev/lp0");
  setenv("CARDVAULT_PRINTER", "", 1);
  EXPECT_EQ(PrinterPath(), "/dev/lp0");
}

TEST(System, MemAvailableIsReadFromMeminfo) {
  // The kB figure comes back in bytes: 9876543 * 1024 = 10113580032, which is beyond 32 bits.
  EXPECT_EQ(MemAvailableFromMeminfo("MemTotal:       16314660 kB\n"
                                    "MemFree:         1021144 kB\n"
                                    "MemAvailable:    9876543 kB\n"),
            9876543ull * 1024);
  EXPECT_EQ(MemAvailableFromMeminfo("MemTotal: 1 kB\n"), std::nullopt);
  EXPECT_EQ(MemAvailableFromMeminfo("MemAvailable: kB\n"), std::nullopt);
  EXPECT_GT(MemAvail(), 0u);
}

TEST(System, ClockSeedsDiffer) {
  uint32_t a = ClockSeed();
  uint32_t b = ClockSeed();
  uint32_t c = ClockSeed();
  // Two equal seeds in a row are tolerated, as in 5, 5, 6; only three equal ones fail.
  EXPECT_FALSE(a == b && b == c);
}

}  // namespace
}  // namespace cv
