/*
 * Plays an input script against a virtual clock and records what the program shows. The script
 * methods queue events through Push, and the input methods hand them out through Take, which also
 * restarts the idle limits. Frames pass from Present to Send, which can encode them as terminal
 * bytes and work out when a slow link is free again; PresentStep uses that time to leave steps
 * out. At must come directly before the event it times.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace cv {

void HeadlessDevice::Push(const InputEvent& ev) {
  // A time left in nextAt_ by an earlier event does no harm, because it counts only while timed is
  // set.
  Scripted s{ev, nextTimed_, nextAt_};
  nextTimed_ = false;
  script_.push_back(s);
}

void HeadlessDevice::Key(KeyCode code) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::Key;
  ev.key = code;
  Push(ev);
}

void HeadlessDevice::Keys(std::initializer_list<KeyCode> codes) {
  for (KeyCode k : codes) Key(k);
}

void HeadlessDevice::Type(std::string_view cp437) {
  for (char ch : cp437) Key(static_cast<uint8_t>(ch));
}

void HeadlessDevice::MouseMove(int col, int row) {
  // The position is remembered because later presses and releases report it again.
  mouseCol_ = col;
  mouseRow_ = row;
  Push(InputEvent{InputEvent::Kind::Mouse, 0, col, row, left_, right_});
}

void HeadlessDevice::QuitAtTerminal() {
  InputEvent quit;
  quit.kind = InputEvent::Kind::Quit;
  Push(quit);
}

void HeadlessDevice::MousePress(bool left) {
  (left ? left_ : right_) = true;
  Push(InputEvent{InputEvent::Kind::Mouse, 0, mouseCol_, mouseRow_, left_, right_});
}

void HeadlessDevice::MouseRelease(bool left) {
  (left ? left_ : right_) = false;
  Push(InputEvent{InputEvent::Kind::Mouse, 0, mouseCol_, mouseRow_, left_, right_});
}

void HeadlessDevice::Click(int col, int row, bool left) {
  MouseMove(col, row);
  MousePress(left);
  MouseRelease(left);
}

void HeadlessDevice::At(uint64_t ms) {
  nextTimed_ = true;
  nextAt_ = ms;
}

void HeadlessDevice::SetProgramMode(bool on) {
  inProgramMode = on;
  ++modeSwitches;
}

void HeadlessDevice::Present(const VideoState& video) {
  ++presents;
  lastPresented = video;
  Send(video);
  if (onPresent) onPresent(video);
}

void HeadlessDevice::PresentStep(const VideoState& video) {
  if (linkBytesPerSecond > 0) {
    // Only effect steps may be dropped; a frame given to Present directly is shown even while the
    // wire is busy.
    if (!StepDue(pacer_, now_, now_ >= wireFreeMs_)) {
      ++stepsLeftOut;
      return;
    }
    StepShown(pacer_, now_);
  }
  Present(video);
}

void HeadlessDevice::Send(const VideoState& video) {
  if (!countBytes && linkBytesPerSecond == 0) return;
  if (!video.programMode) {
    // Outside program mode the picture held here no longer describes the terminal, so it is marked
    // unknown.
    shown_.known = false;
    return;
  }
  TerminalFrame next = palette ? RenderPaletteFrame(video) : RenderFrame(video, trueColour);
  next.repeat = true;
  lastBytes = PresentFrame(shown_, next, &next.end);
  const size_t bytes = lastBytes.size();
  shown_ = next;
  bytesSent += bytes;
  // A frame queues behind the one still on the wire. With the wire free at 1000, the clock at 800
  // and 2400 bytes at 9600 a second, it is free again at 1250.
  if (linkBytesPerSecond > 0)
    wireFreeMs_ = std::max(wireFreeMs_, now_) + bytes * 1000 / linkBytesPerSecond;
}

std::optional<InputEvent> HeadlessDevice::Take() {
  InputEvent ev = script_.front().ev;
  script_.pop_front();
  // Set before the Quit check, so a refused quit also restarts the patience and idle times.
  lastTaken_ = now_;
  idlePolls_ = 0;
  // Esc at the size message ends nothing while the program has something to lose.
  if (ev.kind == InputEvent::Kind::Quit && !QuitLosesNothing()) {
    ++quitsRefused;
    return std::nullopt;
  }
  return ev;
}

std::optional<InputEvent> HeadlessDevice::NextInput(int timeoutMs) {
  // A program that loops on empty looks would never end: stop it.
  constexpr uint64_t kIdleLimitMs = 10ull * 60 * 1000;
  constexpr uint64_t kIdlePollLimit = 5'000'000;

  if (timeoutMs < 0) {  // a wait for input
    for (;;) {
      if (script_.empty()) throw ScriptExhausted();
      if (script_.front().timed && script_.front().at > now_) now_ = script_.front().at;
      // A refused quit gives nothing, and the wait goes on with the next event.
      if (std::optional<InputEvent> ev = Take()) return ev;
    }
  }
  if (timeoutMs > 0) {  // a delay: time passes, timed events that fall due arrive
    uint64_t deadline = now_ + static_cast<uint64_t>(timeoutMs);
    // An event due exactly at the deadline still arrives. An untimed one at the front stays
    // queued, along with everything behind it.
    if (!script_.empty() && script_.front().timed && script_.front().at <= deadline) {
      // An overdue event must not turn the clock back.
      if (script_.front().at > now_) now_ = script_.front().at;
      return Take();
    }
    now_ = deadline;
    if (script_.empty() && now_ - lastTaken_ > kIdleLimitMs) throw ScriptExhausted();
    return std::nullopt;
  }
  // a look
  if (!script_.empty()) {
    const Scripted& s = script_.front();
    // If the last event was taken at 1000, a look at 1499 finds no untimed event and one at 1500
    // takes it.
    bool due = s.timed ? s.at <= now_ : now_ - lastTaken_ >= kPollPatienceMs;
    if (due) return Take();
  }
  // Looks do not move the clock, so a loop of nothing but looks is caught by their count instead.
  if (script_.empty() && (now_ - lastTaken_ > kIdleLimitMs || ++idlePolls_ > kIdlePollLimit))
    throw ScriptExhausted();
  return std::nullopt;
}

std::optional<InputEvent> HeadlessDevice::NextArrivedInput() {
  // Stops at the first untimed or future event, which keeps the script in order.
  while (!script_.empty() && script_.front().timed && script_.front().at <= now_)
    if (std::optional<InputEvent> ev = Take()) return ev;
  return std::nullopt;
}

void HeadlessDevice::ConsoleWrite(std::string_view cp437, int colour) {
  consoleColour = colour;
  consoleText += Cp437ToUtf8(cp437);
}

std::string RowText(const VideoState& video, int row) {
  std::string out;
  for (int col = 1; col <= kScreenCols; ++col) {
    uint8_t ch = video.cells[CellIndex(col, row)].ch;
    AppendUtf8(out, video.customGlyphs ? CustomGlyphUnicode(ch) : Cp437ToUnicode(ch));
  }
  return out;
}

std::string CellText(const VideoState& video, int col, int row, int len) {
  std::string out;
  size_t start = CellIndex(col, row);
  // The run goes on into the next row and is cut off at the end of the screen.
  for (size_t i = start; i < start + static_cast<size_t>(len) && i < video.cells.size(); ++i)
    out += static_cast<char>(video.cells[i].ch);
  return out;
}

std::string ScreenSnapshot(const VideoState& video) {
  std::string out = "characters\n";
  for (int row = 1; row <= kScreenRows; ++row) out += RowText(video, row) + "\n";
  out += "attributes\n";
  // Two hex digits and the terminating zero.
  char hex[3];
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      std::snprintf(hex, sizeof hex, "%02X", video.cells[CellIndex(col, row)].attr);
      out += hex;
    }
    out += "\n";
  }
  return out;
}

}  // namespace cv
