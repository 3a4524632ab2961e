#pragma once
// The terminal device: the program's 80x50 screen on the user's terminal,
// taken through /dev/tty (so standard output and error may be redirected).
// The full screen is the alternate screen in raw mode with mouse reporting;
// leaving it, by whatever way the program ends, puts the terminal back as it
// was. Outside the full screen the device is the ordinary console: text goes
// to standard output and keys come from standard input.
#include <termios.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"
#include "platform/step_pacing.h"
#include "platform/terminal_restore.h"

namespace cv {

// The size of the program's screen.
constexpr int kNeededCols = kScreenCols;
constexpr int kNeededRows = kScreenRows;

// The message shown while the terminal is smaller than the screen: it offers
// Esc to quit, or, when quitting would lose unsaved changes, says so.
std::string TooSmallMessage(int cols, int rows, bool canQuit = true);

// Whether COLORTERM asks for 24-bit colour ("truecolor" or "24bit").
bool ColourTermIsTrueColour(const char* colorterm);

// The console bytes of CP437 text in a text colour (0..15): UTF-8, and on a
// terminal the colour as one of the 16 standard colours (7 is the terminal's
// own colour); "\r" and "\n" pass as they are, other control codes show as
// their graphic characters.
std::string ConsoleBytes(std::string_view cp437, int colour, bool terminal);

class TerminalDevice : public Device {
 public:
  TerminalDevice();
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  void SetProgramMode(bool on) override;
  void Present(const VideoState& video) override;
  // A step goes out once the terminal has answered the request sent after
  // the step before (so it has had its time on the wire), at most 25 a second.
  void PresentStep(const VideoState& video) override;
  std::optional<InputEvent> NextInput(int timeoutMs) override;
  uint64_t NowMs() override;
  void Bell() override;
  bool TrueColour() const override { return trueColour_; }
  bool ShowsPalette() const override { return trueColour_ || palette_; }
  bool MouseAvailable() const override { return mouseWanted_; }
  void SetMouseWanted(bool on) override;
  void ConsoleWrite(std::string_view cp437, int colour) override;
  bool ConsoleIsTerminal() const override;

  bool InFullScreen() const { return fullScreen_; }

 private:
  void Enter();
  void Leave();
  // Asks the terminal, once, what it can do (it answers in the order asked,
  // the cursor report last), keeping the keys that come meanwhile.
  void Probe();
  // What the cursor report after the probe's characters says of repeats.
  void TakeRepeatAnswer(int col);
  void DrainInput();
  void AskCursorReport();
  // Reads until every cursor report asked for has come, or the time is up.
  void AwaitReports(int waitMs, bool keepInput);
  // Waits while the terminal is smaller than the screen. False when the
  // user pressed Esc there: the next input is then a Quit event.
  bool CheckSize();
  void HandleResize();
  void WriteTty(std::string_view bytes);
  // Reads what the terminal has sent (waiting at most waitMs, -1 for ever,
  // waking on a resize too). False at the end of the input.
  bool ReadSome(int fd, int waitMs);
  std::optional<InputEvent> TakeEvent();
  std::optional<InputEvent> TakeQuit();  // the Quit event, once, after Esc at the size message
  std::optional<InputEvent> Wait(int fd, int timeoutMs);
  std::optional<InputEvent> ConsoleInput(int timeoutMs);

  int tty_ = -1;
  termios saved_{};
  bool fullScreen_ = false;
  bool trueColour_ = false;
  bool mouseWanted_ = true;
  KeyDecoder decoder_;
  uint64_t lastByteMs_ = 0;
  bool inputEnded_ = false;
  // Cursor position requests (CSI 6n) not yet answered, and the last answer.
  int reportsAwaited_ = 0;
  uint64_t reportAskedMs_ = 0;
  int reportedCol_ = 0;
  bool answersReports_ = false;  // the terminal answered the probe
  bool probeAnswerLate_ = false;  // the probe's answer had not come in its time
  StepPacer pacer_;
  bool frameSentAnything_ = false;  // the last frame presented wrote some bytes
  bool probed_ = false;
  bool repeat_ = false;        // the terminal repeats a character (CSI b)
  bool repeatAscii_ = false;   // it repeats an ASCII character
  // The palette path: CARDVAULT_PALETTE=1 takes it, =0 does not; otherwise
  // the terminal takes it by answering a palette query in the probe.
  enum class PaletteSetting { Ask, On, Off } paletteSetting_ = PaletteSetting::Ask;
  bool palette_ = false;
  bool paletteAnswered_ = false;
  std::deque<InputEvent> held_;  // input that came during the probe
  bool havePresented_ = false;
  bool quitAsked_ = false;     // Esc at the size message; nothing is drawn after it
  bool quitDelivered_ = false;
  TerminalFrame shown_;
  TerminalFrame target_;
  std::string leaveBytes_;
  std::string enterBytes_;
  RestorePlan plan_;  // what the restore and a resume after a stop use
  std::string heldConsole_;  // console text written while the full screen is up
};

}  // namespace cv
