/*
 * Carries out the keyboard, mouse, clock and screen calls on top of a Device. Nothing arrives in
 * the background: events are fetched only by the key functions, the flush and the waits, and Apply
 * sorts them into the key buffer, the mouse state or the quit flag. The mouse polls just read that
 * state, so a loop around them must also call something that fetches input. A button release may
 * be held back until a poll has seen the press, and the waits then let it through.
 */
#include "platform/console.h"

#include <algorithm>
#include <tuple>

namespace cv {
namespace {

// Whole milliseconds: 1000 / 70 is cut to 14.
constexpr uint64_t kFrameMs = 1000 / 70;  // about 14 ms a frame

// Press and release in one burst leave held and unseen set and upLater noted. After a poll clears
// unseen, the next event or wait drops held.
void ApplyButton(bool& held, bool& unseen, bool& upLater, bool down) {
  if (upLater && !unseen) held = upLater = false;  // its press was seen: now it ends
  if (down) {
    // Movement with the button down is no new press. A second press before any poll merges with
    // the first, as the waiting release is cancelled.
    if (!held || upLater) unseen = true;  // a new press
    held = true;
    upLater = false;
  } else if (held) {
    if (unseen) upLater = true;
    else held = false;
  }
}

void Apply(Console& c, const InputEvent& ev) {
  if (ev.kind == InputEvent::Kind::Quit) {
    c.quitAsked = true;
    return;
  }
  if (ev.kind == InputEvent::Kind::Key) {
    // A full buffer drops the newest key and keeps the older ones.
    if (c.keys.size() < kKeyBufferSize) c.keys.push_back(ev.key);
    return;
  }
  MouseDriver& m = c.mouse;
  m.col = std::clamp(ev.col, m.minCol, m.maxCol);
  m.row = std::clamp(ev.row, m.minRow, m.maxRow);
  ApplyButton(m.left, m.leftUnseen, m.leftUpLater, ev.left);
  ApplyButton(m.right, m.rightUnseen, m.rightUpLater, ev.right);
}

// Releases that waited for a poll which has seen their press. True if any.
bool SettleButtons(Console& c) {
  MouseDriver& m = c.mouse;
  bool any = false;
  // std::tie makes tuples of references, so the assignments below change the MouseDriver itself.
  for (auto [held, unseen, upLater] : {std::tie(m.left, m.leftUnseen, m.leftUpLater),
                                       std::tie(m.right, m.rightUnseen, m.rightUpLater)}) {
    if (upLater && !unseen) {
      held = upLater = false;
      any = true;
    }
  }
  return any;
}

// Presents at most once a frame while the program polls.
void PresentIfDue(Console& c) {
  uint64_t now = c.device.NowMs();
  if (now - c.lastPresentMs >= kFrameMs) Present(c);
}

}  // namespace

bool KeyPressed(Console& c) {
  PresentIfDue(c);
  // The second half of an extended key counts as a waiting key.
  if (c.pendingScan >= 0) return true;
  while (c.keys.empty() && !c.quitAsked) {
    std::optional<InputEvent> ev = c.device.NextInput(0);
    if (!ev) break;
    Apply(c, *ev);
  }
  // True after a quit as well, so a loop that waits for a key goes on to ReadKey and gets its Esc.
  return !c.keys.empty() || c.quitAsked;
}

uint8_t ReadKey(Console& c) {
  if (c.pendingScan >= 0) {
    auto scan = static_cast<uint8_t>(c.pendingScan);
    c.pendingScan = -1;
    return scan;
  }
  while (c.keys.empty() && !c.quitAsked) WaitForEvent(c);
  // Reached only after a quit; keys still in the buffer are handed out before this Esc.
  if (c.keys.empty()) return kKeyEsc;
  KeyCode k = c.keys.front();
  c.keys.pop_front();
  if (k >= kExtended) {
    // Key 256 + 59 is returned as 0 now and as 59 by the next call.
    c.pendingScan = k - kExtended;
    return 0;
  }
  return static_cast<uint8_t>(k);
}

// A caller that got 0 from ReadKey must fetch the scan code with ReadKey too; here it would pass
// for a plain character.
KeyCode ReadKeyCode(Console& c) {
  uint8_t first = ReadKey(c);
  if (first != 0) return first;
  return static_cast<KeyCode>(kExtended + ReadKey(c));
}

void FlushKeyboard(Console& c) {
  // Keys the device has already taken (decoded or not yet) were typed ahead
  // too; only what the mouse did in between counts.
  constexpr int kMaxTaken = 1 << 20;  // a device that never runs dry still ends the flush
  for (int n = 0; n < kMaxTaken; ++n) {
    std::optional<InputEvent> ev = c.device.NextArrivedInput();
    if (!ev) break;
    // A quit request is applied too, so the flush does not lose it.
    if (ev->kind != InputEvent::Kind::Key) Apply(c, *ev);
  }
  c.keys.clear();
  c.pendingScan = -1;
  // A click that came with the typed-ahead keys goes with them.
  MouseDriver& m = c.mouse;
  // Only the latch still held this button, so it goes up. One that is really down stays held, but
  // no longer counts as an unseen press.
  if (m.leftUpLater) m.left = false;
  if (m.rightUpLater) m.right = false;
  m.leftUnseen = m.rightUnseen = m.leftUpLater = m.rightUpLater = false;
}

void WaitForEvent(Console& c) {
  if (c.quitAsked) return;
  // Without this return the wait could block while a button that is already up still reads as
  // held.
  if (SettleButtons(c)) return;  // a release that waited is the input
  Present(c);
  std::optional<InputEvent> ev = c.device.NextInput(-1);
  if (ev) Apply(c, *ev);
}

bool QuitAsked(Console& c) { return c.quitAsked; }

uint64_t NowMs(Console& c) { return c.device.NowMs(); }

void Delay(Console& c, int ms) {
  SettleButtons(c);
  Present(c);
  // A negative ms counts as 0: the screen is shown and no input is taken. Keys do not shorten the
  // delay.
  uint64_t deadline = c.device.NowMs() + static_cast<uint64_t>(std::max(ms, 0));
  for (;;) {
    uint64_t now = c.device.NowMs();
    if (now >= deadline) break;
    // The check above keeps the timeout over 0; a negative one would wait without end.
    std::optional<InputEvent> ev = c.device.NextInput(static_cast<int>(deadline - now));
    if (ev) Apply(c, *ev);
  }
}

void WaitRetrace(Console& c) {
  SettleButtons(c);
  uint64_t now = c.device.NowMs();
  // The next multiple of 14: from 100 it is 112, and from 112 it is 126, so there is at least 1 ms
  // to wait.
  uint64_t next = (now / kFrameMs + 1) * kFrameMs;
  for (;;) {
    std::optional<InputEvent> ev = c.device.NextInput(static_cast<int>(next - now));
    if (ev) Apply(c, *ev);
    now = c.device.NowMs();
    if (now >= next) break;
  }
  ++c.frames;
  Present(c);
}

void Present(Console& c) {
  c.lastPresentMs = c.device.NowMs();
  if (c.effectSteps)
    c.device.PresentStep(c.video);
  else
    c.device.Present(c.video);
}

void BeginEffectSteps(Console& c) { c.effectSteps = true; }

void EndEffectSteps(Console& c) {
  // Cleared before Present, so the last frame goes out as a full one that the device may not leave
  // out.
  c.effectSteps = false;
  Present(c);
}

void SeedRandomFromClock(Console& c) {
  // The cast keeps the low 32 bits; the same clock reading gives the same seed.
  c.random.seed = static_cast<uint32_t>(c.device.NowMs() * 2654435761u);
}

void SetProgramMode(Console& c) {
  c.video.programMode = true;
  c.device.SetProgramMode(true);
}

void RestoreSavedMode(Console& c) {
  c.video.programMode = false;
  c.video.customGlyphs = false;
  c.video.dac = DefaultPalette();
  c.video.blink = true;
  c.video.bandsOn = false;
  c.device.SetProgramMode(false);
}

bool MouseReset(Console& c) {
  // Also forgets the limits, the position, the shown flag and any latched press, so limits must be
  // set after the reset.
  c.mouse = MouseDriver{};
  c.mouse.installed = c.device.MouseAvailable();
  return c.mouse.installed;
}

bool MouseLeftDown(Console& c) {
  // Marks the press as seen but does not end it: polls keep answering true until an event or a
  // wait lets the release through.
  if (c.mouse.left) c.mouse.leftUnseen = false;
  return c.mouse.left;
}

bool MouseRightDown(Console& c) {
  if (c.mouse.right) c.mouse.rightUnseen = false;
  return c.mouse.right;
}

void MouseShow(Console& c) { c.mouse.shown = true; }
void MouseHide(Console& c) { c.mouse.shown = false; }

// Moves only the stored cell, kept within the limits; the device is not told.
void MouseSetPosition(Console& c, int col, int row) {
  c.mouse.col = std::clamp(col, c.mouse.minCol, c.mouse.maxCol);
  c.mouse.row = std::clamp(row, c.mouse.minRow, c.mouse.maxRow);
}

void MouseSetLimits(Console& c, int left, int top, int right, int bottom) {
  MouseDriver& m = c.mouse;
  // The edges may come in either order: left 70 and right 10 give 10 to 70.
  m.minCol = std::clamp(std::min(left, right), 1, kScreenCols);
  m.maxCol = std::clamp(std::max(left, right), 1, kScreenCols);
  m.minRow = std::clamp(std::min(top, bottom), 1, kScreenRows);
  m.maxRow = std::clamp(std::max(top, bottom), 1, kScreenRows);
  // Brings a pointer that is now outside back within the new limits.
  MouseSetPosition(c, m.col, m.row);
}

void Beep(Console& c) { c.device.Bell(); }

void ConsoleWrite(Console& c, std::string_view cp437, int colour) {
  c.device.ConsoleWrite(cp437, colour);
}

bool ConsoleIsTerminal(Console& c) { return c.device.ConsoleIsTerminal(); }

}  // namespace cv
