#pragma once
// The status line, row 50: a counter field (columns 3-6) and a 69-cell
// message field (columns 10-78). The first character of a message selects its
// kind: "&" a notice, "X" a busy notice, "?" a question that waits for its
// answer, anything else a hint. Inside a message a part in "(" ")" and a part
// in double quotes take their own colours.
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "screen/mouse.h"

namespace cv {

// The answer of a question.
constexpr uint8_t kAnswerNo = 0;     // no, declined (and every message that is no question)
constexpr uint8_t kAnswerYes = 1;    // yes, accept
constexpr uint8_t kAnswerAbort = 2;  // Esc

// Question modes.
constexpr int kYesNo = 0;   // "(Y)es, (N)o"
constexpr int kAccept = 1;  // "(Enter) accept", any other key declines

// What the status line takes from the program's set-up.
struct StatusSetup {
  uint8_t markColour = 0;  // configuration line 48: the marked-up part of a question
  MouseShifts shifts;
};

// Shows the message; a question waits for its answer (by key, or by a click on
// the first key of the answer hint), then discards the waiting keys.
uint8_t ShowStatus(Console& c, const StatusSetup& setup, std::string_view text, int quoteColour = 7,
                   int mode = kYesNo);

// The number right-aligned in columns 3-6 of row 50, light cyan; only the
// first four characters are shown.
void ShowCounter(Console& c, long number);

// Reads a waiting key, if any, and tells whether it was Esc.
bool EscPressed(Console& c);

}  // namespace cv
