#pragma once
// The menu over the lower panel that picks the tag method.
#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

// The label of a tag method in the box on the BY button is ShowTagLabel
// (deck/grid_view.h). True when a method was chosen (Enter, or a click on the
// highlighted entry): method is then its code 1..8. False on Esc: method is
// unchanged.
bool TagMethodMenu(Console& c, const StatusSetup& status, int& method);

}  // namespace cv
