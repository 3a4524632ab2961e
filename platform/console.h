#pragma once
// The PC under the program: the text screen, the BIOS keyboard buffer, the
// mouse driver, the clock and the speaker. Everything above this layer is
// written against these operations as if the PC were there; a Device supplies
// the outside world (a real terminal, or a test script on a virtual clock).
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/keys.h"
#include "platform/random.h"
#include "platform/video.h"

namespace cv {

// One piece of input as the device decoded it.
struct InputEvent {
  // Quit: the user asked to end the program where the device waited for a
  // larger terminal; the program decides what follows.
  enum class Kind { Key, Mouse, Quit };
  Kind kind = Kind::Key;
  KeyCode key = 0;              // Kind::Key
  int col = 1, row = 1;         // Kind::Mouse: pointer cell
  bool left = false, right = false;  // Kind::Mouse: buttons held after the event
};

class Device {
 public:
  virtual ~Device() = default;
  // Enters (true) or leaves (false) the program's 80x50 screen.
  virtual void SetProgramMode(bool on) = 0;
  // Shows the frame. Called at every retrace, delay and input wait.
  virtual void Present(const VideoState& video) = 0;
  // A frame that is one step of an effect: a device on a slow link may
  // leave it out (the next frame shows what it missed).
  virtual void PresentStep(const VideoState& video) { Present(video); }
  // Input: timeoutMs < 0 waits until something arrives, 0 only looks, > 0
  // waits at most that long (a delay that still takes the keys typed meanwhile).
  virtual std::optional<InputEvent> NextInput(int timeoutMs) = 0;
  // Input that has already arrived, taken without waiting (the keyboard
  // flush discards what the user typed ahead).
  virtual std::optional<InputEvent> NextArrivedInput() { return NextInput(0); }
  virtual uint64_t NowMs() = 0;
  virtual void Bell() = 0;
  // 24-bit colour.
  virtual bool TrueColour() const = 0;
  // The colour table shows on the screen (in 24-bit colour, or through the
  // terminal's own palette): without it the palette effects are skipped.
  virtual bool ShowsPalette() const { return TrueColour(); }
  // Whether a mouse answers the driver's reset.
  virtual bool MouseAvailable() const = 0;
  // The program wants the mouse (the default) or not (its configuration
  // switched it off): a terminal then stops reporting it and MouseAvailable
  // answers false. A device without a real mouse may ignore it.
  virtual void SetMouseWanted(bool on) { (void)on; }
  // The ordinary console around the full screen: CP437 text in a text colour
  // (0..15). "\r" returns to column 1 of the line, "\n" ends it.
  virtual void ConsoleWrite(std::string_view cp437, int colour) = 0;
  // The ordinary console is a terminal (not a file or a pipe): only then is
  // text rewritten in place, as the fades do.
  virtual bool ConsoleIsTerminal() const { return true; }

  // Set by the program: whether ending it now would lose nothing (no deck
  // with unsaved changes). Only then may Esc at the terminal's size message
  // end it; otherwise the device keeps waiting. Unset: nothing to lose.
  std::function<bool()> quitLosesNothing;
  bool QuitLosesNothing() const { return !quitLosesNothing || quitLosesNothing(); }
};

// The mouse driver's state as the program polls it.
struct MouseDriver {
  bool installed = false;  // reset found a mouse
  bool shown = false;      // bookkeeping of show/hide (the pointer is the terminal's own)
  int col = 1, row = 1;    // pointer cell
  bool left = false, right = false;
  // A press stays latched until a poll has seen it: a release that comes
  // before that (press and release in one read, over a slow link) waits.
  bool leftUnseen = false, rightUnseen = false;
  bool leftUpLater = false, rightUpLater = false;
  int minCol = 1, minRow = 1, maxCol = kScreenCols, maxRow = kScreenRows;
};

struct Console {
  explicit Console(Device& d) : device(d) {}
  Device& device;
  VideoState video;
  MouseDriver mouse;
  std::deque<KeyCode> keys;  // the keyboard buffer
  int pendingScan = -1;      // second half of an extended key read by ReadKey
  RandomSource random;
  uint64_t frames = 0;       // retraces seen
  uint64_t lastPresentMs = 0;
  bool effectSteps = false;  // the frames presented now are steps of an effect
  // The user asked the device to end the program (Esc at the terminal size
  // message). From then on every key read gives Esc at once, so that any
  // dialogue in progress cancels itself back to the command loop.
  bool quitAsked = false;
};

// The keyboard buffer keeps at most this many keys; more are dropped.
constexpr size_t kKeyBufferSize = 64;

// --- keyboard (BIOS semantics) ---
// A key is waiting (takes the input that has arrived, waits for none).
bool KeyPressed(Console& c);
// Reads one key, waiting for it: an extended key is read as 0 and then its scan code.
uint8_t ReadKey(Console& c);
// Reads one whole key: the character code, or 256 + scan code.
KeyCode ReadKeyCode(Console& c);
// Discards every waiting key: the buffer's, and every key the device already
// holds (taken without waiting); mouse changes in between are applied.
void FlushKeyboard(Console& c);
// Waits until one more piece of input (a key or a mouse change) has arrived.
void WaitForEvent(Console& c);
// The user asked to end the program at the terminal (see Console::quitAsked).
bool QuitAsked(Console& c);

// --- time ---
uint64_t NowMs(Console& c);
// Waits ms milliseconds; keys typed meanwhile go into the buffer.
void Delay(Console& c, int ms);
// Shows the frame at the next vertical retrace (70 a second).
void WaitRetrace(Console& c);
// Shows the screen now.
void Present(Console& c);
// Between these two the frames are steps of an effect, which a slow link may
// leave out; the end shows the screen as it stands.
void BeginEffectSteps(Console& c);
void EndEffectSteps(Console& c);
void SeedRandomFromClock(Console& c);

// --- video mode ---
// Remembers the current mode and switches to the program's 80x50 screen.
void SetProgramMode(Console& c);
// Returns to the mode that was active before (also the adapter's own font and palette).
void RestoreSavedMode(Console& c);

// --- mouse driver ---
// Whether the button is held, as a poll sees it: a press counts once even
// when its release came before the poll.
bool MouseLeftDown(Console& c);
bool MouseRightDown(Console& c);
bool MouseReset(Console& c);  // true when a mouse is there
void MouseShow(Console& c);
void MouseHide(Console& c);
void MouseSetPosition(Console& c, int col, int row);
void MouseSetLimits(Console& c, int left, int top, int right, int bottom);

// --- speaker and console ---
void Beep(Console& c);
void ConsoleWrite(Console& c, std::string_view cp437, int colour);
bool ConsoleIsTerminal(Console& c);

}  // namespace cv
