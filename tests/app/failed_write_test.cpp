// A write that cannot be made keeps the session: Alt+S, the notes rewrite,
// F7 and Alt+P to a file show a notice naming the file and the reason, leave
// the old file whole, keep the deck and its unsaved changes and go on.
// Limits and users other than root are tried in child processes.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/command_loop.h"
#include "app/startup.h"
#include "deck/messages.h"
#include "files/file_notice.h"
#include "tests/app/app_fixture.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::AppFolder;
using testing::HeadlessRun;

constexpr uid_t kNobody = 65534;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Runs fn in a child process and returns what it answered (empty when it died).
std::string InChild(const std::function<std::string()>& fn) {
  int fds[2];
  if (::pipe(fds) != 0) return "";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string answer = fn();
    if (::write(fds[1], answer.data(), answer.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) answer.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "died: " + std::to_string(status);
}

// In a child: the process goes on as an ordinary user, for whom the modes count.
bool BecomeNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
         ::setresuid(kNobody, kNobody, kNobody) == 0;
}

// In a child: a disk of its own mounted over folder, with room for more than
// the free-space check asks but no file left to make, and old as keep.tek on
// it. False when the system does not allow it.
bool FullDiskInChild(const std::string& folder, const std::string& old) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m,nr_inodes=16") != 0) return false;
  std::ofstream(folder + "/keep.tek", std::ios::binary) << old;
  for (int i = 0; i < 64; ++i) std::ofstream(folder + "/filler" + std::to_string(i));
  return true;
}

class FailedWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteAll();
    ASSERT_TRUE(StartUp(W(), {}));
    StartCommandLoop(W());
    run_.dev.onPresent = [this](const VideoState& v) {
      std::string row = Trimmed(CellText(v, 10, 50, 69));
      if (row.find("Cannot ") == 0) notice_ = row;
    };
    RunCommand(W(), kKeyF5);  // every card: a deck with unsaved changes
    ASSERT_TRUE(W().view.DeckModified);
  }
  Workspace& W() { return *run_.w; }
  // The command, then what the user saw and whether the session went on with
  // the deck and its changes: "notice|modified|rows|hint".
  std::string Try(KeyCode key, std::initializer_list<KeyCode> answers = {}) {
    notice_.clear();
    const int rows = W().cards.DeckCount;
    for (KeyCode k : answers) run_.dev.Key(k);
    RunCommand(W(), key);
    const bool hint = Trimmed(CellText(run_.console.video, 10, 50, 69)) == HintLine;
    return notice_ + "|" + (W().view.DeckModified ? "modified" : "saved") + "|" +
           (W().cards.DeckCount == rows ? "rows kept" : "rows lost") + "|" + (hint ? "hint" : "no hint");
  }
  // The files of the folder other than the workspace's own.
  std::vector<std::string> Leftovers(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().front() == '.') names.push_back(e.path().filename().string());
    return names;
  }

  AppFolder folder_;
  HeadlessRun run_;
  std::string notice_;
};

const std::string kWentOn = "|modified|rows kept|hint";

