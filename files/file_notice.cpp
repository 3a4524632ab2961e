/*
 * Turns a failed file operation into a one-line notice cut to the width of the status line.
 * ShowCannot hands verb, path and fault to CannotNotice, which takes the reason from FileFaultText
 * and gives the file name what is left of the line. RoomToWrite reports its own refusals, so a
 * caller that gets false has no notice left to show.
 */
#include "files/file_notice.h"

#include "deck/messages.h"
#include "platform/cp437.h"
#include "platform/path_search.h"

namespace cv {
namespace {
// The message field of the status line.
constexpr size_t kMessageWidth = 69;
}  // namespace

std::string_view FileFaultText(FileFault fault) {
  switch (fault) {
    case FileFault::FileReadOnly: return "the file is read-only";
    case FileFault::FolderReadOnly: return "the folder is read-only";
    case FileFault::FolderMissing: return "the folder does not exist";
    case FileFault::DiskFull: return "the disk is full";
    case FileFault::FileTooLarge: return "the file is too large";
    case FileFault::NameTooLong: return "the name is too long";
    case FileFault::DiskReadOnly: return "the disk is write-protected";
    case FileFault::FolderInTheWay: return "a folder has that name";
    case FileFault::TooManyFiles: return "too many files are open";
    case FileFault::Unreadable: return "the file is not readable";
    case FileFault::AccessDenied: return "access denied";
    // Leaves the switch for the return below it, which also covers a value that no case lists.
    case FileFault::DiskError: break;
  }
  return "the disk reported an error";
}

std::string CannotNotice(std::string_view verb, const std::string& path, FileFault fault) {
  const size_t slash = path.rfind('/');
  // Converted before it is measured: CP437 has one byte a character, so size() counts columns.
  std::string name = Utf8ToCp437(slash == std::string::npos ? path : path.substr(slash + 1));
  const std::string_view reason = FileFaultText(fault);
  // "Cannot " verb " \"" name "\": " reason "...": everything but the name.
  const size_t fixed = 7 + verb.size() + 2 + 3 + reason.size() + 3;
  // With "save" and "the folder is read-only" fixed is 7+4+2+3+23+3 = 42, leaving 27 for the name.
  // From 69 on nothing would be left or the unsigned subtraction would wrap, hence the 8.
  const size_t room = kMessageWidth > fixed ? kMessageWidth - fixed : 8;
  if (name.size() > room) {
    // The start of the name, a "~" and its extension: "averylongdec~.tek".
    const size_t dot = name.rfind('.');
    // Only a dot with at most three characters after it is kept as the extension.
    std::string ext = dot != std::string::npos && name.size() - dot <= 4 ? name.substr(dot) : "";
    // Room 27 and ".tek" keep 22 characters: 22 + 1 + 4 = 27.
    const size_t keep = room > ext.size() + 1 ? room - ext.size() - 1 : 0;
    name = name.substr(0, keep) + "~" + ext;
  }
  return "&Cannot " + std::string(verb) + " \"" + name + "\": " + std::string(reason) + "...";
}

void ShowCannot(Console& c, const StatusSetup& status, std::string_view verb, const std::string& path,
                     FileFault fault) {
  Notice(c, status, CannotNotice(verb, path, fault));
}

bool RoomToWrite(Console& c, const StatusSetup& status, const std::string& folder, std::string_view verb,
                 const std::string& path) {
  uint64_t free = 0;
  if (auto failed = AttemptFileOperation([&] { free = DiskFree(folder); })) {
    ShowCannot(c, status, verb, path, failed->fault);
    return false;
  }
  // Exactly kMinFreeBytes free is still refused.
  if (free > kMinFreeBytes) return true;
  Notice(c, status, kLowDiskNotice);
  return false;
}

}  // namespace cv
