/*
 * Puts the standing hint on the status line, directly or after a timed notice.
 */
#include "deck/messages.h"

namespace cv {

void ShowHint(Console& c, const StatusSetup& status) { ShowStatus(c, status, HintLine); }

void Notice(Console& c, const StatusSetup& status, std::string_view text) {
  ShowStatus(c, status, text);
  Delay(c, 2000);
  ShowHint(c, status);
}

}  // namespace cv
