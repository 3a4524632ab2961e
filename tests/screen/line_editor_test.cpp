// The line editor: its keys as a table of key sequences, what the field shows
// before and after, and the insert mode that edits share.
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/headless.h"
#include "recording_device.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

using testing::RecordingDevice;

constexpr KeyCode L = kKeyLeft, R = kKeyRight, H = kKeyHome, E = kKeyEnd, BS = kKeyBackspace,
                  DEL = kKeyDel, INS = kKeyIns, ENT = kKeyEnter, ESC = kKeyEsc;

struct EditCase {
  const char* name;
  std::string start;
  int width;
  bool fileName;
  bool insert;
  std::vector<KeyCode> keys;
  std::string result;
  bool escaped = false;
  bool insertAfter = false;
};

// A case prints as its name, so that test lists show no memory dump.
void PrintTo(const EditCase& k, std::ostream* os) { *os << k.name; }

class LineEditorKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorKeys, GiveTheText) {
  const EditCase& k = GetParam();
  HeadlessDevice dev;
  Console c(dev);
  for (KeyCode key : k.keys) dev.Key(key);
  std::string text = k.start;
  InsertMode insert{k.insert};
  EXPECT_EQ(EditLine(c, text, 255, k.width, 2, 5, k.fileName, insert), k.escaped);
  EXPECT_EQ(text, k.result);
  EXPECT_EQ(insert.on, k.insertAfter);
  EXPECT_TRUE(dev.ScriptEmpty()) << "the edit ended early";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineEditorKeys,
    ::testing::Values(
        // A full field in insert mode pushes its last character out.
        EditCase{"InsertIntoFullField", "ABCDEFGH", 8, false, true, {R, R, 'x', ENT}, "ABxCDEFG", false, true},
        // On the last cell of a full field overwrite stays on that cell.
        EditCase{"OverwriteLastCell", "ABCDEFGH", 8, false, false, {E, 'x', 'y', ENT}, "ABCDEFGy"},
        EditCase{"OverwriteInTheMiddle", "abcd", 8, false, false, {R, 'X', 'Y', ENT}, "aXYd"},
        EditCase{"AppendAfterTheEnd", "ab", 8, false, false, {E, 'c', 'd', ENT}, "abcd"},
        EditCase{"TypingStopsAtTheWidth", "", 3, false, true, {'a', 'b', 'c', 'd', 'e', ENT}, "abe", false, true},
        EditCase{"RightStopsBehindTheText", "ab", 8, false, false, {R, R, R, R, 'c', ENT}, "abc"},
        EditCase{"LeftStopsAtTheFirstCell", "ab", 8, false, false, {L, L, 'X', ENT}, "Xb"},
        EditCase{"HomeGoesToTheFirstCell", "abc", 8, false, false, {E, H, 'X', ENT}, "Xbc"},
        EditCase{"DelInTheMiddle", "abcd", 8, false, false, {R, DEL, ENT}, "acd"},
        EditCase{"DelBehindTheTextDoesNothing", "ab", 8, false, false, {E, DEL, ENT}, "ab"},
        EditCase{"BackspaceAtTheFirstCellDoesNothing", "abc", 8, false, false, {BS, ENT}, "abc"},
        EditCase{"BackspaceBehindTheTextDeletesTheLast", "abc", 8, false, false, {E, BS, BS, ENT}, "a"},
        EditCase{"InsertKeyToggles", "abc", 8, false, false, {INS, 'X', INS, 'Y', ENT}, "XYbc"},
        EditCase{"ControlAndUnknownKeysAreIgnored", "", 8, false, false, {1, kKeyF1, kKeyUp, 'a', ENT}, "a"},
        EditCase{"EscRestoresTheText", "abc", 8, false, true, {'x', DEL, BS, ESC}, "abc", true, true},
        // File names: digits, capitals, "_" and the codes from "a" up; no empty name.
        EditCase{"FileNameRejectsSomeCharacters", "", 8, true, false,
                 {ENT, '-', '.', ' ', '/', '~', 130, 'a', 'Z', '_', '9', ENT}, "~\x82" "aZ_9"},
        EditCase{"FileNameCannotBeEmptied", "x", 8, true, false, {E, BS, ENT, 'y', ENT}, "y"},
        EditCase{"FreeTextMayBeEmpty", "x", 8, false, false, {E, BS, ENT}, ""}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

TEST(LineEditor, TextIsKeptToItsCapacity) {
  HeadlessDevice dev;
  Console c(dev);
  dev.Type("abcdef\r");
  InsertMode insert;
  ShortString<4> text("xy");
  EXPECT_FALSE(EditLine(c, text, 8, 0, 1, false, insert));
  EXPECT_EQ(text, "abcd");
}

TEST(LineEditor, FieldShowsDotsWhileEditingAndTheResultAfter) {
  RecordingDevice dev;
  Console c(dev);
  dev.Keys({kKeyRight, 'Q', kKeyEnter});
  WriteAt(c, 30, 3, "##########", 7, 1);
  std::string text = "ab";
  InsertMode insert;
  EditLine(c, text, 255, 8, 34, 3, true, insert);

  ASSERT_GE(dev.frames.size(), 2u);
  const VideoState& first = dev.frames.front();  // waiting for the first key
  EXPECT_EQ(CellText(first, 30, 3, 14), "#####ab\xFA\xFA\xFA\xFA\xFA\xFA ");
  EXPECT_EQ(AttrAt(first, 35, 3), 11);
  EXPECT_EQ(AttrAt(first, 37, 3), 1);
  EXPECT_EQ(first.cursorShape, kCursorShapeBlock);
  EXPECT_EQ(first.cursorCol, 35);
  const VideoState& second = dev.frames[1];  // after Right
  EXPECT_EQ(second.cursorCol, 36);
  EXPECT_EQ(dev.frames[2].cursorCol, 37);  // after typing Q over b

  EXPECT_EQ(text, "aQ");
  EXPECT_EQ(CellText(c.video, 30, 3, 14), "#####aQ       ");
  EXPECT_EQ(AttrAt(c.video, 35, 3), 9);
  EXPECT_EQ(AttrAt(c.video, 37, 3), 0);
  EXPECT_EQ(c.video.cursorShape, kCursorShapeHidden);
}

TEST(LineEditor, DeleteRedrawsTheRestAndFreesTheLastCell) {
  RecordingDevice dev;
  Console c(dev);
  dev.Keys({kKeyDel, kKeyEsc});
  std::string text = "abc";
  InsertMode insert{true};
  EditLine(c, text, 255, 5, 0, 1, false, insert);
  const VideoState& afterDel = dev.frames[1];
  EXPECT_EQ(CellText(afterDel, 1, 1, 5), "bc\xFA\xFA\xFA");
  EXPECT_EQ(dev.frames[0].cursorShape, kCursorShapeUnderline);
  // Esc shows the text it restored, in light blue.
  EXPECT_EQ(CellText(c.video, 1, 1, 5), "abc  ");
  EXPECT_EQ(AttrAt(c.video, 1, 1), 9);
}

TEST(LineEditor, InsertModeCarriesOverToTheNextEdit) {
  HeadlessDevice dev;
  Console c(dev);
  InsertMode shared;  // the command loop starts in overwrite
  dev.Keys({kKeyIns, kKeyEnter});
  std::string name = "deck";
  EditLine(c, name, 255, 8, 34, 3, true, shared);
  dev.Keys({'X', kKeyEnter});
  std::string comment = "abc";
  EditLine(c, comment, 255, 10, 31, 7, false, shared);
  EXPECT_EQ(comment, "Xabc");
  EXPECT_TRUE(shared.on);
}

}  // namespace
}  // namespace cv
