#pragma once
// The notice of a file that could not be written (or read): the session goes
// on, an old file is whole, and the user learns which file and why, for
// example "&Cannot save "mydeck.tek": the folder is read-only...".
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/file_failure.h"
#include "screen/status_line.h"

namespace cv {

// The reason in the program's words: "the folder is read-only".
std::string_view FileFaultText(FileFault fault);

// "&" verb " \"" name "\": " reason "...", the name being the last part of
// path, shortened (its end and extension kept behind a "~") so that the
// whole notice fits the status line.
std::string CannotNotice(std::string_view verb, const std::string& path, FileFault fault);

// Shows that notice for its 2000 ms, then the standing hint.
void ShowCannot(Console& c, const StatusSetup& status, std::string_view verb, const std::string& path,
                     FileFault fault);

// The check before a command writes a new file: more than kMinFreeBytes free
// in folder. Else "&Low disk space, operation canceled...", or, when the
// folder cannot be looked at (it is gone), the notice of path: false.
bool RoomToWrite(Console& c, const StatusSetup& status, const std::string& folder, std::string_view verb,
                 const std::string& path);

}  // namespace cv
