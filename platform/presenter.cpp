#include "platform/presenter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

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
  if (colour >= 16) {  // a band slot of the palette path
    out += background ? "48;5;" : "38;5;";
    AppendNumber(out, colour);
    return;
  }
  uint32_t base = (colour < 8 ? 30 : 90) + (background ? 10 : 0);
  AppendNumber(out, base + static_cast<uint32_t>(kAnsiOfColour[colour & 7u]));
}

std::string Csi(int n, char final) {
  std::string out = "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
  return out;
}

// The first of the shortest.
std::string Shortest(const std::vector<std::string>& ways) {
  return *std::min_element(ways.begin(), ways.end(),
                           [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

// The shortest way along a row from column `from` (-1: not known) to `col`;
// of equal lengths the relative move.
std::string Across(int from, int col) {
  if (from > 0 && col == from) return "";
  std::vector<std::string> ways;
  if (from > 0) {
    if (col == from - 1) ways.push_back("\b");
    ways.push_back(col > from ? Csi(col - from, 'C') : Csi(from - col, 'D'));
  }
  if (col == 1) ways.push_back("\r");
  ways.push_back(col == 1 ? "\x1b[G" : "\x1b[" + std::to_string(col) + "G");
  if (col > 1) ways.push_back("\r" + Csi(col - 1, 'C'));
  return Shortest(ways);
}

// The shortest bytes that move the cursor from where `at` says to (col, row).
// Line feeds move straight down: the terminal is in raw mode, so no carriage
// return comes with them, and they never leave the bottom row here.
std::string MoveBytes(const WriterState& at, int col, int row) {
  std::string home = "\x1b[";
  if (row != 1 || col != 1) {
    home += std::to_string(row);
    if (col != 1) home += ';' + std::to_string(col);
  }
  home += 'H';
  if (at.row < 1) return home;
  std::vector<std::string> ways = {home};
  // A cursor waiting to wrap goes to the row's start first: only that is certain everywhere.
  const std::string start = at.col < 1 ? "\r" : "";
  const int from = at.col < 1 ? 1 : at.col;
  const int down = row - at.row;
  if (down == 0) {
    ways.push_back(Across(at.col < 1 ? -1 : from, col));
  } else if (down > 0) {
    const std::string feeds = down <= 3 ? std::string(static_cast<size_t>(down), '\n') : Csi(down, 'B');
    ways.push_back(start + feeds + Across(from, col));
    ways.push_back(feeds + Across(-1, col));
  } else {
    ways.push_back(start + Csi(-down, 'A') + Across(from, col));
  }
  return Shortest(ways);
}

// Writes cells, keeping track of where the terminal's cursor stands and
// which colours are set.
class FrameWriter {
 public:
  FrameWriter(std::string& out, bool trueColour, const WriterState& start)
      : out_(out), trueColour_(trueColour), at_(start) {}

  void MoveTo(int col, int row) {
    if (row == at_.row && col == at_.col) return;
    out_ += MoveBytes(at_, col, row);
    at_.col = col;
    at_.row = row;
  }
  size_t MoveCost(int col, int row) const {
    if (row == at_.row && col == at_.col) return 0;
    return MoveBytes(at_, col, row).size();
  }

  // Whether a cell can be written in the colours set now.
  bool Fits(const ShownCell& c) const {
    if (!at_.bgKnown || c.bg != at_.bg) return false;
    return c.glyph == U' ' ||
           (at_.fgKnown && c.fg == at_.fg && at_.blinkKnown && c.blink == at_.blink);
  }

  // `then` is the cell written after this one, if any: a space before it
  // takes its foreground at once when colours are being set anyway.
  void Write(const ShownCell& c, const ShownCell* then = nullptr) {
    SetLook(c, then);
    AppendUtf8(out_, c.glyph);
    Advance(1);
  }

  // The character just written, n more times (CSI n b).
  void Repeat(int n) {
    out_ += Csi(n, 'b');
    Advance(n);
  }

  int Col() const { return at_.col; }
  int Row() const { return at_.row; }
  const WriterState& State() const { return at_; }

 private:
  void Advance(int n) {
    if (at_.col + n > kScreenCols)
      at_.col = -1;  // the terminal now waits to wrap: the next cell needs a move
    else
      at_.col += n;
  }

  void SetLook(const ShownCell& c, const ShownCell* then) {
    if (Fits(c)) return;
    const ShownCell& look = c.glyph == U' ' && then != nullptr && then->glyph != U' ' ? *then : c;
    out_ += "\x1b[";
    bool first = true;
    auto sep = [&] {
      if (!first) out_ += ';';
      first = false;
    };
    if (!at_.fgKnown && !at_.bgKnown && !at_.blinkKnown) {
      // Nothing is known of the terminal's colours: start from its normal ones.
      out_ += '0';
      first = false;
      at_.blinkKnown = true;
      at_.blink = false;
    }
    if (look.glyph != U' ' && (!at_.fgKnown || look.fg != at_.fg)) {
      sep();
      AppendColour(out_, look.fg, false, trueColour_);
      at_.fgKnown = true;
      at_.fg = look.fg;
    }
    if (!at_.bgKnown || c.bg != at_.bg) {
      sep();
      AppendColour(out_, c.bg, true, trueColour_);
      at_.bgKnown = true;
      at_.bg = c.bg;
    }
    if (look.glyph != U' ' && (!at_.blinkKnown || look.blink != at_.blink)) {
      sep();
      out_ += look.blink ? "5" : "25";
      at_.blinkKnown = true;
      at_.blink = look.blink;
    }
    out_ += 'm';
  }

  std::string& out_;
  bool trueColour_;
  WriterState at_;
};

size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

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

namespace {

// The changed cells written in the given order. A cell already written (by a
// bridge or a repeat) is passed over.
std::string WriteCells(const TerminalFrame& next, const std::vector<bool>& changed,
                       const std::vector<uint16_t>& order, const WriterState& start,
                       WriterState& end) {
  std::string out;
  FrameWriter w(out, next.trueColour, start);
  std::vector<bool> done(kScreenCells, false);
  auto cellAt = [&](int col, int row) -> const ShownCell& { return next.cells[CellIndex(col, row)]; };
  auto put = [&](int col, int row, const ShownCell* then) {
    w.Write(cellAt(col, row), then);
    done[CellIndex(col, row)] = true;
  };
  for (size_t n = 0; n < order.size(); ++n) {
    const size_t i = order[n];
    if (done[i]) continue;
    const int col = static_cast<int>(i % kScreenCols) + 1, row = static_cast<int>(i / kScreenCols) + 1;
    // The cells before this one on its row are written over when the colours
    // set now, or this cell's own, can write them and that is no longer than
    // the move past them: from where the cursor stands on the row, or from
    // the row's start.
    const ShownCell& target = next.cells[i];
    auto inTargetLook = [&](const ShownCell& g) {
      return g.bg == target.bg && (g.glyph == U' ' || (g.fg == target.fg && g.blink == target.blink));
    };
    size_t best = w.MoveCost(col, row);
    int bridgeFrom = 0;
    bool inPen = false;
    auto consider = [&](int from, size_t moveCost, bool evenIfEqual) {
      bool pen = true, look = true;
      size_t bytes = moveCost;
      for (int k = from; k < col && (pen || look); ++k) {
        pen = pen && w.Fits(cellAt(k, row));
        look = look && inTargetLook(cellAt(k, row));
        bytes += Utf8Length(cellAt(k, row).glyph);
      }
      if ((pen || look) && (bytes < best || (evenIfEqual && bytes == best))) {
        best = bytes;
        bridgeFrom = from;
        inPen = pen;
      }
    };
    if (row == w.Row() && w.Col() > 0 && col > w.Col()) consider(w.Col(), 0, true);
    if (col > 1 && !(row == w.Row() && w.Col() > 0 && w.Col() <= col))
      consider(1, w.MoveCost(1, row), false);
    if (bridgeFrom > 0) {
      w.MoveTo(bridgeFrom, row);
      for (int k = bridgeFrom; k < col; ++k) put(k, row, inPen ? nullptr : &target);
    }
    w.MoveTo(col, row);
    const bool nextIsNeighbour = n + 1 < order.size() && order[n + 1] == i + 1 && col < kScreenCols;
    put(col, row, nextIsNeighbour ? &next.cells[i + 1] : nullptr);
    // The same character in the same colours further along: repeated, when shorter.
    const ShownCell& cell = next.cells[i];
    if (!next.repeat && !(next.repeatAscii && cell.glyph < 0x80)) continue;
    int last = col;
    for (int k = col + 1; k <= kScreenCols; ++k) {
      const ShownCell& more = cellAt(k, row);
      if (more.glyph != cell.glyph || !w.Fits(more)) break;
      if (changed[CellIndex(k, row)] && !done[CellIndex(k, row)]) last = k;
    }
    const int times = last - col;
    if (times > 0 && Csi(times, 'b').size() < static_cast<size_t>(times) * Utf8Length(cell.glyph)) {
      w.Repeat(times);
      for (int k = col + 1; k <= last; ++k) done[CellIndex(k, row)] = true;
    }
  }
  end = w.State();
  return out;
}

// The changed cells one look after the other: a space goes with the run it
// stands in (the cell before it in its row, in the same background); the
// looks follow each other so that the next shares what it can of the colours
// set (a foreground or a background), ties going to the earlier cell.
std::vector<uint16_t> ByLook(const TerminalFrame& f, const std::vector<uint16_t>& cells,
                             const WriterState& start) {
  struct Look {
    uint32_t fg = 0, bg = 0;
    bool blink = false, blank = true;  // blank: spaces only, any foreground
    bool operator==(const Look&) const = default;
  };
  std::vector<Look> looks(kScreenCells);
  for (size_t i = 0; i < kScreenCells; ++i) {
    const ShownCell& c = f.cells[i];
    if (c.glyph != U' ')
      looks[i] = Look{c.fg, c.bg, c.blink, false};
    else if (i % kScreenCols != 0 && f.cells[i - 1].bg == c.bg)
      looks[i] = looks[i - 1];
    else
      looks[i] = Look{0, c.bg, false, true};
  }
  struct Group {
    Look look;
    std::vector<uint16_t> cells;
  };
  std::vector<Group> groups;
  for (uint16_t i : cells) {
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const Group& x) { return x.look == looks[i]; });
    if (g == groups.end()) {
      groups.push_back(Group{looks[i], {}});
      g = groups.end() - 1;
    }
    g->cells.push_back(i);
  }
  std::vector<uint16_t> order;
  order.reserve(cells.size());
  WriterState pen = start;
  std::vector<bool> taken(groups.size(), false);
  for (size_t n = 0; n < groups.size(); ++n) {
    size_t best = groups.size();
    int bestCost = 0;
    for (size_t k = 0; k < groups.size(); ++k) {
      if (taken[k]) continue;
      const Look& l = groups[k].look;
      int cost = (!pen.bgKnown || pen.bg != l.bg) ? 2 : 0;
      if (!l.blank) {
        cost += (!pen.fgKnown || pen.fg != l.fg) ? 2 : 0;
        cost += (!pen.blinkKnown || pen.blink != l.blink) ? 1 : 0;
      }
      if (best == groups.size() || cost < bestCost) {
        best = k;
        bestCost = cost;
      }
    }
    taken[best] = true;
    const Look& l = groups[best].look;
    pen.bgKnown = true;
    pen.bg = l.bg;
    if (!l.blank) {
      pen.fgKnown = pen.blinkKnown = true;
      pen.fg = l.fg;
      pen.blink = l.blink;
    }
    order.insert(order.end(), groups[best].cells.begin(), groups[best].cells.end());
  }
  return order;
}

}  // namespace

TerminalFrame RenderPaletteFrame(const VideoState& video) {
  TerminalFrame f = RenderFrame(video, false);
  f.palette = true;
  for (int k = 0; k < 16; ++k)
    f.colours[static_cast<size_t>(k)] = Rgb(video.dac[static_cast<size_t>(DacEntryOfColour(k))]);
  f.bands = video.bandsOn;
  if (video.bandsOn) {
    for (int b = 0; b < kColourBands; ++b)
      f.colours[static_cast<size_t>(16 + b)] = Rgb(video.bands[static_cast<size_t>(b)]);
    for (size_t i = 0; i < kScreenCells; ++i) {
      const uint32_t band = 16 + static_cast<uint32_t>(i / kScreenCols / 2);
      ShownCell& c = f.cells[i];
      if (c.fg == 4) c.fg = band;
      if (c.bg == 4) c.bg = band;
    }
  }
  return f;
}

std::string PresentFrame(const TerminalFrame& shown, const TerminalFrame& next,
                         WriterState* after) {
  std::string out;
  const bool known =
      shown.known && shown.trueColour == next.trueColour && shown.palette == next.palette;
  if (!known) out += "\x1b[0m\x1b[2J";
  if (next.palette) {  // the colours that changed, in one string
    std::string set;
    char hex[16];
    for (int k = 0; k < (next.bands ? kPaletteSlots : 16); ++k) {
      const uint32_t rgb = next.colours[static_cast<size_t>(k)];
      const bool wasSet = known && (k < 16 || shown.bands);
      if (wasSet && shown.colours[static_cast<size_t>(k)] == rgb) continue;
      std::snprintf(hex, sizeof hex, "%02x/%02x/%02x", rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
      set += ';' + std::to_string(k < 16 ? AnsiIndexOf(k) : k) + ";rgb:" + hex;
    }
    if (!set.empty()) out += "\x1b]4" + set + "\a";
  }
  const WriterState start = known ? shown.end : WriterState{};

  std::vector<bool> changed(kScreenCells);
  std::vector<uint16_t> inOrder;
  for (size_t i = 0; i < kScreenCells; ++i) {
    changed[i] = !known || !LooksAlike(shown.cells[i], next.cells[i]);
    if (changed[i]) inOrder.push_back(static_cast<uint16_t>(i));
  }
  // Two ways to write the cells: in screen order, or one look after the
  // other (fewer colour changes, more moves). The shorter is sent.
  WriterState end;
  std::string cells = WriteCells(next, changed, inOrder, start, end);
  if (inOrder.size() > 1) {
    WriterState grouped;
    std::string other = WriteCells(next, changed, ByLook(next, inOrder, start), start, grouped);
    if (other.size() < cells.size()) {
      cells = std::move(other);
      end = grouped;
    }
  }
  out += cells;

  FrameWriter w(out, next.trueColour, end);
  bool visible = next.cursor != CursorLook::Hidden;
  bool wasVisible = known && shown.cursor != CursorLook::Hidden;
  if (visible) {
    if (!known || shown.cursor != next.cursor)
      out += next.cursor == CursorLook::Block ? "\x1b[2 q" : "\x1b[4 q";
    bool moved = !known || shown.cursorCol != next.cursorCol || shown.cursorRow != next.cursorRow;
    if (!inOrder.empty() || moved || !wasVisible) w.MoveTo(next.cursorCol, next.cursorRow);
    if (!wasVisible) out += "\x1b[?25h";
  } else if (!known || wasVisible) {
    out += "\x1b[?25l";
  }
  if (after != nullptr) *after = w.State();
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

std::string LeaveFullScreenBytes(bool palette) {
  // CAN first ends a sequence that a signal may have cut short. The modes are
  // switched off before the saved ones are restored: a terminal that cannot
  // restore saved modes is then left with them off, as nearly every shell expects.
  std::string out = "\x18\x1b[0m";
  if (palette) out += "\x1b]104\a";
  out += MouseReportingBytes(false);
  out += "\x1b[?2004l\x1b[?";
  out += kSavedModes;
  out += "r\x1b[0 q\x1b[?25h\x1b[?1049l";
  return out;
}

}  // namespace cv
