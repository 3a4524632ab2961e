// `cmake --install` into a temporary prefix, then each program run from an
// empty folder with PATH set to the prefix's bin folder: the installed
// sample data is found last, after the current folder and PATH.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/install.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/run_program.h"

namespace cv {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::ProgramRun;
using testing::ReadFileText;

const char* const kPrograms[] = {"CardVault", "dbbuild", "valmerge", "webtab", "cardimport", "deckconv", "deckcheck"};

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string printed = testing::InstallInto(prefix_);
    ASSERT_NE(printed.find("exit=0"), std::string::npos) << printed;
  }
  // A fresh empty folder under the test's own.
  std::string EmptyFolder(const std::string& name) {
    std::string dir = root_.Path("runs/" + name);
    fs::create_directories(dir);
    return dir;
  }
  Outcome Run(const std::string& folder, const std::string& program, std::vector<std::string> args) {
    return testing::RunProgram(ProgramRun{bin_ + "/" + program, std::move(args), folder, "", bin_, {}});
  }

  testing::TempFolder root_;
  std::string prefix_ = root_.Path("prefix");
  std::string bin_ = prefix_ + "/bin";
};

TEST_F(Installed, ProgramsManualPagesAndSampleDataAreInPlace) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(fs::is_regular_file(bin_ + "/" + program));
    std::string page = ReadFileText(prefix_ + "/share/man/man1/" + program + ".1");
    EXPECT_EQ(page.rfind(".TH ", 0), 0u);
    EXPECT_NE(page.find(".SH EXIT STATUS"), std::string::npos);
    EXPECT_EQ(page.find('@'), std::string::npos) << "a part left out of the page";
    Outcome version = Run(EmptyFolder(program), program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind(std::string(program) + " (CardVault) ", 0), 0u) << version.out;
  }
  for (const char* data : {"cardvlt.cvx", "cardvlt.cfg", "card.lst", "price.lst", "textcolr.lst", "cmntcolr.lst",
                           "rarecolr.lst", "typecolr.lst", "oldschool-cardmarket.fmt", "template.fmt", "b.gif"})
    EXPECT_TRUE(fs::is_regular_file(prefix_ + "/share/cardvault/" + data)) << data;
  EXPECT_GT(fs::file_size(prefix_ + "/share/cardvault/cardvlt.cvx"), 0u);
}

TEST_F(Installed, ToolsFindTheInstalledDataFromAnEmptyFolder) {
  const std::string installedDatabase = ReadFileText(prefix_ + "/share/cardvault/cardvlt.cvx");

  // dbbuild takes the installed card list and writes the database here; valmerge prices it.
  std::string work = EmptyFolder("build");
  Outcome built = Run(work, "dbbuild", {"x", "x"});
  EXPECT_EQ(built.status, 0) << built.out;
  EXPECT_NE(built.out.find("All done!"), std::string::npos) << built.out;
  Outcome priced = Run(work, "valmerge", {"x", "x"});
  EXPECT_EQ(priced.status, 0) << priced.out;
  EXPECT_EQ(ReadFileText(work + "/cardvlt.cvx"), installedDatabase);

  // valmerge never changes the installed database: it wants one here.
  Outcome refused = Run(EmptyFolder("merge"), "valmerge", {"x", "x"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("ERROR: Missing \"cardvlt.cvx\""), std::string::npos) << refused.out;
  EXPECT_EQ(ReadFileText(prefix_ + "/share/cardvault/cardvlt.cvx"), installedDatabase);

  // deckcheck and deckconv take the installed database and format.
  std::string decks = EmptyFolder("decks");
  root_.Write("runs/decks/deck.tek", "CARDVAULT\r\nBlack Lotus| 1|\r\n");
  Outcome checked = Run(decks, "deckcheck", {"deck.tek"});
  EXPECT_EQ(checked.status, 4) << checked.out << checked.err;
  EXPECT_NE(checked.out.find("Not legal in Old School (Cardmarket)"), std::string::npos) << checked.out;
  root_.Write("runs/decks/list.txt", "4 Lightning Bolt\n");
  Outcome converted = Run(decks, "deckconv", {"list.txt"});
  EXPECT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(ReadFileText(decks + "/list.tek"), "CARDVAULT\r\nLightning Bolt| 4| \r\n");

  // cardimport writes its lists here.
  std::string import = EmptyFolder("import");
  Outcome imported = Run(import, "cardimport", {testing::SourceDir() + "/tests/cardimport/fixtures/scryfall.json"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_TRUE(fs::is_regular_file(import + "/card.lst"));
}

TEST_F(Installed, InitCopiesTheSampleWorkspaceAndKeepsWhatIsThere) {
  std::string parent = EmptyFolder("init/mine");
  parent.resize(parent.size() - 5);
  root_.Write("runs/init/mine/cardvlt.cfg", "my settings\r\n");
  Outcome first = Run(parent, "CardVault", {"--init", "mine"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("(kept 1 already there)"), std::string::npos) << first.out;
  EXPECT_EQ(ReadFileText(parent + "/mine/cardvlt.cfg"), "my settings\r\n");
  for (const char* data : {"cardvlt.cvx", "textcolr.lst", "collect.tek", "oldschool-cardmarket.fmt"})
    EXPECT_EQ(ReadFileText(parent + "/mine/" + data), ReadFileText(prefix_ + "/share/cardvault/" + data)) << data;

  // A folder further down is made; a second run copies nothing.
  EXPECT_EQ(Run(parent, "CardVault", {"--init", "a/b"}).status, 0);
  Outcome again = Run(parent, "CardVault", {"--init", "a/b"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out.rfind("Copied 0 sample files into a/b", 0), 0u) << again.out;

  // The way in is shown as the shell takes it.
  Outcome spaced = Run(parent, "CardVault", {"--init", "my cards"});
  EXPECT_NE(spaced.out.find("\nStart it with: cd 'my cards' && CardVault\n"), std::string::npos) << spaced.out;

  Outcome usage = Run(parent, "CardVault", {"--init"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err.rfind("CardVault: --init needs one folder\nUsage: CardVault", 0), 0u) << usage.err;
}

}  // namespace
}  // namespace cv
