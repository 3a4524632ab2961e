#pragma once
// The commands that write the deck elsewhere or edit its notes: PRINT
// (Alt+P, to the print target that TO switches), the exchange file (F7) and
// NOTES (Alt+N).
#include "app/workspace.h"

namespace cv {

void PrintCommand(Workspace& w);
void ExchangeFileCommand(Workspace& w);
// False when the deck has no file yet or it cannot be read (refused with a
// notice); otherwise the
// notes page was shown and the caller rebuilds the main screen.
bool NotesCommand(Workspace& w);

}  // namespace cv
