// Keys typed ahead reach no command: after a question, and at the end of every
// pass, what the user had already sent is discarded, as it arrived through
// the device.
#include <gtest/gtest.h>

#include "app/command_loop.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "tests/app/app_fixture.h"

namespace cv {
namespace {

using testing::AppFolder;
using testing::HeadlessRun;

class TypedAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteAll();
    ASSERT_TRUE(StartUp(*run_.w, {}));
    StartCommandLoop(*run_.w);
    RunCommand(*run_.w, kKeyF5);
    ASSERT_EQ(run_.w->cards.DeckCount, 8);
    RunCommand(*run_.w, kKeyDown);
  }
  // Keys sent at once: all of them have arrived when the program next looks.
  void SendAtOnce(std::string_view keys) {
    for (char ch : keys) {
      run_.dev.At(run_.dev.NowMs());
      run_.dev.Key(static_cast<uint8_t>(ch));
    }
  }

  AppFolder folder_;
  HeadlessRun run_;
};

TEST_F(TypedAheadTest, KeysSentWithTheAnswerOfAQuestionAreDropped) {
  SendAtOnce("n7");  // Alt+Q, then "n7" in one go: no, and the 7 is gone
  RunCommand(*run_.w, AltKey('q'));
  EXPECT_FALSE(run_.w->quit);
  EXPECT_TRUE(run_.dev.ScriptEmpty());
  EXPECT_EQ(run_.w->cards.Rows[1].Count.str(), "0");
}

TEST_F(TypedAheadTest, APasteIntoTheCommentRunsNoCommandAfterIt) {
  RunCommand(*run_.w, kKeyRight);
  SendAtOnce("abc\r9\rXYZ");
  RunCommand(*run_.w, kKeyEnter);
  EXPECT_EQ(run_.w->cards.Rows[1].Comment.str(), "abc");
  EXPECT_TRUE(run_.dev.ScriptEmpty()) << "a second edit took the rest";
  EXPECT_EQ(run_.w->cards.Rows[1].Count.str(), "0");
}

}  // namespace
}  // namespace cv
