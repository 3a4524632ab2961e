#pragma once
// The deck file selector over the lower panel: the deck files of a folder in
// an 8 x 8 grid, filled column by column in name order, moved through with
// the arrow keys or the mouse; Enter chooses, Esc cancels, Del deletes the
// selected file after a question.
#include <string>

#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

constexpr int kSelectorCells = 64;
constexpr const char* kSelectorHint = "(Esc) to cancel, (Enter) to select, (Del) to del file, (Arrows)...";
constexpr const char* kNoFilesNotice = "&No files found...";

// Lists the ".tek" files of folder (its first 64 names). name is the current
// deck name on input, preselected when it is listed (in any letter case); on
// Enter it becomes the chosen file's full name without ".tek", as the folder
// spells it, and the result is true. A cell shows the first 8 characters of
// a name in lower case. Esc, or a folder without deck files ("&No files
// found..."), returns false and leaves name alone.
bool DeckFileSelector(Console& c, const StatusSetup& status, const std::string& folder, std::string& name);

}  // namespace cv
