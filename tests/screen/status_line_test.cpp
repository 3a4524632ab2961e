// The status line: the four kinds, the colour scan, questions answered by key
// and by mouse, the counter and the Esc check.
#include "screen/status_line.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "recording_device.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

using testing::RecordingDevice;

// The attributes of the message field, columns 10-78, as hex digits.
std::string FieldAttrs(const VideoState& v, int from = 10, int to = 78) {
  std::string out;
  char hex[3];
  for (int col = from; col <= to; ++col) {
    std::snprintf(hex, sizeof hex, "%02X", AttrAt(v, col, 50));
    out += hex;
  }
  return out;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(StatusQuestion, FireShowsItsHintWithTheCursorBehindIt) {
  RecordingDevice dev;
  Console c(dev);
  StatusSetup setup{0x0D, {}};
  dev.Keys({kKeyEnter, 'n'});  // Enter does not answer a yes/no question
  EXPECT_EQ(ShowStatus(c, setup, "?Fire?", 0x8C, kYesNo), kAnswerNo);
  EXPECT_TRUE(dev.ScriptEmpty());

  ASSERT_FALSE(dev.frames.empty());
  const VideoState& asked = dev.frames.front();
  EXPECT_EQ(RowText(asked, 50).substr(9), "Fire? (Y)es, (N)o ≡" + std::string(52, ' '));
  EXPECT_EQ(asked.cursorCol, 30);
  EXPECT_EQ(asked.cursorRow, 50);
  EXPECT_EQ(asked.cursorShape, kCursorShapeBlock);
  // "Fire?" white, the hint keys light cyan inside white parentheses, "≡" dark grey.
  EXPECT_EQ(FieldAttrs(asked, 10, 28),
            Repeat("0F", 7) + "0B" + Repeat("0F", 6) + "0B" + Repeat("0F", 3) + "08");
  EXPECT_EQ(c.video.cursorShape, kCursorShapeHidden);
}

TEST(StatusQuestion, KeysGiveTheirAnswers) {
  struct Case {
    int mode;
    std::vector<KeyCode> keys;
    uint8_t answer;
  } cases[] = {
      {kYesNo, {'y'}, kAnswerYes},
      {kYesNo, {'Y'}, kAnswerYes},
      {kYesNo, {'N'}, kAnswerNo},
      {kYesNo, {kKeyEsc}, kAnswerAbort},
      {kYesNo, {'q', kKeyUp, kKeyEnter, ' ', 'y'}, kAnswerYes},  // other keys are ignored
      // An extended key is no letter, whatever its scan code: Alt+2 is 121 ("y"),
      // Alt+1 120 ("x"), Alt+N 49 ("1"), Alt+Y 21, Alt+[ would be 26.
      {kYesNo, {kKeyAlt2, AltKey('n'), kKeyAlt1, 'n'}, kAnswerNo},
      {kYesNo, {kKeyAlt2, 'y'}, kAnswerYes},
      {kAccept, {kKeyAlt2}, kAnswerNo},
      {kAccept, {static_cast<KeyCode>(kExtended + 27)}, kAnswerNo},  // scan code 27 is no Esc
      {kAccept, {kKeyEnter}, kAnswerYes},
      {kAccept, {'y'}, kAnswerYes},
      {kAccept, {kKeyEsc}, kAnswerAbort},
      {kAccept, {'n'}, kAnswerNo},
      {kAccept, {'q'}, kAnswerNo},   // any other key declines
      {kAccept, {kKeyF1}, kAnswerNo},
  };
  for (const Case& k : cases) {
    HeadlessDevice dev;
    Console c(dev);
    for (KeyCode key : k.keys) dev.Key(key);
    EXPECT_EQ(ShowStatus(c, StatusSetup{}, "?Load: append to current deck?", 7, k.mode), k.answer)
        << "mode " << k.mode << ", first key " << k.keys.front();
    EXPECT_TRUE(dev.ScriptEmpty());
  }
}

TEST(StatusQuestion, AClickOnTheFirstHintKeyAnswersYesAnywhereElseNo) {
  struct Case {
    int col, row;
    bool left;
    uint8_t answer;
  } cases[] = {
      {16, 50, true, kAnswerYes},  // "(Y)" covers columns 16-18
      {18, 50, false, kAnswerYes},
      {15, 50, true, kAnswerNo},
      {19, 50, true, kAnswerNo},
      {23, 50, true, kAnswerNo},  // "(N)" is no target, it only declines
      {17, 49, true, kAnswerNo},
  };
  for (const Case& k : cases) {
    HeadlessDevice dev;
    Console c(dev);
    MouseShifts shifts;
    ASSERT_TRUE(MouseInit(c, shifts));
    dev.Click(k.col, k.row, k.left);
    EXPECT_EQ(ShowStatus(c, StatusSetup{0, shifts}, "?Fire?", 0x8C, kYesNo), k.answer)
        << k.col << "," << k.row;
    EXPECT_FALSE(LeftButtonDown(c) || RightButtonDown(c));  // waited for the release
    EXPECT_TRUE(dev.ScriptEmpty());
  }
}

// Over a slow link the press and the release come in one read: the click
// still answers, and the question then waits for no further release.
TEST(StatusQuestion, AClickWhosePressAndReleaseCameTogetherCounts) {
  HeadlessDevice dev;
  Console c(dev);
  MouseShifts shifts;
  ASSERT_TRUE(MouseInit(c, shifts));
  dev.At(0);
  dev.MouseMove(16, 50);
  dev.At(0);
  dev.MousePress();
  dev.At(0);
  dev.MouseRelease();
  EXPECT_EQ(ShowStatus(c, StatusSetup{0, shifts}, "?Fire?", 0x8C, kYesNo), kAnswerYes);
  EXPECT_FALSE(LeftButtonDown(c));
  EXPECT_TRUE(dev.ScriptEmpty());
}

// Keys typed while a question waits, and already sent, are gone after the answer.
TEST(StatusQuestion, KeysTypedAheadAreDiscardedAfterTheAnswer) {
  HeadlessDevice dev;
  Console c(dev);
  MouseShifts shifts;
  ASSERT_TRUE(MouseInit(c, shifts));
  for (KeyCode k : {KeyCode{'n'}, KeyCode{'7'}, kKeyUp}) {
    dev.At(0);
    dev.Key(k);
  }
  dev.At(0);
  dev.MouseMove(30, 20);  // the mouse moved in between: that stays
  dev.At(0);
  dev.Key('y');
  dev.Key('z');  // typed after the flush
  EXPECT_EQ(ShowStatus(c, StatusSetup{0, shifts}, "?Fire?", 0x8C, kYesNo), kAnswerNo);
  EXPECT_EQ(c.mouse.col, 30);
  EXPECT_EQ(c.mouse.row, 20);
  EXPECT_EQ(ReadKeyCode(c), 'z');
  EXPECT_TRUE(dev.ScriptEmpty());
}

TEST(StatusQuestion, WithoutAMouseClicksAreNoAnswer) {
  HeadlessDevice dev;
  dev.mouseAvailable = false;
  Console c(dev);
  MouseShifts shifts;
  ASSERT_FALSE(MouseInit(c, shifts));
  dev.Click(16, 50);
  dev.Key('n');
  EXPECT_EQ(ShowStatus(c, StatusSetup{}, "?Fire?", 0x8C, kYesNo), kAnswerNo);
}

TEST(StatusQuestion, AcceptHintDependsOnTheLengthOfTheQuestion) {
  const std::string q34 = "?" + std::string(32, 'a') + "?";  // 34 characters with the "?"
  const std::string q35 = "?" + std::string(33, 'a') + "?";
  struct Case {
    std::string question, hint;
    int cursorCol;  // two columns behind the "≡"
  } cases[] = {{q34, " (Enter) accept, (Esc) abort ≡", 9 + 34 + 31},
               {q35, " (Enter) accept ≡", 9 + 35 + 18}};
  for (const auto& [question, hint, cursorCol] : cases) {
    RecordingDevice dev;
    Console c(dev);
    dev.Key(kKeyEsc);
    ShowStatus(c, StatusSetup{}, question, 7, kAccept);
    const std::string shown = RowText(dev.frames.front(), 50).substr(9);
    EXPECT_EQ(shown.substr(0, question.size() - 1 + hint.size()), question.substr(1) + hint);
    EXPECT_EQ(dev.frames.front().cursorCol, cursorCol);
  }
}

TEST(StatusQuestion, MarkupColoursBeforeAndAfterTheQuestionMark) {
  RecordingDevice dev;
  Console c(dev);
  dev.Key('n');
  // The card name in quotes takes the caller's colour; "(x)" before the "?"
  // takes the markup colour of the configuration, the hint keys light cyan.
  ShowStatus(c, StatusSetup{0x0D, {}}, "?Find: \"Ab (x)\", accept?", 0x8C, kAccept);
  const VideoState& v = dev.frames.front();
  EXPECT_EQ(RowText(v, 50).substr(9, 40), "Find: \"Ab (x)\", accept? (Enter) accept, ");
  EXPECT_EQ(FieldAttrs(v, 10, 43),
            Repeat("0F", 7)      // Find: and the opening quote
            + Repeat("8C", 4)    // Ab (
            + "0D"               // x: parentheses win over the quote colour
            + "8C"               // )
            + Repeat("0F", 12)   // the closing quote, ", accept? ("
            + Repeat("0B", 5)    // Enter
            + Repeat("0F", 4));  // ") ac"
}

TEST(StatusQuestion, WaitingKeysAreDiscardedAfterTheAnswer) {
  HeadlessDevice dev;
  Console c(dev);
  c.keys = {'y', 'a', 'b'};  // typed ahead while the question was up
  EXPECT_EQ(ShowStatus(c, StatusSetup{}, "?Find: only search this deck?", 7, kYesNo), kAnswerYes);
  EXPECT_FALSE(KeyPressed(c));
}

TEST(StatusMessage, BusyNoticeBlinksWithItsQuotedPartInGrey) {
  HeadlessDevice dev;
  Console c(dev);
  EXPECT_EQ(ShowStatus(c, StatusSetup{}, "XLoading \".tek\" deck from disk..."), kAnswerNo);
  EXPECT_EQ(RowText(c.video, 50).substr(9, 32), "Loading \".tek\" deck from disk...");
  EXPECT_EQ(FieldAttrs(c.video, 10, 25), Repeat("8F", 9) + Repeat("87", 4) + Repeat("8F", 3));
  EXPECT_EQ(FieldAttrs(c.video, 40, 78), Repeat("8F", 39));
  EXPECT_EQ(dev.lastPresented.cells, c.video.cells);  // shown before the long work starts
}

TEST(StatusMessage, HintColoursTheKeysLightBlue) {
  HeadlessDevice dev;
  Console c(dev);
  ShowStatus(c, StatusSetup{}, "(Enter) to edit, (Tab) to cycle grid, (Alt+red char) to execute...");
  EXPECT_EQ(FieldAttrs(c.video, 10, 28), "01" + Repeat("09", 5) + Repeat("01", 12) + "09");
  EXPECT_EQ(FieldAttrs(c.video, 48, 61), "01" + Repeat("09", 12) + "01");
}

TEST(StatusMessage, NoticeIsTrimmedLightRedOverTheWholeField) {
  HeadlessDevice dev;
  Console c(dev);
  ShowStatus(c, StatusSetup{}, "XSearching...");
  ShowStatus(c, StatusSetup{}, "&  Printer not ready...  ");
  EXPECT_EQ(RowText(c.video, 50).substr(9, 69), "Printer not ready..." + std::string(49, ' '));
  EXPECT_EQ(FieldAttrs(c.video), Repeat("0C", 69));
  EXPECT_EQ(CharAt(c.video, 79, 50), ' ');
  EXPECT_EQ(AttrAt(c.video, 79, 50), 0);  // nothing beyond column 78
}

TEST(ShowCounter, RightAlignsInFourCellsAndShowsLongerNumbersInThousands) {
  struct Case {
    long n;
    const char* shown;
  } cases[] = {{7, "   7"}, {0, "   0"}, {4000, "4000"}, {9999, "9999"},
                 {10000, " 10k"}, {12345, " 12k"}, {35000, " 35k"}, {999999, "999k"}, {1234567, "  1M"}};
  for (const Case& k : cases) {
    HeadlessDevice dev;
    Console c(dev);
    ShowCounter(c, k.n);
    EXPECT_EQ(CellText(c.video, 3, 50, 4), k.shown);
    EXPECT_EQ(AttrAt(c.video, 3, 50), 11);
    EXPECT_EQ(CharAt(c.video, 7, 50), ' ');
  }
}

TEST(EscPressed, ReadsOneWaitingKey) {
  HeadlessDevice dev;
  Console c(dev);
  EXPECT_FALSE(EscPressed(c));
  // Keys typed while the operation runs; scan code 27 (Alt+]) is no Esc.
  for (KeyCode k : {KeyCode{'a'}, kKeyUp, static_cast<KeyCode>(kExtended + 27), kKeyEsc}) {
    dev.At(0);
    dev.Key(k);
  }
  EXPECT_FALSE(EscPressed(c));
  EXPECT_FALSE(EscPressed(c));  // both bytes of the extended key are read
  EXPECT_FALSE(EscPressed(c));
  EXPECT_TRUE(EscPressed(c));
  EXPECT_FALSE(KeyPressed(c));
}

}  // namespace
}  // namespace cv
