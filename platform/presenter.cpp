#include "platform/presenter.h"

#include "platform/cp437.h"

namespace cv {
namespace {

uint32_t Rgb(const Rgb6& c) {
  return static_cast<uint32_t>(Dac8(c.r)) << 16 | static_cast<uint32_t>(Dac8(c.g)) << 8 | Dac8(c.b);
}

// The colour of text colour k in a cell of the given row.
uint32_t ColourOf(const VideoState& video, int k, int row, bool trueColour) {
  if (!trueColour) return static_cast<uint32_t>(k);
  int entry = DacEntryOfColour(k);
  if (entry == 4 && video.bandsOn) return Rgb(video.bands[static_cast<size_t>((row - 1) / 2)]);
  return Rgb(video.dac[static_cast<size_t>(entry)]);
}

void AppendNumber(std::string& out, uint32_t n) {
  out += std::to_string(n);
}

void AppendColour(std::string& out, uint32_t colour, bool background, bool trueColour) {
  if (trueColour) {
    out += background ? "48;2;" : "38;2;";
    AppendNumber(out, colour >> 16);
    out += ';';
    AppendNumber(out, (colour >> 8) & 0xFF);
    out += ';';
    AppendNumber(out, colour & 0xFF);
    return;
  }
  uint32_t base = (colour < 8 ? 30 : 90) + (background ? 10 : 0);
  AppendNumber(out, base + static_cast<uint32_t>(kAnsiOfColour[colour & 7u]));
}

// Writes the changed cells in screen order, keeping track of where the
// terminal's cursor stands and which colours are set.
class FrameWriter {
 public:
  FrameWriter(std::string& out, bool trueColour) : out_(out), trueColour_(trueColour) {}

  void MoveTo(int col, int row) {
    if (row == row_ && col == col_) return;
    if (row == row_ && col > col_) {
      out_ += "\x1b[";
      if (col - col_ > 1) AppendNumber(out_, static_cast<uint32_t>(col - col_));
      out_ += 'C';
    } else if (row == 1 && col == 1) {
      out_ += "\x1b[H";
    } else {
      out_ += "\x1b[";
      AppendNumber(out_, static_cast<uint32_t>(row));
      if (col != 1) {
        out_ += ';';
        AppendNumber(out_, static_cast<uint32_t>(col));
      }
      out_ += 'H';
    }
    col_ = col;
    row_ = row;
  }

  // Whether a cell can be written in the current colours (to bridge a short gap).
  bool SameLook(const ShownCell& c) const {
    return known_ && c.fg == fg_ && c.bg == bg_ && c.blink == blink_ && c.glyph < 0x80;
  }

  void Write(const ShownCell& c) {
    SetLook(c);
    AppendUtf8(out_, c.glyph);
    if (col_ == kScreenCols) {
      col_ = row_ = -1;  // the terminal now waits to wrap: the next cell needs a move
    } else {
      ++col_;
    }
  }

  int Col() const { return col_; }
  int Row() const { return row_; }
  void Forget() { col_ = row_ = -1; }

 private:
  void SetLook(const ShownCell& c) {
    if (known_ && c.fg == fg_ && c.bg == bg_ && c.blink == blink_) return;
    out_ += "\x1b[";
    bool first = true;
    auto sep = [&] {
      if (!first) out_ += ';';
      first = false;
    };
    if (!known_) {
      out_ += '0';
      first = false;
    }
    if (!known_ || c.fg != fg_) {
      sep();
      AppendColour(out_, c.fg, false, trueColour_);
    }
    if (!known_ || c.bg != bg_) {
      sep();
      AppendColour(out_, c.bg, true, trueColour_);
    }
    if (known_ ? c.blink != blink_ : c.blink) {
      sep();
      out_ += c.blink ? "5" : "25";
    }
    out_ += 'm';
    known_ = true;
    fg_ = c.fg;
    bg_ = c.bg;
    blink_ = c.blink;
  }

