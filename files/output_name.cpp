/*
 * Derives name and write mode for the files beside the deck, so that the report and the exchange
 * file follow the same rules. Names stay in CP437 until the path is built, which takes UTF-8.
 */
#include "files/output_name.h"

#include "common/text.h"
#include "files/deck_commands.h"
#include "platform/cp437.h"
#include "platform/path_search.h"

namespace cv {

std::string DeckSideListName(const DeckValues& deck, std::string_view extension) {
  // "my deck" and ".txt" become "my deck .txt" by the padding, then "mydeck.txt".
  return RemoveChar(PadRight(deck.name, 8) + std::string(extension), ' ');
}

std::string DeckSideFileName(const DeckValues& deck, std::string_view extension) {
  return CaseMatchedPath(DeckFolder(deck), Cp437ToUtf8(DeckSideListName(deck, extension)));
}

std::optional<WriteMode> AskWriteMode(Console& c, const StatusSetup& status, const std::string& path,
                                      std::string_view question) {
  if (!FileExists(path)) return WriteMode::Replace;
  switch (ShowStatus(c, status, question, 7, kAccept)) {
    case kAnswerYes: return WriteMode::Append;
    case kAnswerAbort: return std::nullopt;
    default: return WriteMode::Replace;
  }
}

}  // namespace cv