TEST_F(FailedWrite, ASaveThatCannotBeMadeKeepsTheOldFileTheDeckAndGoesOn) {
  const std::string old = "//my notes\r\nCARDVAULT\r\nSerra Angel| 1| \r\n";
  const std::string here = folder_.path().string();
  struct Case {
    const char* name;
    std::function<bool()> prepare;  // in the child, before the save; false: not possible here
    std::string notice;
  };
  const Case cases[] = {
      {"read-only file",
       [&] {
         return ::chown(here.c_str(), kNobody, kNobody) == 0 && ::chmod(here.c_str(), 0755) == 0 &&
                BecomeNobody();
       },
       "Cannot save \"keep.tek\": the file is read-only..."},
      {"read-only folder, writable file",
       [&] {
         return ::chown("keep.tek", kNobody, kNobody) == 0 && ::chmod(here.c_str(), 0755) == 0 &&
                BecomeNobody();
       },
       "Cannot save \"keep.tek\": the folder is read-only..."},
      {"file-size limit",
       [&] {
         ::signal(SIGXFSZ, SIG_IGN);  // as the program's frame does
         rlimit limit{100, 100};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
       },
       "Cannot save \"keep.tek\": the file is too large..."},
      {"a link to a file in a read-only folder",
       [&] {
         // The link's own folder may be written, its target's may not.
         const std::string shelf = folder_.Path("shelf");
         fs::create_directory(shelf);
         fs::rename("keep.tek", shelf + "/keep.tek");
         fs::create_symlink("shelf/keep.tek", "keep.tek");
         return ::chown(here.c_str(), kNobody, kNobody) == 0 &&
                ::chown((shelf + "/keep.tek").c_str(), kNobody, kNobody) == 0 && ::chmod(shelf.c_str(), 0555) == 0 &&
                BecomeNobody();
       },
       "Cannot save \"keep.tek\": the folder is read-only..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Write("keep.tek", old);
    W().deck.name = "keep";
    const std::string outcome = InChild([&] {
      if (!c.prepare()) return std::string("skip");
      return Try(AltKey('s'), {kKeyEnter});
    });
    if (outcome == "skip") {
      if (::geteuid() == 0) ADD_FAILURE() << "the child could not set the case up";
      continue;
    }
    EXPECT_EQ(outcome, c.notice + kWentOn);
    EXPECT_EQ(ReadAll(folder_.Path("keep.tek")), old);
    EXPECT_TRUE(Leftovers(here).empty());
    ASSERT_EQ(::chown(here.c_str(), 0, 0), 0);  // the folder as it was for the next case
  }

  // A full disk, where the system allows a small one.
  const std::string disk = folder_.Path("disk");
  fs::create_directory(disk);
  W().deck.directory = "disk/";
  W().deck.name = "keep";
  const std::string full = InChild([&] {
    if (!FullDiskInChild(disk, old)) return std::string("skip");
    std::string outcome = Try(AltKey('s'), {kKeyEnter});
    return outcome + (ReadAll("disk/keep.tek") == old ? "|old file whole" : "|old file lost") +
           (Leftovers(disk).empty() ? "" : "|leftovers");
  });
  if (full != "skip") {
    EXPECT_EQ(full, "Cannot save \"keep.tek\": the disk is full..." + kWentOn + "|old file whole");
  }
}

TEST_F(FailedWrite, ANameTooLongOrAFolderGoneIsANoticeAndAnotherNameSaves) {
  W().deck.name = std::string(300, 'n');
  // The name is cut so that the reason shows; its extension stays.
  const std::string longName = "Cannot save \"" + std::string(25, 'n') + "~.tek\": the name is too long...";
  EXPECT_EQ(Try(AltKey('s')), longName + kWentOn);
  EXPECT_EQ(longName.size(), 69u);

  fs::create_directory(folder_.Path("gone"));
  W().deck.directory = "gone/";
  W().deck.name = "mydeck";
  fs::remove(folder_.Path("gone"));
  EXPECT_EQ(Try(AltKey('s')), "Cannot save \"mydeck.tek\": the folder does not exist..." + kWentOn);
  EXPECT_EQ(Try(kKeyF7), "Cannot write \"mydeck.dat\": the folder does not exist..." + kWentOn);
  EXPECT_EQ(Try(AltKey('l')), "Cannot open \"gone\": the folder does not exist..." + kWentOn);

  // The player picks another place: the deck was kept whole for it.
  W().deck.directory.clear();
  const int rows = W().cards.DeckCount;
  RunCommand(W(), AltKey('s'));
  EXPECT_FALSE(W().view.DeckModified);
  const std::string saved = ReadAll(folder_.Path("mydeck.tek"));
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), rows + 1 + 15);  // the header and the default notes
}