  std::string& out_;
  bool trueColour_;
  int col_ = -1, row_ = -1;
  bool known_ = false;  // the colours set on the terminal are known
  uint32_t fg_ = 0, bg_ = 0;
  bool blink_ = false;
};

// A gap of unchanged cells this short is rewritten rather than jumped over
// when it costs no more bytes than the jump.
constexpr int kBridgeCells = 3;

}  // namespace

CursorLook CursorLookOf(uint16_t shape) {
  if (shape & 0x2000) return CursorLook::Hidden;
  int start = (shape >> 8) & 0x1F;
  return start >= 4 ? CursorLook::Underline : CursorLook::Block;
}

TerminalFrame RenderFrame(const VideoState& video, bool trueColour) {
  TerminalFrame f;
  f.known = true;
  f.trueColour = trueColour;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      size_t i = CellIndex(col, row);
      const Cell& cell = video.cells[i];
      ShownCell& s = f.cells[i];
      s.glyph = video.customGlyphs ? CustomGlyphUnicode(cell.ch) : Cp437ToUnicode(cell.ch);
      int fg = cell.attr & 0x0F;
      int bg = (cell.attr >> 4) & 0x07;
      bool bit7 = (cell.attr & 0x80) != 0;
      if (bit7 && !video.blink) bg += 8;
      s.blink = bit7 && video.blink;
      s.fg = ColourOf(video, fg, row, trueColour);
      s.bg = ColourOf(video, bg, row, trueColour);
    }
  }
  f.cursor = CursorLookOf(video.cursorShape);
  f.cursorCol = video.cursorCol;
  f.cursorRow = video.cursorRow;
  return f;
}

std::string PresentFrame(const TerminalFrame& shown, const TerminalFrame& next) {
  std::string out;
  bool known = shown.known && shown.trueColour == next.trueColour;
  if (!known) out += "\x1b[0m\x1b[2J";
  FrameWriter w(out, next.trueColour);
  bool wrote = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      size_t i = CellIndex(col, row);
      if (known && shown.cells[i] == next.cells[i]) continue;
      // Bridge a short gap of unchanged cells in the current colours.
      int gap = col - w.Col();
      if (row == w.Row() && gap > 0 && gap <= kBridgeCells) {
        bool bridge = true;
        for (int k = w.Col(); k < col && bridge; ++k)
          bridge = w.SameLook(next.cells[CellIndex(k, row)]);
        if (bridge)
          for (int k = w.Col(); k < col; ++k) w.Write(next.cells[CellIndex(k, row)]);
      }
      w.MoveTo(col, row);
      w.Write(next.cells[i]);
      wrote = true;
    }
  }

  bool visible = next.cursor != CursorLook::Hidden;
  bool wasVisible = known && shown.cursor != CursorLook::Hidden;
  if (visible) {
    if (!known || shown.cursor != next.cursor)
      out += next.cursor == CursorLook::Block ? "\x1b[2 q" : "\x1b[4 q";
    bool moved = !known || shown.cursorCol != next.cursorCol || shown.cursorRow != next.cursorRow;
    if (wrote || moved || !wasVisible) {
      w.Forget();
      w.MoveTo(next.cursorCol, next.cursorRow);
    }
    if (!wasVisible) out += "\x1b[?25h";
  } else if (!known || wasVisible) {
    out += "\x1b[?25l";
  }
  return out;
}

namespace {
constexpr const char* kSavedModes = "1000;1002;1006;2004";
}

std::string MouseReportingBytes(bool on) {
  return on ? "\x1b[?1000h\x1b[?1002h\x1b[?1006h" : "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
}

std::string EnterFullScreenBytes(bool mouse) {
  std::string out = "\x1b[?";
  out += kSavedModes;
  out += "s\x1b[?1049h\x1b[?25l";
  if (mouse) out += MouseReportingBytes(true);
  out += "\x1b[?2004h";
  return out;
}

std::string LeaveFullScreenBytes() {
  // CAN first ends a sequence that a signal may have cut short. The modes are
  // switched off before the saved ones are restored: a terminal that cannot
  // restore saved modes is then left with them off, as nearly every shell expects.
  std::string out = "\x18\x1b[0m";
  out += MouseReportingBytes(false);
  out += "\x1b[?2004l\x1b[?";
  out += kSavedModes;
  out += "r\x1b[0 q\x1b[?25h\x1b[?1049l";
  return out;
}

}  // namespace cv
