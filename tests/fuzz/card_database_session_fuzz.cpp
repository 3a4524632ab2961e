// Fuzz target: arbitrary bytes as the card database "cardvlt.cvx" through a
// session of the deck manager: start-up, F5, the card text box, the
// statistics panels, the mana information, a drawn hand, find and the report.
// The bytes are whole records and a part record, as a damaged file may be.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/command_loop.h"
#include "app/startup.h"
#include "tests/app/app_fixture.h"

namespace {

using cv::testing::AppFolder;
using cv::testing::HeadlessRun;

void Script(cv::HeadlessDevice& dev) {
  using namespace cv;
  dev.Key(kKeyF5);
  dev.Keys({'T', 'x', 'a', kKeyDown, kKeyDown, 's', kKeyEnd, 'z', kKeyUp});
  dev.Keys({'#', kKeyShiftTab, '%', kKeyShiftTab, '$', kKeyShiftTab, '?'});
  dev.Keys({AltKey('m'), kKeyEsc, AltKey('d'), kKeyEsc});
  // Find: rules text "a", a name with "e", in the database, all fields; the
  // first three cards offered are accepted, then the result is kept.
  dev.Type("a\r\r\re\r\r\r\r");
  dev.Keys({'n', 'y', kKeyEnter, kKeyEnter, kKeyEnter, kKeyEsc, 'y'});
  dev.Keys({AltKey('g'), kKeyF5, 'y', AltKey('p'), kKeyEnter, AltKey('q'), 'y'});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * cv::kCardRecordSize) return 0;
  AppFolder folder;
  folder.WriteConfig(cv::testing::PlainConfig());
  folder.WriteColourLists();
  folder.Write("cardvlt.cvx", std::string(reinterpret_cast<const char*>(data), size));
  HeadlessRun run;
  if (!cv::StartUp(*run.w, {})) return 0;
  Script(run.dev);
  try {
    cv::CommandLoop(*run.w);
  } catch (const cv::ScriptExhausted&) {
    // A question the script did not foresee took a key: the run ends here.
  }
  return 0;
}
