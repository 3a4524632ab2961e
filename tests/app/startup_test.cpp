// The deck manager from its start to its end on the headless console.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_loop.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::HeadlessRun;

// Runs the program against a folder of data files and a headless device, and checks what reaches
// the console, the screen and the workspace. Some tests take the steps singly, StartUp,
// StartCommandLoop, RunCommand and ShutDown; others let CardVaultMain do the whole run and judge
// it by exit code, mode switches and watched frames. The files must be written, removed or moved
// before start-up reads them, and keys must be queued before the call that waits for them. Two
// tests need no run: the layout of the quotations and the splitting of a deck path.
constexpr std::string_view kConsoleLines =
    "Init CVX graphics daemon pipeline burst cache support...\n"
    "Init parallax rendering engine...\n"
    "Read CFG file settings...\n"
    "Read LST color settings...\n";

TEST(StartUp, ReachesTheCommandLoopAndQuitsWithAltQ) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {}));
  // No key is queued here: this call draws the main screen and returns, so the state can be
  // checked before the quit command is given directly.
  StartCommandLoop(*run.w);
  EXPECT_TRUE(run.dev.inProgramMode);
  EXPECT_EQ(run.w->cards.DatabaseSize, 8);
  EXPECT_EQ(run.w->deck.name, "noname");
  EXPECT_EQ(run.w->deck.extension, ".tek");
  EXPECT_GOLDEN(ScreenSnapshot(run.console.video), "app/main_screen.txt");

  RunCommand(*run.w, AltKey('q'));  // an unmodified deck quits at once
  EXPECT_TRUE(run.w->quit);
  EXPECT_NE(RowText(run.console.video, 50).find("Closing down..."), std::string::npos);
  ShutDown(*run.w);
  EXPECT_FALSE(run.dev.inProgramMode);
  // The start-up messages come first in the console text and the quotation follows, so the text is
  // split at the length of kConsoleLines.
  EXPECT_EQ(run.dev.consoleText.substr(0, kConsoleLines.size()), kConsoleLines);
  // One of the closing quotations, each line from column 2 and ended.
  std::string quotation = run.dev.consoleText.substr(kConsoleLines.size());
  // The test does not fix which quotation is shown, so a match with the last line of any of them
  // is enough. The "\r " before it is a return to column 1 and one blank, which puts the text in
  // column 2.
  bool found = false;
  for (const auto& quote : ClosingQuotations) {
    std::string last = "\r " + std::string(quote.back());
    if (quotation.find(last) != std::string::npos) found = true;
  }
  EXPECT_TRUE(found) << quotation;
  EXPECT_EQ(quotation.back(), '\n');
}

TEST(StartUp, WholeRunEndsWithExitCodeZero) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessRun run;
  // Queued beforehand, because CardVaultMain returns only after the loop has been told to quit.
  run.dev.Key(AltKey('q'));
  EXPECT_EQ(CardVaultMain(run.console, {}), 0);
  EXPECT_FALSE(run.dev.inProgramMode);
  // One switch into program mode and one back out of it.
  EXPECT_EQ(run.dev.modeSwitches, 2);
}

TEST(StartUp, ClosingQuotationsKeepTheirLayout) {
  // Number of lines of each quotation, in the order of ClosingQuotations.
  const size_t kLines[] = {2, 3, 4, 2, 2, 2, 3};
  for (size_t q = 0; q < ClosingQuotations.size(); ++q) {
    const auto& lines = ClosingQuotations[q];
    ASSERT_EQ(lines.size(), kLines[q]);
    EXPECT_EQ(lines.front()[0], '"');
    // Looks at the lines between the first and the last only: none for a quotation of two lines,
    // indices 1 and 2 for one of four.
    for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i][0], ' ');
    // The last line has its dash in position 22, after 21 blanks.
    EXPECT_EQ(lines.back().substr(0, 22), std::string(21, ' ') + "-");
    for (std::string_view line : lines) EXPECT_LE(line.size(), 74u);
  }
}

struct MissingCase {
  const char* file;
  const char* message;
};