// The notes rewrite, F7 and Alt+P to a file fail alike, and an append that
// fails part-way leaves the old file as it was.
TEST_F(FailedWrite, NotesExchangeFileAndReportKeepTheirOldFiles) {
  W().deck.name = "keep";
  const std::string deck = "//old note\r\nCARDVAULT\r\nSerra Angel| 1| \r\n";
  folder_.Write("keep.tek", deck);
  const std::string dat = folder_.Write("keep.dat", "keep.dat\r\n,Forest,,1,Land,,lC,$0.10\r\n");
  const std::string txt = folder_.Write("keep.txt", "an old report\r\n");
  const std::string here = folder_.path().string();

  // A read-only folder: nothing can be made new in it.
  const std::string readOnly = InChild([&] {
    for (const char* f : {"keep.tek", "keep.dat", "keep.txt"})
      if (::chown(f, kNobody, kNobody) != 0) return std::string("skip");
    const std::string secret = folder_.Write("secret.tek", deck);  // may be written, not read
    if (::chown(secret.c_str(), kNobody, kNobody) != 0 || ::chmod(secret.c_str(), 0200) != 0)
      return std::string("skip");
    if (::chmod(here.c_str(), 0755) != 0 || !BecomeNobody()) return std::string("skip");
    std::string out;
    W().deck.name = "secret";
    out += Try(AltKey('n')) + "\n";  // its notes cannot be shown: no page, no question
    W().deck.name = "keep";
    // Loaded from the selector ("keep", then "secret") to add to the deck: it cannot be read.
    out += Try(AltKey('l'), {kKeyDown, kKeyEnter, 'y'}) + "|" + W().deck.name + "\n";
    // In its place: the deck and its name stay.
    out += Try(AltKey('l'), {kKeyDown, kKeyEnter, 'n', 'n', kKeyEnter}) + "|" + W().deck.name + "\n";
    // Notes: a change, Esc, save; the failure returns to the page with the
    // notes as typed, and Esc there asks again (declined).
    out += Try(AltKey('n'), {'!', kKeyEsc, kKeyEnter, kKeyEsc, 'n'}) + "\n";
    out += Try(kKeyF7, {'n'}) + "\n";         // written anew
    out += Try(AltKey('p'), {'n'}) + "\n";    // written anew
    return out;
  });
  if (readOnly != "skip") {
    EXPECT_EQ(readOnly, "Cannot read \"secret.tek\": the file is not readable..." + kWentOn + "\n" +
                            "Cannot load \"secret.tek\": the file is not readable..." + kWentOn + "|keep\n" +
                            "Cannot load \"secret.tek\": the file is not readable..." + kWentOn + "|keep\n" +
                            "Cannot save \"keep.tek\": the folder is read-only..." + kWentOn + "\n" +
                            "Cannot write \"keep.dat\": the folder is read-only..." + kWentOn + "\n" +
                            "Cannot write \"keep.txt\": the folder is read-only..." + kWentOn + "\n");
  } else if (::geteuid() == 0) {
    ADD_FAILURE() << "the child could not set the case up";
  }

  // A file-size limit: the appended report and exchange section do not fit.
  const std::string limited = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string out;
    out += Try(kKeyF7, {kKeyEnter}) + "\n";       // appended
    out += Try(AltKey('p'), {kKeyEnter}) + "\n";  // appended
    return out;
  });
  EXPECT_EQ(limited, "Cannot write \"keep.dat\": the file is too large..." + kWentOn + "\n" +
                         "Cannot write \"keep.txt\": the file is too large..." + kWentOn + "\n");
  EXPECT_EQ(ReadAll(folder_.Path("keep.tek")), deck);
  EXPECT_EQ(ReadAll(dat), "keep.dat\r\n,Forest,,1,Land,,lC,$0.10\r\n");
  EXPECT_EQ(ReadAll(txt), "an old report\r\n");
  EXPECT_TRUE(Leftovers(here).empty());
  EXPECT_EQ(ReadAll(folder_.Path("secret.tek")), deck);
}

}  // namespace
}  // namespace cv
