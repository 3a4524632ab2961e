#pragma once
// The menu over the lower panel that picks the code of one sort key.
#include <cstdint>

#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

// True when a choice was made (Enter, or a click on the highlighted entry):
// key is then the chosen code. False on Esc: key is unchanged. Shows the
// standing hint again in both cases.
bool SortMethodMenu(Console& c, const StatusSetup& status, uint8_t& key);

}  // namespace cv
