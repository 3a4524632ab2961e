// valmerge: copies the prices of the list "price.lst" into the Value field of
// the card database "cardvlt.cvx", rewriting in place only the records whose
// value changes, and lists the cards the price list has no price for.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/card_database.h"
#include "common/text.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/standard_options.h"
#include "platform/tool_console.h"
#include "tools/valmerge/price_list.h"

namespace cv {
namespace {

constexpr const char* kIntroduction[] = {
    "CARDVAULT Price Update Utility",
    "",
    "     \"cardvlt.cvx\", the datafile and \"price.lst\", the price text file,",
    "     must exist.  The values in first column are the ones added.",
    "     Data is automatically updated when you load the \".tek\" format.",
    "     The prices are an Internet News Group's average:",
    "     Note: if you get the list off a UNIX account, use DOS edit",
    "           to trim off the top and SAVE it to add ^M returns.",
    "",
    "     This takes around 1 min. on a 386/33mhz...",
    "     (load \"smartdrv.exe\" for fastest speed)",
    "",
    "Press \"Enter\" to continue or anything else to abort...",
};

constexpr const char* kHelp =
    "Usage: valmerge [x x]\n"
    "Puts the prices of the price list price.lst into the card database\n"
    "cardvlt.cvx (both looked up here, then along PATH; price.lst also in the\n"
    "installed data folder) and lists the cards it has no price for.\n"
    "It waits for Enter before it starts; with exactly two arguments it does not.\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "Exit status: 0 done or aborted, 1 cardvlt.cvx or price.lst missing,\n"
    "N after \"Runtime error N\". See valmerge(1).\n";

int Merge(int argc, char** argv) {
  (void)argv;
  if (!ToolIntroduce(kIntroduction, argc)) return kExitDone;  // the user's own choice
  // The database is changed in place: never the installed sample.
  std::optional<std::string> databasePath = FindDataFileToChange("CARDVLT.CVX");
  if (!databasePath) {
    ToolReportMissing("cardvlt.cvx");
    return kExitBadInput;
  }
  CardDatabase database;
  OpenCardDatabase(database, *databasePath, true);
  std::optional<std::string> listPath = FindDataFile("PRICE.LST");
  if (!listPath) {
    ToolReportMissing("price.lst");
    return kExitBadInput;
  }
  PriceTable prices;
  {
    TextReader list(*listPath);
    LoadPriceList(list, prices);
  }

  ToolWriteLine("Cards listed are not matched in the price list:");
  // The records are read in blocks; each one whose value changes is
  // rewritten in place.
  constexpr int kBlockRecords = 256;
  std::vector<CardRecord> block(kBlockRecords);
  const int count = RecordCount(database);
  for (int r = 0; r < count; ++r) {
    if (r % kBlockRecords == 0) ReadCardRecords(database, r, std::min(kBlockRecords, count - r), block.data());
    CardRecord& record = block[static_cast<size_t>(r % kBlockRecords)];
    std::string number = PadLeft(std::to_string(r + 1), 4) + ")";
    if (const std::string* price = prices.Find(PriceKey(record.Name.view()))) {
      if (record.Value.view() != *price) {
        record.Value = ShortString<6>();  // no bytes of the old value stay behind the new one
        record.Value = *price;
        WriteCardRecord(database, r, record);
      }
      ToolCounter(number);
    } else {
      ToolCounter(number + " Name: " + record.Name.str() + "     Value: " + record.Value.str());
      ToolWriteLine();
    }
  }
  ToolWriteLine(" All done!");
  CloseCardDatabase(database);
  return 0;
}

}  // namespace
}  // namespace cv

int main(int argc, char** argv) {
  if (cv::AnswerStandardOption("valmerge", cv::kHelp, argc, argv)) return cv::kExitDone;
  return cv::RunTool(cv::Merge, argc, argv);
}
