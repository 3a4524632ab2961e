// The replacement of a file in a scratch folder: through symbolic links, with
// the mode and group of a shared file, and the temporary file that is locked
// while it is written, removed when a signal ends the program, and cleaned
// up only when it is a leftover of ours.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/files.h"
#include "platform/leftover_files.h"
#include "platform/record_file.h"
#include "tests/files/temp_folder.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::FilesFolder;
using testing::ReadFileText;
using testing::WriteFile;

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Replaces path's content by each way the programs write: a text file, a
// record file (the card database) and a whole content at once.
void ReplaceEveryWay(const std::string& path, int way, const std::string& content) {
  if (way == 0) {
    OutputFile out(path, WriteMode::Replace);
    out.Write(content);
    out.Close();
  } else if (way == 1) {
    RecordFile f;
    CreateRecordFile(f, path, content.size(), WriteMode::Replace);
    AppendRecord(f, content.data());
    CloseRecordFile(f);
  } else {
    ReplaceFileContent(path, content);
  }
}

TEST(Replacement, ALinkStaysALinkAndItsTargetGetsTheContent) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    FilesFolder dir;
    fs::create_directories(dir / "decks/real");
    WriteFile(dir / "decks/real/mine.tek", "old");
    fs::create_symlink("real/mine.tek", dir / "decks/link.tek");  // relative to the link's folder
    fs::create_symlink(dir / "decks/link.tek", dir / "chain.tek");  // a link to a link
    fs::create_symlink("nothing-yet.tek", dir / "dangling.tek");

    ReplaceEveryWay(dir / "chain.tek", way, "new");
    EXPECT_TRUE(fs::is_symlink(dir / "chain.tek"));
    EXPECT_TRUE(fs::is_symlink(dir / "decks/link.tek"));
    EXPECT_EQ(ReadFileText(dir / "decks/real/mine.tek"), "new");

    ReplaceEveryWay(dir / "dangling.tek", way, "made");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.tek"));
    EXPECT_EQ(ReadFileText(dir / "nothing-yet.tek"), "made");
    // No temporary file anywhere: it was made beside the target and renamed.
    EXPECT_EQ(Names(dir.path().string()), (std::vector<std::string>{"chain.tek", "dangling.tek", "decks", "nothing-yet.tek"}));
    EXPECT_EQ(Names(dir / "decks/real"), std::vector<std::string>{"mine.tek"});
  }
  FilesFolder dir;
  fs::create_symlink("loop.tek", dir / "loop.tek");
  EXPECT_EQ(testing::ErrorOf([&] { ReplaceFileContent(dir / "loop.tek", "x"); }), kIoPathNotFound);
}

// A deck shared in a group: a member who saves it keeps its mode and group,
// so its owner can still read it.
TEST(Replacement, ASharedFileKeepsItsModeAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up two users";
  constexpr uid_t kOwner = 61001, kMember = 61002;
  constexpr gid_t kShared = 61010, kMembersOwn = 61011;
  FilesFolder dir;
  const std::string file = dir / "shared.tek";
  WriteFile(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kOwner, kShared), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
  ASSERT_EQ(::chown(dir.path().c_str(), kOwner, kShared), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0770), 0);
  int code = testing::InChild([&] {
    gid_t groups[] = {kShared};
    if (::setgroups(1, groups) != 0 || ::setresgid(kMembersOwn, kMembersOwn, kMembersOwn) != 0 ||
        ::setresuid(kMember, kMember, kMember) != 0)
      return 77;
    return testing::ErrorOf([&] { ReplaceFileContent(file, "new"); });
  });
  ASSERT_EQ(code, 0);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(ReadFileText(file), "new");
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_gid, kShared);  // the owner reads it through the group
  EXPECT_EQ(st.st_uid, kMember);  // only root may give a file away

  // Root keeps the owner too.
  ReplaceFileContent(file, "root's");
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kMember);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

TEST(Replacement, TheCleanUpTakesOnlyOurLeftoversThatNobodyHolds) {
  FilesFolder dir;
  const std::string leftover = dir / ".deck.tek.cvsave-Ab12Cd";
  const std::string held = dir / ".other.tek.cvsave-Xy34Zw";
  const std::string rsyncs = dir / ".deck.tek.Qw56Er";  // rsync's shape: not ours
  const std::string notADeck = dir / ".deck.txt.cvsave-Ab12Cd";
  for (const std::string& f : {leftover, held, rsyncs, notADeck}) WriteFile(f, "half");
  // Another program writing: its file is locked.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t writer = ::fork();
  if (writer == 0) {
    int fd = ::open(held.c_str(), O_RDWR);
    ::flock(fd, LOCK_EX);
    char go = 'x';
    if (::write(fds[1], &go, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char go;
  ASSERT_EQ(::read(fds[0], &go, 1), 1);
  RemoveLeftoverReplacements(dir.path().string(), ".TEK");
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(rsyncs));
  EXPECT_TRUE(fs::exists(notADeck));
  // Once its writer is gone it is a leftover like any other.
  RemoveLeftoverReplacements(dir.path().string(), ".tek");
  EXPECT_FALSE(fs::exists(held));

  // A replacement of a target takes that target's leftovers, not another's,
  // and its own temporary file is locked until it is renamed.
  WriteFile(leftover, "half");
  OutputFile out(dir / "deck.tek", WriteMode::Replace);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(notADeck));
  RemoveLeftoverReplacements(dir.path().string(), ".tek");
  EXPECT_TRUE(fs::exists(out.writePath()));
  out.Write("deck");
  out.Close();
  EXPECT_EQ(ReadFileText(dir / "deck.tek"), "deck");
  EXPECT_EQ(TemporaryTarget(".deck.tek.cvsave-Ab12Cd"), "deck.tek");
  EXPECT_EQ(TemporaryTarget(".deck.tek.cvsave-Ab12C!"), "");
  EXPECT_EQ(TemporaryTarget(".deck.tek.Ab12Cd"), "");
}

TEST(Replacement, ANameNearTheLimitStillGetsATemporaryFile) {
  FilesFolder dir;
  const std::string name = std::string(250, 'n') + ".tek";  // 254 bytes: the longest but one
  ReplaceFileContent(dir / name, "fits");
  EXPECT_EQ(ReadFileText(dir / name), "fits");
  EXPECT_EQ(Names(dir.path().string()), std::vector<std::string>{name});
  // What a killed save of it left (its temporary name cut to fit) goes with
  // the next replacement, as for any other name.
  std::string leftover = TemporaryPattern(dir.path().string() + "/", name);
  leftover.replace(leftover.size() - 6, 6, "Ab12Cd");
  WriteFile(leftover, "half");
  ReplaceFileContent(dir / name, "again");
  EXPECT_EQ(Names(dir.path().string()), std::vector<std::string>{name});
}

// SIGINT, SIGTERM and SIGHUP while a replacement is written: the program ends
// by the signal as before, the old file is whole and no temporary file stays.
TEST(Replacement, AnEndingSignalRemovesTheTemporaryFile) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    FilesFolder dir;
    const std::string file = dir / "cardvlt.cvx";
    WriteFile(file, "old");
    pid_t pid = ::fork();
    if (pid == 0) {
      OutputFile out(file, WriteMode::Replace);
      out.Write(std::string(200000, 'x'));  // well on its way to the disk
      ::raise(sig);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    EXPECT_EQ(ReadFileText(file), "old");
    EXPECT_EQ(Names(dir.path().string()), std::vector<std::string>{"cardvlt.cvx"});
  }
}

}  // namespace
}  // namespace cv
