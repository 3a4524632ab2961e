#pragma once
// The words the deck workspace shares among its commands: the command loop's
// standing hint, the notices more than one command shows, and the notice
// itself, which stands for 2000 ms before the hint returns.
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

// The standing hint of the command loop.
constexpr std::string_view HintLine =
    "(Enter) to edit, (Tab) to cycle grid, (Alt+red char) to execute...";
constexpr std::string_view kNoCardsNotice = "&No cards, adjust the # values or add more...";
constexpr std::string_view kLowDiskNotice = "&Low disk space, operation canceled...";

// The commands that write a new file want more than this many bytes free.
constexpr uint64_t kMinFreeBytes = 300000;

// Shows the standing hint.
void ShowHint(Console& c, const StatusSetup& status);

// A notice, the 2000 ms after it, then the standing hint.
void Notice(Console& c, const StatusSetup& status, std::string_view text);

}  // namespace cv
