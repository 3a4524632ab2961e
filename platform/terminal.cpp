#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/terminal_restore.h"

namespace cv {
namespace {

// The answer to CSI 6n that ends the drain of the input comes within this time.
constexpr int kDrainMs = 200;
// How long the terminal may take to answer what it can do at the start.
constexpr int kProbeMs = 400;
// An effect step waits at most this long for the answer about the one before.
constexpr uint64_t kStepPatienceMs = 500;
// How long the terminal may take to carry out the resize request.
constexpr int kResizeWaitMs = 200;

[[noreturn]] void TerminalGone() {
  throw std::runtime_error("the terminal has closed");
}

termios RawMode(const termios& t) {
  termios raw = t;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

std::string TooSmallMessage(int cols, int rows, bool canQuit) {
  std::string text = "CardVault needs a terminal of " + std::to_string(kNeededCols) +
                     " columns by " + std::to_string(kNeededRows) + " rows; this one has " +
                     std::to_string(cols) + " by " + std::to_string(rows) + ".\r\n";
  if (canQuit) return text + "Make the window larger (or its font smaller), or press Esc to quit.";
  return text + "The deck has unsaved changes; make the window larger to go on.";
}

bool ColourTermIsTrueColour(const char* colorterm) {
  return colorterm != nullptr &&
         (strcasecmp(colorterm, "truecolor") == 0 || strcasecmp(colorterm, "24bit") == 0);
}

std::string ConsoleBytes(std::string_view cp437, int colour, bool terminal) {
  std::string text = Cp437ToConsoleUtf8(cp437);
  colour &= 0x0F;
  if (!terminal || colour == 7 || text.empty()) return text;
  std::string out = "\x1b[";
  out += std::to_string((colour < 8 ? 30 : 90) + kAnsiOfColour[static_cast<size_t>(colour & 7)]);
  out += 'm';
  out += text;
  out += "\x1b[0m";
  return out;
}

TerminalDevice::TerminalDevice() : trueColour_(ColourTermIsTrueColour(std::getenv("COLORTERM"))) {
  const char* setting = std::getenv("CARDVAULT_PALETTE");
  if (setting != nullptr && std::strcmp(setting, "1") == 0) paletteSetting_ = PaletteSetting::On;
  if (setting != nullptr && std::strcmp(setting, "0") == 0) paletteSetting_ = PaletteSetting::Off;
}

TerminalDevice::~TerminalDevice() {
  Leave();
}

void TerminalDevice::SetProgramMode(bool on) {
  if (on)
    Enter();
  else
    Leave();
}

void TerminalDevice::Enter() {
  if (fullScreen_) return;
  tty_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_ < 0)
    throw std::runtime_error(std::string("the full screen needs a terminal: /dev/tty: ") +
                             std::strerror(errno));
  if (tcgetattr(tty_, &saved_) != 0) {
    int err = errno;
    close(tty_);
    tty_ = -1;
    throw std::runtime_error(std::string("the full screen needs a terminal: ") +
                             std::strerror(err));
  }

  // Everything that undoes the full screen is prepared before it is entered.
  leaveBytes_ = LeaveFullScreenBytes(palette_);
  enterBytes_ = EnterFullScreenBytes(mouseWanted_);
  const termios raw = RawMode(saved_);
  RestorePlan& plan = plan_;
  plan = RestorePlan{};
  plan.ttyFd = tty_;
  plan.haveTermios = true;
  plan.saved = saved_;
  plan.flushInput = true;
  plan.bytes = leaveBytes_;
  plan.haveActive = true;  // a stop and a resume: out of the full screen and back
  plan.active = raw;
  plan.resumeBytes = enterBytes_;
  // Standard error on the screen would spoil it: it is held back until the end.
  if (isatty(STDERR_FILENO)) {
    int held = memfd_create("cardvault-stderr", MFD_CLOEXEC);
    int real = held >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (held >= 0 && real >= 0) {
      plan.heldStderr = held;
      plan.realStderr = real;
    } else if (held >= 0) {
      close(held);
    }
  }
  ResizePipe();
  TakeResize();
  std::fflush(stderr);
  ArmRestore(plan);
  if (plan.heldStderr >= 0) dup2(plan.heldStderr, STDERR_FILENO);

  tcsetattr(tty_, TCSANOW, &raw);
  WriteTty(enterBytes_);
  fullScreen_ = true;
  decoder_.Reset();
  shown_.known = false;
  havePresented_ = false;
  Probe();
  CheckSize();
}

void TerminalDevice::Probe() {
  if (probed_) return;
  probed_ = true;
  // The palette query (a terminal that takes palette changes answers it
  // before the cursor report); then an ASCII character and two repeats of
  // it, and a line-drawing character and one repeat of it: the cursor stands
  // in column 6 where the terminal repeats every character, in column 5
  // where it repeats only ASCII ones (tmux 3.3), in column 3 where it ignores
  // CSI b. The first frame clears the screen.
  const bool ask = paletteSetting_ == PaletteSetting::Ask;
  paletteAnswered_ = false;
  WriteTty(std::string(ask ? "\x1b]4;1;?\a" : "") + "\x1b[Ha\x1b[2b\xe2\x94\x80\x1b[b");
  AskCursorReport();
  AwaitReports(kProbeMs, true);
  answersReports_ = reportsAwaited_ == 0;
  probeAnswerLate_ = !answersReports_;
  reportsAwaited_ = 0;
  if (answersReports_) TakeRepeatAnswer(reportedCol_);
  palette_ = paletteSetting_ == PaletteSetting::On || (ask && paletteAnswered_);
  if (palette_) {  // the way out now puts the terminal's own palette back too
    leaveBytes_ = LeaveFullScreenBytes(true);
    plan_.bytes = leaveBytes_;
    ArmRestore(plan_);
  }
}

void TerminalDevice::TakeRepeatAnswer(int col) {
  repeat_ = col == 6;
  repeatAscii_ = col == 6 || col == 5;
}

void TerminalDevice::AskCursorReport() {
  WriteTty("\x1b[6n");
  ++reportsAwaited_;
  reportAskedMs_ = NowMs();
}

void TerminalDevice::AwaitReports(int waitMs, bool keepInput) {
  uint64_t deadline = NowMs() + static_cast<uint64_t>(waitMs);
  while (reportsAwaited_ > 0) {
    uint64_t now = NowMs();
    if (now >= deadline) break;
    if (!ReadSome(tty_, static_cast<int>(deadline - now))) break;
    if (!keepInput) TakeResize();  // the screen is going: a resize now needs no redraw
    while (std::optional<InputEvent> ev = TakeEvent())
      if (keepInput) held_.push_back(*ev);
  }
}

void TerminalDevice::Leave() {
  if (!fullScreen_) return;
  DrainInput();
  fullScreen_ = false;
  held_.clear();
  std::fflush(stderr);
  RunRestore();
  close(tty_);
  tty_ = -1;
  decoder_.Reset();
  if (!heldConsole_.empty()) {
    std::fwrite(heldConsole_.data(), 1, heldConsole_.size(), stdout);
    std::fflush(stdout);
    heldConsole_.clear();
  }
}

void TerminalDevice::DrainInput() {
  // Whatever the terminal still sends (keys, mouse reports) must not spill
  // into the shell: ask for the cursor position and read up to the answer
  // (and the answers to the requests still out).
  AskCursorReport();
  AwaitReports(kDrainMs, false);
  reportsAwaited_ = 0;
  decoder_.Reset();
}

bool TerminalDevice::CheckSize() {
  bool asked = false;
  bool showing = false;
  for (;;) {
    winsize ws{};
    if (ioctl(tty_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return true;
    if (ws.ws_col >= kNeededCols && ws.ws_row >= kNeededRows) {
      if (showing) shown_.known = false;
      return true;
    }
    if (!asked) {  // xterm and its kin can resize themselves
      asked = true;
      WriteTty("\x1b[8;50;80t");
      pollfd p{ResizePipe(), POLLIN, 0};
      poll(&p, 1, kResizeWaitMs);
      TakeResize();
      continue;
    }
    auto showMessage = [&] {
      WriteTty("\x1b[0m\x1b[2J\x1b[H" + TooSmallMessage(ws.ws_col, ws.ws_row, QuitLosesNothing()));
    };
    showMessage();
    showing = true;
    shown_.known = false;
    // Wait for a resize, or Esc; other keys are not for the program.
    for (;;) {
      if (TakeResize()) break;
      bool esc = false;
      while (std::optional<DecodedInput> d = decoder_.Next())
        if (d->kind == DecodedInput::Kind::Input && d->input.kind == InputEvent::Kind::Key &&
            d->input.key == kKeyEsc)
          esc = true;
      if (esc && QuitLosesNothing()) {
        quitAsked_ = true;
        return false;
      }
      if (esc) showMessage();  // unsaved changes: only a larger window goes on
      if (!ReadSome(tty_, decoder_.Incomplete() ? kEscTimeoutMs : -1)) TerminalGone();
      if (decoder_.Incomplete() && NowMs() >= lastByteMs_ + kEscTimeoutMs) decoder_.Expire();
    }
  }
}

void TerminalDevice::HandleResize() {
  if (!CheckSize()) return;
  // Everything is drawn again: the terminal may have lost or moved any of it.
  shown_.known = false;
  if (havePresented_) {
    WriteTty(PresentFrame(shown_, target_, &target_.end));
    shown_ = target_;
  } else {
    WriteTty("\x1b[0m\x1b[2J");
  }
}

void TerminalDevice::Present(const VideoState& video) {
  if (!fullScreen_ || quitAsked_) return;
  if (TakeResize()) HandleResize();
  target_ = palette_ ? RenderPaletteFrame(video) : RenderFrame(video, trueColour_);
  target_.repeat = repeat_;
  target_.repeatAscii = repeatAscii_;
  havePresented_ = true;
  const std::string bytes = PresentFrame(shown_, target_, &target_.end);
  WriteTty(bytes);
  frameSentAnything_ = !bytes.empty();
  shown_ = target_;
}

void TerminalDevice::PresentStep(const VideoState& video) {
  if (!fullScreen_ || quitAsked_) return;
  const uint64_t now = NowMs();
  // A terminal that never answered is paced by the frame time alone.
  const bool wireFree = !answersReports_ || reportsAwaited_ == 0 ||
                        now - reportAskedMs_ >= kStepPatienceMs;
  if (!StepDue(pacer_, now, wireFree)) return;
  StepShown(pacer_, now);
  frameSentAnything_ = false;
  Present(video);
  // A step that changed nothing has nothing on the wire to wait for.
  if (answersReports_ && frameSentAnything_) {
    reportsAwaited_ = 0;  // an answer still out is lost: start counting anew
    AskCursorReport();
  }
}

void TerminalDevice::WriteTty(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(tty_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone; the hang-up ends the program
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

bool TerminalDevice::ReadSome(int fd, int waitMs) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {fullScreen_ ? ResizePipe() : -1, POLLIN, 0}};
  int r = poll(fds, 2, waitMs);
  if (r <= 0) return true;  // the time is up, or a signal came
  if (fds[0].revents == 0) return true;
  char buf[4096];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) {
    const uint64_t now = NowMs();
    // A paste whose end has not come after a quiet time is over: what comes
    // now is keys. The time between two reads decides, however late this one is.
    if (decoder_.InPaste() && now >= lastByteMs_ + kPasteQuietMs) decoder_.EndPaste();
    decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)));
    lastByteMs_ = now;
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  return false;
}

std::optional<InputEvent> TerminalDevice::TakeEvent() {
  while (std::optional<DecodedInput> d = decoder_.Next()) {
    if (d->kind == DecodedInput::Kind::PaletteReport) {
      paletteAnswered_ = true;
      continue;
    }
    if (d->kind == DecodedInput::Kind::CursorReport) {
      reportedCol_ = d->col;
      if (probeAnswerLate_) {  // a slow link: the probe's answer, come at last
        probeAnswerLate_ = false;
        answersReports_ = true;
        TakeRepeatAnswer(reportedCol_);
        continue;
      }
      if (reportsAwaited_ > 0) --reportsAwaited_;
      continue;
    }
    if (d->input.kind == InputEvent::Kind::Mouse && !mouseWanted_) continue;
    return d->input;
  }
  return std::nullopt;
}

std::optional<InputEvent> TerminalDevice::Wait(int fd, int timeoutMs) {
  uint64_t start = NowMs();
  uint64_t deadline = start + static_cast<uint64_t>(std::max(timeoutMs, 0));
  bool looked = false;
  for (;;) {
    if (fullScreen_ && TakeResize()) HandleResize();
    if (std::optional<InputEvent> quit = TakeQuit()) return quit;
    if (fullScreen_ && !held_.empty()) {
      InputEvent ev = held_.front();
      held_.pop_front();
      return ev;
    }
    if (std::optional<InputEvent> ev = TakeEvent()) return ev;
    uint64_t now = NowMs();
    if (decoder_.Incomplete() && now >= lastByteMs_ + kEscTimeoutMs) {
      decoder_.Expire();
      continue;
    }
    bool timeUp = timeoutMs >= 0 && now >= deadline;
    if (timeUp && looked) return std::nullopt;
    int wait = timeUp ? 0 : timeoutMs < 0 ? -1 : static_cast<int>(deadline - now);
    if (decoder_.Incomplete()) {
      int left = static_cast<int>(lastByteMs_ + kEscTimeoutMs - now);
      wait = wait < 0 ? left : std::min(wait, left);
    }
    if (!ReadSome(fd, wait)) {
      if (fullScreen_) TerminalGone();
      inputEnded_ = true;
      decoder_.Expire();
      return TakeEvent();
    }
    looked = true;
  }
}

std::optional<InputEvent> TerminalDevice::ConsoleInput(int timeoutMs) {
  if (!inputEnded_) {
    ScopedKeyMode mode(STDIN_FILENO, false);  // Ctrl+C still ends the program
    std::optional<InputEvent> ev = Wait(STDIN_FILENO, timeoutMs);
    if (ev || !inputEnded_) return ev;
  }
  if (std::optional<InputEvent> ev = TakeEvent()) return ev;
  // The input has ended: a wait for a key gets Esc, a delay still takes its time.
  if (timeoutMs < 0) {
    InputEvent esc;
    esc.key = kKeyEsc;
    return esc;
  }
  if (timeoutMs > 0) poll(nullptr, 0, timeoutMs);
  return std::nullopt;
}

std::optional<InputEvent> TerminalDevice::TakeQuit() {
  if (!quitAsked_ || quitDelivered_) return std::nullopt;
  quitDelivered_ = true;
  InputEvent quit;
  quit.kind = InputEvent::Kind::Quit;
  return quit;
}

std::optional<InputEvent> TerminalDevice::NextInput(int timeoutMs) {
  if (std::optional<InputEvent> quit = TakeQuit()) return quit;
  if (!fullScreen_) return ConsoleInput(timeoutMs);
  return Wait(tty_, timeoutMs);
}

uint64_t TerminalDevice::NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

void TerminalDevice::Bell() {
  if (tty_ >= 0) {
    WriteTty("\a");
    return;
  }
  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;  // no terminal: no bell
  ssize_t n = write(fd, "\a", 1);
  (void)n;
  close(fd);
}

void TerminalDevice::SetMouseWanted(bool on) {
  if (on == mouseWanted_) return;
  mouseWanted_ = on;
  if (!fullScreen_) return;
  WriteTty(MouseReportingBytes(on));
  enterBytes_ = EnterFullScreenBytes(on);  // a resume after a stop sets up the same
  plan_.resumeBytes = enterBytes_;
  ArmRestore(plan_);
}

void TerminalDevice::ConsoleWrite(std::string_view cp437, int colour) {
  if (fullScreen_) {  // shown after the full screen has gone
    heldConsole_ += ConsoleBytes(cp437, colour, isatty(STDOUT_FILENO) != 0);
    return;
  }
  std::string out = ConsoleBytes(cp437, colour, isatty(STDOUT_FILENO) != 0);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

bool TerminalDevice::ConsoleIsTerminal() const { return isatty(STDOUT_FILENO) != 0; }

}  // namespace cv
