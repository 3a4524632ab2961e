// The GENERAL OPTIONS editor on the headless console.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "deck/options_editor.h"
#include "platform/headless.h"
#include "screen/crunched.h"
#include "screen/mouse.h"
#include "screen/status_line.h"
#include "screen/stored_screens.h"
#include "tests/support/temp_folder.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::TempFolder;

// Runs the test in the folder, with a PATH that finds nothing.
class InFolder {
 public:
  explicit InFolder(const TempFolder& dir) : old_(std::filesystem::current_path()) {
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    std::filesystem::current_path(dir.path());
    ::setenv("PATH", (dir.path() / "nowhere").c_str(), 1);
  }
  ~InFolder() {
    std::filesystem::current_path(old_);
    ::setenv("PATH", oldPath_.c_str(), 1);
  }

 private:
  std::filesystem::path old_;
  std::string oldPath_;
};

struct Editor : ::testing::Test {
  Editor() : here(dir) {
    dir.Write("cmntcolr.lst", "F@11\r\nT@10\r\ntrample@2\r\n");
    MouseInit(c, status.shifts);
    s.TickChar = '*';
    s.TickColour = 10;
    s.CommentColour = 3;
    ResetColourTables(s);
    // As the sample configuration: every entry on, FAST LOAD off.
    for (int e = 1; e <= kOptionEntries; ++e) SetOptionValue(s, e, e != 12);
  }
  void DrawScreen() {
    DrawCrunched(c, OptionsScreen, 1);
    ShowStatus(c, status, "(Space) to toggle, edit \"cardvlt.cfg\" to change permanently...");
  }
  bool Ticked(int entry) const { return CharAt(c.video, 3, entry + 2) == '*'; }

  TempFolder dir;
  InFolder here;
  HeadlessDevice dev;
  Console c{dev};
  StatusSetup status;
  Settings s;
};

TEST_F(Editor, DrawsThePromptsAndTicksAsTheOptionsShowThem) {
  s.AsciiFrames = true;       // entry 1 shows off
  s.OnlyOwnComments = false;  // entry 10 shows on
  DrawScreen();
  dev.Key(kKeyEsc);
  ASSERT_TRUE(OptionsEditor(c, s, status));
  EXPECT_GOLDEN(ScreenSnapshot(c.video), "deck/options_editor.txt");
  EXPECT_EQ(CellText(c.video, 4, 3, 10), "Use \"\xDD\" ch");
  EXPECT_EQ(AttrAt(c.video, 4, 3), 11);  // entry 1 selected
  EXPECT_EQ(AttrAt(c.video, 4, 4), 9);
  EXPECT_FALSE(Ticked(1));
  EXPECT_EQ(AttrAt(c.video, 3, 3), 0);
  EXPECT_TRUE(Ticked(10));
  EXPECT_EQ(AttrAt(c.video, 3, 12), 10);
  EXPECT_FALSE(Ticked(12));
  // Leaving without a change keeps every setting.
  EXPECT_TRUE(s.AsciiFrames);
  EXPECT_FALSE(s.OnlyOwnComments);
}

