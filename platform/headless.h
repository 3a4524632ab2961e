#pragma once
// The headless console: a Device for tests and scripted runs. Input comes
// from a script, time is virtual (a delay advances the clock at once), the
// console text is kept as a transcript, and every presented frame is counted.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/presenter.h"
#include "platform/step_pacing.h"

namespace cv {

// Thrown when the program waits for input that the script no longer has.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the input script has run out") {}
};

class HeadlessDevice : public Device {
 public:
  // --- the script ---
  // An event without a time is taken when the program waits for input; a
  // mere look at the keyboard takes it only after the clock has run
  // kPollPatienceMs since the last event was taken, so a busy loop that
  // checks for Esc does not swallow the keys meant for the next command.
  static constexpr uint64_t kPollPatienceMs = 500;

  void Key(KeyCode code);
  void Keys(std::initializer_list<KeyCode> codes);
  void Type(std::string_view cp437);  // each character as its key; "\r" is Enter
  void MouseMove(int col, int row);
  void MousePress(bool left = true);   // the left (or right) button goes down
  void MouseRelease(bool left = true);
  void Click(int col, int row, bool left = true);  // move, press, release
  // The user presses Esc at the terminal's size message: a Quit event, unless
  // quitLosesNothing says no (then it is dropped and counted in quitsRefused).
  void QuitAtTerminal();
  // The next event becomes available at this virtual time, even to a look.
  void At(uint64_t ms);
  bool ScriptEmpty() const { return script_.empty(); }
  size_t ScriptLeft() const { return script_.size(); }

  // --- the world ---
  void AdvanceClock(uint64_t ms) { now_ += ms; }
  bool mouseAvailable = true;
  bool trueColour = true;
  bool palette = false;  // the terminal takes palette changes: the palette path
  bool consoleIsTerminal = true;  // false: the console is a file or a pipe
  // The terminal at the other end of a link: with countBytes the bytes of
  // every presented frame are counted (in bytesSent) as the terminal device
  // would send them to a terminal that repeats characters; with a link speed
  // (bytes a second) a frame takes its time on the wire and effect steps are
  // paced as on a terminal.
  bool countBytes = false;
  uint64_t linkBytesPerSecond = 0;

  // --- what the program did ---
  std::string consoleText;   // UTF-8 transcript of the ordinary console
  int consoleColour = 7;     // last console colour used
  uint64_t presents = 0;     // frames presented
  uint64_t stepsLeftOut = 0;  // effect steps the link had no time for
  uint64_t bytesSent = 0;
  std::string lastBytes;  // of the last frame, when they are counted
  int bells = 0;
  int quitsRefused = 0;
  bool inProgramMode = false;
  int modeSwitches = 0;
  VideoState lastPresented;  // the frame shown last
  // Called with every presented frame, for tests that look at a passing screen.
  std::function<void(const VideoState&)> onPresent;

  // Device
  void SetProgramMode(bool on) override;
  void Present(const VideoState& video) override;
  void PresentStep(const VideoState& video) override;
  std::optional<InputEvent> NextInput(int timeoutMs) override;
  // Only events given a time (At) have arrived before the program asks; an
  // untimed event is what the user does once the program waits or looks.
  std::optional<InputEvent> NextArrivedInput() override;
  uint64_t NowMs() override { return now_; }
  void Bell() override { ++bells; }
  bool TrueColour() const override { return trueColour; }
  bool ShowsPalette() const override { return trueColour || palette; }
  bool MouseAvailable() const override { return mouseAvailable; }
  void SetMouseWanted(bool on) override { mouseAvailable = on; }
  void ConsoleWrite(std::string_view cp437, int colour) override;
  bool ConsoleIsTerminal() const override { return consoleIsTerminal; }

 private:
  struct Scripted {
    InputEvent ev;
    bool timed = false;
    uint64_t at = 0;
  };
  void Push(const InputEvent& ev);
  std::optional<InputEvent> Take();

  void Send(const VideoState& video);

  std::deque<Scripted> script_;
  TerminalFrame shown_;  // what the terminal at the end of the link shows
  uint64_t wireFreeMs_ = 0;
  StepPacer pacer_;
  uint64_t now_ = 0;
  uint64_t lastTaken_ = 0;
  bool nextTimed_ = false;
  uint64_t nextAt_ = 0;
  int mouseCol_ = 1, mouseRow_ = 1;
  bool left_ = false, right_ = false;
  uint64_t idlePolls_ = 0;
};

// --- snapshots ---
// The screen as text: a line "characters", 50 lines of 80 characters (UTF-8,
// with the custom glyph shapes while they are loaded), a line "attributes",
// then 50 lines of 80 attribute bytes in hex.
std::string ScreenSnapshot(const VideoState& video);
// One row's characters (UTF-8), for short checks.
std::string RowText(const VideoState& video, int row);
// The characters from (col, row) on, len cells, as CP437.
std::string CellText(const VideoState& video, int col, int row, int len);
inline uint8_t AttrAt(const VideoState& v, int col, int row) { return v.cells[CellIndex(col, row)].attr; }
inline uint8_t CharAt(const VideoState& v, int col, int row) { return v.cells[CellIndex(col, row)].ch; }

}  // namespace cv
