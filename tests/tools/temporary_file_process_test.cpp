// A tool ended by SIGINT, SIGTERM or SIGHUP while it writes the card database
// leaves no hidden temporary file and the old database whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

// The hidden temporary file of the database, when there is one.
std::string TemporaryFile(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".cardvlt.cvx.cvsave-", 0) == 0) return name;
  }
  return "";
}

TEST(ToolSignals, AnEndedDbbuildLeavesNoTemporaryFile) {
  testing::TempFolder dir;
  {
    // Enough cards that the database takes a moment to write.
    std::ofstream list(dir / "card.lst", std::ios::binary);
    for (int i = 0; i < 100000; ++i)
      list << "Card: Card number " << i << " @15\r\nType: Summon\r\nCost: 3WW\r\nRarity: gU\r\nText line.\r\n---\r\n";
  }
  const std::string program = testing::BinaryDir() + "/tools/dbbuild/dbbuild";
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    std::ofstream(dir / "cardvlt.cvx", std::ios::binary) << "old";
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      for (int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(90);
      ::execl(program.c_str(), "dbbuild", "x", "x", static_cast<char*>(nullptr));
      ::_exit(91);
    }
    // Waits for the temporary file, then ends the program.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool seen = false, exited = false;
    int status = 0;
    while (!(seen = !TemporaryFile(dir.path()).empty()) && std::chrono::steady_clock::now() < end) {
      if ((exited = ::waitpid(pid, &status, WNOHANG) == pid)) break;  // done before it was seen
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!exited) {
      ::kill(pid, sig);
      ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(seen) << "dbbuild wrote its database before the signal could be sent";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(TemporaryFile(dir.path()), "");
    EXPECT_EQ(testing::ReadFileText(dir / "cardvlt.cvx"), "old");
  }
}

}  // namespace
}  // namespace cv