TEST(StartUp, EachMissingFileIsReportedBeforeTheScreenChanges) {
  const MissingCase cases[] = {
      {"cardvlt.cvx", "ERROR: Missing \"cardvlt.cvx\", make sure you are in the right dir.\n"},
      {"cardvlt.cfg", "ERROR: Missing \"cardvlt.cfg\", make sure you are in the right dir.\n"},
      {"textcolr.lst", "ERROR: Missing \"textcolr.lst\", make sure you are in the right dir.\n"},
      {"cmntcolr.lst", "ERROR: Missing \"cmntcolr.lst\", make sure you are in the right dir.\n"},
      {"rarecolr.lst", "ERROR: Missing \"rarecolr.lst\", make sure you are in the right dir.\n"},
      {"typecolr.lst", "ERROR: Missing \"typecolr.lst\", make sure you are in the right dir.\n"},
  };
  for (const MissingCase& m : cases) {
    SCOPED_TRACE(m.file);
    AppFolder folder;
    folder.WriteAll();
    // One file is taken out of a complete set, so the message can only be about that one.
    std::filesystem::remove(folder.Path(m.file));
    HeadlessRun run;
    EXPECT_EQ(CardVaultMain(run.console, {}), 1);  // a failure: the status says so
    // No mode switch means the message stays readable on the plain console.
    EXPECT_EQ(run.dev.modeSwitches, 0);
    std::string text = run.dev.consoleText;
    // The subtraction below is unsigned: with a text shorter than the message it would wrap, and
    // substr would throw instead of the test failing cleanly.
    ASSERT_GE(text.size(), std::string_view(m.message).size());
    // Only the end is compared, since progress messages may stand before the error.
    EXPECT_EQ(text.substr(text.size() - std::string_view(m.message).size()), m.message);
  }
}

TEST(StartUp, FilesAreFoundAlongPathInAnyCase) {
  AppFolder folder;
  folder.WriteAll();
  std::filesystem::create_directories(folder.Path("elsewhere"));
  std::filesystem::rename(folder.Path("cardvlt.cvx"), folder.Path("elsewhere/CardVlt.CVX"));
  // The first PATH entry set below, "nothing", is never created, so the search must get past a
  // missing folder and then match names whose case differs.
  std::filesystem::rename(folder.Path("typecolr.lst"), folder.Path("elsewhere/TYPECOLR.LST"));
  ::setenv("PATH", (folder.Path("nothing") + ":" + folder.Path("elsewhere")).c_str(), 1);
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {}));
  EXPECT_EQ(run.w->databasePath, folder.Path("elsewhere/CardVlt.CVX"));
  EXPECT_EQ(run.w->cards.DatabaseSize, 8);
}

// A whole run with this configuration and these keys, its frames watched:
// how many burnt in the fire (blink off), how many showed a colour table
// other than the default one, and the title while "?Fire?" was asked.
struct WatchedRun {
  // Differs from the 0 and 1 that CardVaultMain returns in these tests, so a code that was never
  // set shows up.
  int exitCode = -1;
  int fireFrames = 0;
  int fadedFrames = 0;
  std::string fireQuestionScreen;
};

// The hook has to be in place before CardVaultMain starts, as it does its counting on every
// presented frame of the run. The keys are queued up front and must end the run, or the loop would
// wait for more.
WatchedRun RunWatched(const std::array<std::string, 57>& config, std::initializer_list<KeyCode> keys) {
  AppFolder folder;
  folder.WriteAll(config);
  HeadlessRun run;
  WatchedRun out;
  const Palette normal = DefaultPalette();
  run.dev.onPresent = [&](const VideoState& v) {
    // Frames of the plain console before and after the program's own screen are not counted.
    if (!v.programMode) return;
    if (!v.blink) ++out.fireFrames;
    if (v.dac != normal) ++out.fadedFrames;
    // Keeps the first frame that shows the question; later ones do not overwrite it.
    if (out.fireQuestionScreen.empty() && RowText(v, 50).find("Fire?") != std::string::npos)
      out.fireQuestionScreen = ScreenSnapshot(v);
  };
  run.dev.Keys(keys);
  out.exitCode = CardVaultMain(run.console, {});
  return out;
}

// Lines count from 1, so ConfigWith(3, "y") sets element 2. The line must lie in 1 to 57: 0 would
// turn into a huge index in the cast.
std::array<std::string, 57> ConfigWith(int line, const char* value) {
  auto config = testing::PlainConfig();
  config[static_cast<size_t>(line - 1)] = value;
  return config;
}

TEST(StartUp, FireQuestionYesBurnsAtStartAndExit) {
  // The first key answers the fire question, the second quits from the main screen.
  WatchedRun r = RunWatched(ConfigWith(1, "y"), {'y', AltKey('q')});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.fireFrames, 2 * 49);  // each fire shows 49 frames with blink off
}

TEST(StartUp, FireQuestionNoMeansNoFireAtExitEither) {
  // Esc has to count as a no, for the start as well as for the exit.
  for (KeyCode answer : {KeyCode{'n'}, kKeyEsc}) {
    WatchedRun r = RunWatched(ConfigWith(1, "y"), {answer, AltKey('q')});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.fireFrames, 0);
    if (answer == 'n') EXPECT_GOLDEN(r.fireQuestionScreen, "app/title_fire_question.txt");
  }
}

