// The real CardVault in a real terminal: a tmux pane of 80x50 runs the
// program in a workspace made from the sample data, as a person would meet
// it. The main screen comes up, Alt+Q ends the run, the closing quotation
// stands on the ordinary screen and the pane is back in its normal mode. A
// missing configuration is reported on the console and still ends with 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/install.h"
#include "tests/support/quick_config.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::Eventually;
using testing::RunShell;
using testing::ShellQuote;


std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Program(const std::string& relative) { return testing::BinaryDir() + "/" + relative; }

const char* const kCardVault = "app/CardVault";
const char* const kDbbuild = "tools/dbbuild/dbbuild";
const char* const kValmerge = "tools/valmerge/valmerge";

// Empty when everything the smoke test runs is at hand, else the reason to skip.
std::string MissingPrerequisite() {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) return "tmux is not installed";
  for (const char* p : {kCardVault, kDbbuild, kValmerge})
    if (access(Program(p).c_str(), X_OK) != 0) return Program(p) + " is not built";
  return "";
}

// The sample configuration without the fire and the fades.
void QuickConfig(const fs::path& file) {
  int value = 0;
  std::string out = testing::QuickConfig(testing::ReadFileText(file.string()), &value);
  ASSERT_GE(value, 3) << "no settings in " << file;
  std::ofstream(file, std::ios::binary) << out;
}

// A fresh workspace: the sample data, its database built and priced, the quick
// configuration, and a script that runs CardVault between two snapshots of the
// terminal settings and leaves its exit code behind.
class SmokeFolder {
 public:
  SmokeFolder() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("cv-smoke-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~SmokeFolder() { fs::remove_all(path_); }
  SmokeFolder(const SmokeFolder&) = delete;
  SmokeFolder& operator=(const SmokeFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& file) const { return path_ / file; }
  std::string Text(const std::string& file) const { return testing::ReadFileText((path_ / file).string()); }

  void Prepare() {
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(testing::SourceDir()) / "data"))
      if (e.is_regular_file() && e.path().filename() != "README.md")
        fs::copy_file(e.path(), path_ / e.path().filename());
    for (const char* tool : {kDbbuild, kValmerge}) {
      std::string cmd = "cd " + ShellQuote(path_.string()) + " && " + ShellQuote(Program(tool)) +
                        " x x </dev/null >/dev/null 2>&1";
      ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    ASSERT_GT(fs::file_size(path_ / "cardvlt.cvx"), 0u);
    QuickConfig(path_ / "cardvlt.cfg");
    std::ofstream(path_ / "smoke.sh") << "stty -a > before.txt\n"
                                      << ShellQuote(Program(kCardVault)) << "\n"
                                      << "echo \"exit=$?\" > rc.txt\n"
                                      << "stty -a > after.txt\n"
                                      << "touch done\n";
  }

 private:
  fs::path path_;
};

// A detached tmux session of 80x50 on a socket of its own, with a plain shell
// in the workspace. The server goes away with the object, whatever happened.
class Pane {
 public:
  explicit Pane(const fs::path& dir)
      : tmux_("env -u TMUX tmux -L cv-smoke-" + std::to_string(getpid()) + " -f /dev/null") {
    RunShell(tmux_ + " new-session -d -s smoke -x 80 -y 50 -c " + ShellQuote(dir.string()) + " " +
        ShellQuote("env PS1='$ ' PATH=/usr/bin:/bin sh") + " \\; set-option -t smoke status off");
    socket_ = Format("#{socket_path}");
  }
  // The server leaves its socket file behind; it goes too.
  ~Pane() {
    RunShell(tmux_ + " kill-server 2>/dev/null");
    std::error_code ignored;
    if (!socket_.empty()) fs::remove(socket_, ignored);
  }
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  void Type(const std::string& line) {
    RunShell(tmux_ + " send-keys -t smoke -l " + ShellQuote(line));
    RunShell(tmux_ + " send-keys -t smoke Enter");
  }
  void Keys(const std::string& keys) { RunShell(tmux_ + " send-keys -t smoke " + keys); }
  std::string Format(const std::string& f) { return RunShell(tmux_ + " display -p -t smoke " + ShellQuote(f)); }
  std::string Screen() { return RunShell(tmux_ + " capture-pane -p -t smoke"); }
  std::string Row(size_t row) {
    std::vector<std::string> lines = Lines(Screen());
    return row >= 1 && row <= lines.size() ? lines[row - 1] : "";
  }

 private:
  std::string tmux_;
  std::string socket_;
};

// Whether the words stand in this order in the text.
bool InOrder(const std::string& text, const std::vector<std::string>& words) {
  size_t at = 0;
  for (const std::string& word : words) {
    at = text.find(word, at);
    if (at == std::string::npos) return false;
    at += word.size();
  }
  return true;
}

const std::vector<std::string> kHeader = {"Name", "Comment", "Type", "Cost", "Rarity", "Value"};