TEST_F(Editor, KeysMoveWithinTheListAndSwitchEntries) {
  DrawScreen();
  dev.Keys({kKeyUp,     kKeySpace,                       // stays on 1: off
            kKeyDown,   kKeyDown,   kKeyEnter,           // 3: off
            kKeyEnd,    kKeyDown,   kKeySpace,           // 15: off
            kKeyLeft,   kKeyDown,   'x',       kKeyF1,   // 2, nothing
            kKeyRight,  kKeyUp,     kKeySpace, kKeySpace,  // 14 twice: unchanged
            kKeyHome,   kKeyDown,   kKeyDown,  kKeyDown,  kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
            kKeyDown,   kKeySpace,                       // 10: off
            kKeyEsc});
  ASSERT_TRUE(OptionsEditor(c, s, status));
  EXPECT_TRUE(s.AsciiFrames);       // entry 1 off: ASCII frames
  EXPECT_FALSE(s.PromptOnNewCard);  // entry 3
  EXPECT_FALSE(s.DefaultNotesOnSave);
  EXPECT_TRUE(s.PrintNotes);
  EXPECT_TRUE(s.TaggedCountLink);
  EXPECT_TRUE(s.OnlyOwnComments);  // entry 10 off: only the user's own comments
  EXPECT_FALSE(Ticked(1));
  EXPECT_FALSE(Ticked(3));
  EXPECT_TRUE(Ticked(14));
  EXPECT_FALSE(Ticked(15));
  // The last selection is drawn bright, the one before it plain.
  EXPECT_EQ(AttrAt(c.video, 4, 12), 11);
  EXPECT_EQ(AttrAt(c.video, 4, 11), 9);
  EXPECT_EQ(AttrAt(c.video, 4, 3), 9);
}

TEST_F(Editor, MouseSelectsThenSwitchesAndLeavesOnEscDone) {
  DrawScreen();
  dev.Click(40, 7);   // entry 5: selected only
  dev.Click(77, 7);   // again, at the right edge of the area: switched
  dev.Click(78, 8);   // outside the area: nothing
  dev.Click(3, 9);    // entry 7 at the tick column: selected
  dev.Click(40, 9, false);  // the right button does nothing
  dev.Click(20, 30);  // below the list: nothing
  dev.Click(69, 48);  // "Esc Done"
  dev.Key(kKeySpace);  // never read: the editor has ended
  ASSERT_TRUE(OptionsEditor(c, s, status));
  EXPECT_FALSE(s.PromptOnFind);   // entry 5
  EXPECT_TRUE(s.PromptAndOr);     // entry 6
  EXPECT_TRUE(s.PromptOnDelete);  // entry 7
  EXPECT_EQ(AttrAt(c.video, 4, 9), 11);
  EXPECT_EQ(AttrAt(c.video, 4, 7), 9);
  EXPECT_EQ(dev.ScriptLeft(), 1u);
}

TEST_F(Editor, WithoutAMouseOnlyKeysCount) {
  MouseSwitchOff(c);
  DrawScreen();
  dev.Key(kKeySpace);
  dev.Key(kKeyEsc);
  ASSERT_TRUE(OptionsEditor(c, s, status));
  EXPECT_TRUE(s.AsciiFrames);
}

TEST_F(Editor, ColourisedCommentsFollowEntryEleven) {
  s.ColourComments = true;
  ReadCommentColourList(dir.Path("cmntcolr.lst"), s);
  ASSERT_EQ(s.CommentMap['F'], 11);
  const int keywords = s.Keywords.Count;

  // Off: every comment character in the line-48 colour at once.
  dev.Keys({kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeySpace, kKeyEsc});
  ASSERT_TRUE(OptionsEditor(c, s, status));
  EXPECT_FALSE(s.ColourComments);
  EXPECT_EQ(s.CommentMap['F'], 3);
  EXPECT_EQ(s.CommentMap['T'], 3);

  // On again: the list is read anew, its keywords are not added twice.
  dev.Keys({kKeyEnd, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeySpace, kKeyEsc});
  ASSERT_TRUE(OptionsEditor(c, s, status));
  EXPECT_TRUE(s.ColourComments);
  EXPECT_EQ(s.CommentMap['F'], 11);
  EXPECT_EQ(s.CommentMap['T'], 10);
  EXPECT_EQ(s.Keywords.Count, keywords);
  dev.Key(kKeyEsc);
  ASSERT_TRUE(OptionsEditor(c, s, status));
  EXPECT_EQ(s.Keywords.Count, keywords);
}

TEST_F(Editor, AVanishedCommentListEndsTheProgram) {
  std::filesystem::remove(dir.Path("cmntcolr.lst"));
  dev.Key(kKeyEsc);
  EXPECT_FALSE(OptionsEditor(c, s, status));
}

}  // namespace
}  // namespace cv