TEST(StartUp, FadesRunOnlyWhenPaletteEffectsAreOn) {
  EXPECT_EQ(RunWatched(ConfigWith(3, "n"), {AltKey('q')}).fadedFrames, 0);
  // Three fades of at least 60 frames each make 180; with the effects off the count above must be
  // exactly 0.
  EXPECT_GE(RunWatched(ConfigWith(3, "y"), {AltKey('q')}).fadedFrames, 3 * 60);  // two in, one out
}

TEST(StartUp, DeckNamedOnTheCommandLineShowsItsName) {
  AppFolder folder;
  folder.WriteAll();
  // The deck file itself need not exist, but its folder must, or StartUp refuses the name.
  std::filesystem::create_directory(folder.Path("decks"));
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {"decks/mydeck"}));
  EXPECT_EQ(run.w->deck.directory, "decks/");
  EXPECT_EQ(run.w->deck.name, "mydeck");
  EXPECT_EQ(run.w->deck.extension, ".tek");
  StartCommandLoop(*run.w);
  // Eight cells are read, so the six letters of the name must be followed by two blanks.
  EXPECT_EQ(CellText(run.console.video, 35, 3, 8), "mydeck  ");
}

// A deck in a folder that is not there could never be saved: the run ends
// before the screen comes up, with the folder named.
TEST(StartUp, DeckInAMissingFolderIsReportedBeforeTheScreen) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessRun run;
  EXPECT_FALSE(StartUp(*run.w, {"workspace/mydeck"}));
  EXPECT_NE(run.dev.consoleText.find("ERROR: Missing folder \"workspace/\", make sure you are in the right dir."),
            std::string::npos)
      << run.dev.consoleText;
  EXPECT_EQ(run.dev.modeSwitches, 0);
}

TEST(StartUp, CommandLineDeckKeepsItsWholeName) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessRun run;
  std::string arg;
  for (int i = 0; i < 80; ++i) arg += "\u00e9";  // two bytes each in UTF-8
  ASSERT_TRUE(StartUp(*run.w, {arg}));
  // The argument is 160 bytes long and becomes 80 one-byte characters, so neither a cut nor an
  // unconverted byte would pass.
  EXPECT_EQ(run.w->deck.name, std::string(80, '\x82'));  // "e" with acute in the deck's text
}

// The directory keeps its final slash, and only the last dot of the name splits off the extension:
// "deck.old.tek" gives "deck.old" and ".tek". A missing extension and a bare dot at the end both
// give ".tek".
TEST(StartUp, SplitDeckPath) {
  struct Case {
    const char* arg;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"deck", "", "deck", ".tek"},       {"deck.", "", "deck", ".tek"},
      {"deck.txt", "", "deck", ".txt"},   {"a/b/deck.old.tek", "a/b/", "deck.old", ".tek"},
      {"/abs/x", "/abs/", "x", ".tek"},
  };
  for (const Case& c : cases) {
    DeckValues d = SplitDeckPath(c.arg);
    EXPECT_EQ(d.directory, c.dir) << c.arg;
    EXPECT_EQ(d.name, c.name) << c.arg;
    EXPECT_EQ(d.extension, c.ext) << c.arg;
  }
}

TEST(Quit, ModifiedDeckAsksAndNoKeepsTheDeck) {
  AppFolder folder;
  folder.WriteAll();
  HeadlessRun run;
  ASSERT_TRUE(StartUp(*run.w, {}));
  StartCommandLoop(*run.w);
  RunCommand(*run.w, kKeyF5);  // every card into the empty deck
  ASSERT_EQ(run.w->cards.DeckCount, 8);
  ASSERT_TRUE(run.w->view.DeckModified);
  // The question is asked inside RunCommand, so its answer has to be waiting already.
  run.dev.Key('n');
  RunCommand(*run.w, AltKey('q'));
  EXPECT_FALSE(run.w->quit);
  EXPECT_EQ(run.w->cards.DeckCount, 8);
  std::string status = RowText(run.console.video, 50);
  // After the refusal the normal hint is back in the status line, and the same command can ask
  // again.
  EXPECT_NE(status.find("(Enter) to edit"), std::string::npos) << status;
  run.dev.Key('y');
  RunCommand(*run.w, AltKey('q'));
  EXPECT_TRUE(run.w->quit);
}

}  // namespace
}  // namespace cv