TEST(Smoke, MainScreenComesUpAndAltQRestoresTheTerminal) {
  if (std::string why = MissingPrerequisite(); !why.empty()) GTEST_SKIP() << why;
  SmokeFolder folder;
  ASSERT_NO_FATAL_FAILURE(folder.Prepare());
  Pane pane(folder.path());
  ASSERT_TRUE(Eventually([&] { return pane.Screen().find('$') != std::string::npos; })) << "no shell prompt";
  ASSERT_EQ(pane.Format("#{pane_width}x#{pane_height}"), "80x50");

  pane.Type("sh smoke.sh");
  ASSERT_TRUE(Eventually([&] {
    return pane.Format("#{alternate_on}") == "1" && InOrder(pane.Row(5), kHeader);
  })) << pane.Screen();
  EXPECT_NE(pane.Row(3).find("noname"), std::string::npos) << pane.Screen();
  EXPECT_EQ(pane.Format("#{cursor_flag} #{mouse_any_flag}"), "0 1");
  // The rule under the header stands whole: tmux repeats only ASCII
  // characters, so the repeats of a line-drawing run must not reach it.
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "\u2584";
  EXPECT_TRUE(Eventually([&] { return pane.Row(6) == rule; })) << pane.Screen();

  pane.Keys("M-q");
  ASSERT_TRUE(Eventually([&] { return fs::exists(folder / "done"); })) << pane.Screen();
  EXPECT_EQ(folder.Text("rc.txt"), "exit=0\n");
  std::string before = folder.Text("before.txt");
  EXPECT_NE(before.find(" echo "), std::string::npos) << before;
  EXPECT_EQ(folder.Text("after.txt"), before);
  EXPECT_EQ(pane.Format("#{alternate_on} #{cursor_flag} #{mouse_any_flag}"), "0 1 0");

  // The ordinary screen: the shell's history, the start-up lines, then the
  // quotation from column 2 below them, its attribution last.
  std::string screen = pane.Screen();
  std::vector<std::string> lines = Lines(screen);
  EXPECT_FALSE(InOrder(screen, kHeader)) << screen;
  size_t startUp = lines.size(), opening = lines.size(), attribution = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l == "Read LST color settings...") startUp = i;
    if (l.rfind(" \"", 0) == 0 && opening == lines.size()) opening = i;
    if (l.rfind(std::string(22, ' ') + "-", 0) == 0 && l.size() > 23 && l[23] != ' ') attribution = i;
  }
  EXPECT_NE(screen.find("sh smoke.sh"), std::string::npos) << screen;
  ASSERT_LT(attribution, lines.size()) << "no attribution line\n" << screen;
  ASSERT_LT(opening, attribution) << screen;
  EXPECT_LT(startUp, opening) << screen;
  EXPECT_LE(attribution - opening, 3u) << screen;
  for (size_t i = opening + 1; i < attribution; ++i) EXPECT_EQ(lines[i].rfind("  ", 0), 0u) << lines[i];
}

TEST(Smoke, MissingConfigurationIsReportedAndEndsWithOne) {
  if (std::string why = MissingPrerequisite(); !why.empty()) GTEST_SKIP() << why;
  SmokeFolder folder;
  ASSERT_NO_FATAL_FAILURE(folder.Prepare());
  fs::remove(folder / "cardvlt.cfg");
  Pane pane(folder.path());
  ASSERT_TRUE(Eventually([&] { return pane.Screen().find('$') != std::string::npos; })) << "no shell prompt";

  pane.Type("sh smoke.sh");
  ASSERT_TRUE(Eventually([&] { return fs::exists(folder / "done"); })) << pane.Screen();
  EXPECT_EQ(folder.Text("rc.txt"), "exit=1\n");
  EXPECT_EQ(folder.Text("after.txt"), folder.Text("before.txt"));
  EXPECT_EQ(pane.Format("#{alternate_on} #{cursor_flag}"), "0 1");
  std::vector<std::string> lines = Lines(pane.Screen());
  size_t message = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "ERROR: Missing \"cardvlt.cfg\", make sure you are in the right dir.") message = i;
  ASSERT_GT(message, 0u) << pane.Screen();
  EXPECT_EQ(lines[message - 1], "Read CFG file settings...");
}

// Installed into a prefix, CardVault starts in an empty folder with the
// installed sample data.
TEST(Smoke, InstalledCardVaultStartsInAnEmptyFolder) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  testing::TempFolder root;
  std::string printed = testing::InstallInto(root.Path("prefix"));
  ASSERT_NE(printed.find("exit=0"), std::string::npos) << printed;
  fs::create_directory(root.Path("empty"));
  Pane pane(root.Path("empty"));
  ASSERT_TRUE(Eventually([&] { return pane.Screen().find('$') != std::string::npos; })) << "no shell prompt";

  pane.Type("PATH=" + ShellQuote(root.Path("prefix/bin")) + ":$PATH CardVault; echo \"exit=$?\" > ../rc.txt");
  ASSERT_TRUE(Eventually([&] { return pane.Screen().find("Fire?") != std::string::npos; })) << pane.Screen();
  pane.Keys("n");
  ASSERT_TRUE(Eventually([&] {
    return pane.Format("#{alternate_on}") == "1" && InOrder(pane.Row(5), kHeader);
  })) << pane.Screen();
  pane.Keys("M-q");
  ASSERT_TRUE(Eventually([&] { return fs::exists(root.Path("rc.txt")); })) << pane.Screen();
  EXPECT_EQ(testing::ReadFileText(root.Path("rc.txt")), "exit=0\n");
  EXPECT_TRUE(fs::is_empty(root.Path("empty")));
}

}  // namespace
}  // namespace cv
