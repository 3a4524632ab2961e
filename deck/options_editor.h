#pragma once
// The GENERAL OPTIONS screen (F1): the fifteen yes/no options of the
// settings, switched for the current run by keys or the mouse. Nothing is
// written back to "cardvlt.cfg".
#include <array>
#include <string_view>

#include "deck/settings.h"
#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

// The prompts of option entries 1..15, as drawn (CP437).
extern const std::array<std::string_view, kOptionEntries> OptionPrompts;

// Runs the editor over the OptionsScreen that the caller has drawn (with its
// hint): entry i on row i + 2, its tick at column 3. Keys: Enter or Space
// switch the selected entry, Home/Left and End/Right select the first and
// last, Up and Down move, Esc leaves. A left click on an entry's row selects
// it and a click on the selected one switches it; a click on "Esc Done" leaves.
// Afterwards the options are stored and the comment colours rebuilt:
// "cmntcolr.lst" is read again while colourised comments are on. Returns
// false when "cmntcolr.lst" can no longer be found: the caller then ends the
// program with the missing-file message of "cmntcolr.lst" on the restored console.
bool OptionsEditor(Console& c, Settings& s, const StatusSetup& status);

}  // namespace cv
