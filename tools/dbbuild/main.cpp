// dbbuild: converts the card text list "card.lst" into the card database
// "cardvlt.cvx", sorted by the length of the card name. Every value starts
// at "$0.00"; valmerge puts the prices in afterwards.
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/standard_options.h"
#include "platform/tool_console.h"
#include "tools/dbbuild/card_list.h"

namespace cv {
namespace {

// The card slots are reserved for this many cards; a longer list makes the
// table grow, so that no card of the list is left out.
constexpr size_t kReservedSlots = 3000;
// The conversion needs this much free space on the current drive.
constexpr uint64_t kSpaceNeeded = 5000000;

constexpr const char* kIntroduction[] = {
    "CARDVAULT Datafile \".cvx\" Text Update Utility",
    "",
    "     \"card.lst\", the card text file, must exist. ",
    "     Data is automatically updated each time you load a deck.",
    "     About 2 megabytes of temp files are used and deleted.",
    "",
    "     Approx. 2 min. to convert text and 3 sec. to sort the data",
    "     on a 386/33mhz. (with \"dblspace\", no \"smartdrv\")",
    "     Approx. 5 seconds total on a pentium 60 with \"smartdrv\".",
    "",
    "     Note: The $ values are zeroed out.  So run \"valmerge\" again.",
    "     (load \"smartdrv.exe\" for fastest speed)",
    "",
    "Press \"Enter\" to continue or anything else to abort...",
};

constexpr const char* kHelp =
    "Usage: dbbuild [x x]\n"
    "Builds the card database cardvlt.cvx in the current folder from the card text\n"
    "list card.lst (looked up here, then along PATH, then in the installed data\n"
    "folder). Every value starts at $0.00: run valmerge afterwards.\n"
    "It waits for Enter before it starts; with exactly two arguments it does not.\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "Exit status: 0 done or aborted, 1 card.lst missing, 101 too little disk space,\n"
    "N after \"Runtime error N\". See dbbuild(1).\n";

// Removes the temporary file when the run ends early through an I/O error.
struct RemoveUnlessKept {
  std::string path;
  bool keep = true;  // until the program has made the file
  ~RemoveUnlessKept() {
    if (!keep) ::unlink(path.c_str());
  }
};

int Build(int argc, char** argv) {
  (void)argv;
  std::vector<NameSlot> slots(1);  // slot 0 is not used: slots count from 1
  slots.reserve(kReservedSlots + 1);
  int count = 0;

  if (!ToolIntroduce(kIntroduction, argc)) return kExitDone;  // the user's own choice
  std::optional<std::string> listPath = FindDataFile("CARD.LST");
  if (!listPath) {
    ToolReportMissing("card.lst");
    return kExitBadInput;
  }
  TextReader list(*listPath);
  if (DiskFree(".") < kSpaceNeeded) {
    ToolWriteLine("ERROR: Low disk space...");
    return kExitNoSpace;
  }

  // The new database is written beside the old one, which it replaces only
  // once it is complete: a failure on the way leaves the old one as it was.
  CardDatabase sorted;
  CreateCardDatabase(sorted, CaseMatchedPath(".", kCardDatabaseName), WriteMode::Replace);
  RemoveUnlessKept junkFile{CaseMatchedPath(".", "junk.cvx")};
  CardDatabase junk;
  CreateCardDatabase(junk, junkFile.path, WriteMode::Create);
  junkFile.keep = false;
  ToolWriteLine("Converting text, counting cards:");
  CardRecord record;
  while (!list.AtEnd() && ReadCardEntry(list, record)) {
    ++count;
    slots.push_back(NameSlot{record.Name, count});
    AppendCardRecord(junk, record);
    ToolCounter(std::to_string(count));
  }
  list.Close();
  CloseCardDatabase(junk);
  OpenCardDatabase(junk, junkFile.path, false);

  ToolWriteLine();
  ToolWriteLine("Sorting datafile...!");
  if (count > 0) SortNameSlots(slots, 1, count);
  ToolWriteLine("Writing sorted datafile:");
  for (int i = 1; i <= count; ++i) {
    ToolCounter(std::to_string(i));
    ReadCardRecord(junk, slots[static_cast<size_t>(i)].record - 1, record);
    AppendCardRecord(sorted, record);
  }
  ToolWriteLine();
  ToolWriteLine("Erasing file...!");
  CloseCardDatabase(junk);
  DeleteFile(junkFile.path);
  junkFile.keep = true;
  CloseCardDatabase(sorted);
  ToolWriteLine("All done!");

  // Two beeps: the terminal bell, with a pause between them.
  ToolBell();
  ToolBeepPause(200);
  ToolBell();
  return 0;
}

}  // namespace
}  // namespace cv

int main(int argc, char** argv) {
  if (cv::AnswerStandardOption("dbbuild", cv::kHelp, argc, argv)) return cv::kExitDone;
  return cv::RunTool(cv::Build, argc, argv);
}
