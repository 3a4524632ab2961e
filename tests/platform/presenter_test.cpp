// The terminal presenter: golden bytes, and a small model of a terminal that
// carries out the bytes, to check that they really give the frame asked for.
#include "platform/presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

// Bytes made readable for a golden file: ESC as "\e", other control bytes
// as \xNN, and a line break before every cursor move to a row and after CR LF.
std::string Readable(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<uint8_t>(bytes[i]);
    if (b == 0x1b) {
      // Looks ahead without moving i: only the ESC itself is replaced below, and the rest of the
      // sequence goes through the loop as ordinary bytes.
      size_t j = i + 1;
      if (j < bytes.size() && bytes[j] == '[') {
        size_t k = j + 1;
        while (k < bytes.size() && ((bytes[k] >= '0' && bytes[k] <= '9') || bytes[k] == ';')) ++k;
        // Only an absolute move, digits and semicolons ending in H, starts a new line: ESC [5;10H
        // does, ESC [10C does not. The check on out avoids an empty first line.
        if (k < bytes.size() && bytes[k] == 'H' && !out.empty()) out += '\n';
      }
      out += "\\e";
    } else if (b < 0x20 || b == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
      // The CR and LF are already written as \x0D\x0A; the real line break comes on top of them. A
      // line feed without a CR stays within the line.
      if (b == '\n' && i > 0 && bytes[i - 1] == '\r') out += '\n';
    } else {
      // Bytes from 0x80 up are copied unchanged, so UTF-8 characters stay whole and the golden
      // file shows the glyphs themselves.
      out += static_cast<char>(b);
    }
  }
  return out + "\n";
}

// Writes text from a 1-based column and row, with one attribute. Each char is a code page 437 byte
// and not UTF-8, so '\xc4' is one line-drawing cell. Nothing wraps or clips, so the text must fit
// in its row.
void Put(VideoState& v, int col, int row, std::string_view text, uint8_t attr) {
  for (char ch : text) {
    v.cells[CellIndex(col, row)] = Cell{static_cast<uint8_t>(ch), attr};
    ++col;
  }
}

// A hidden cursor in both frames keeps cursor moves and shapes out of the output, so the tests can
// compare the bytes of the cells alone.
VideoState Blank() {
  VideoState v;
  v.cursorShape = kCursorHidden;
  return v;
}

// --- a model terminal: what the bytes do to a screen ---
struct ModelTerminal {
  std::array<ShownCell, kScreenCells> cells{};
  int col = 1, row = 1;
  // Set after a character in column 80: the cursor stays there and only the next character would
  // wrap. Terminals differ on relative moves in this state, so those count as faults; CR and the
  // moves H and G end it.
  bool pendingWrap = false;
  // Its glyph is not used: Put() copies the pen and fills in the character.
  ShownCell pen;  // the colours set
  bool cursorVisible = true;
  int cursorStyle = 0;  // the number of CSI n SP q
  bool trueColour = false;
  char32_t last = 0;  // the last character printed, for CSI b
  bool repeatsAsciiOnly = false;  // as tmux 3.3: CSI b after any other character does nothing
  // Faults are collected here and never cleared. Differences() starts with them, so the comparison
  // after the faulty frame fails.
  std::string faults;

  void Fault(const std::string& what) { faults += what + "; "; }

  void Put(char32_t ch) {
    // Wrapping is carried out so that the rest of the bytes still land somewhere sensible, but it
    // is a fault: the presenter has to move to the next row itself.
    if (pendingWrap) {
      Fault("wrote past column 80");
      pendingWrap = false;
      col = 1;
      ++row;
    }
    // A line feed can take the row past the bottom, so this check must come before CellIndex() is
    // used on the array.
    if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) {
      Fault("wrote outside the screen");
      return;
    }
    ShownCell c = pen;
    c.glyph = ch;
    last = ch;
    cells[CellIndex(col, row)] = c;
    if (col == kScreenCols)
      pendingWrap = true;
    else
      ++col;
  }

  // Applies the parameters from left to right to the pen, which keeps its state between calls:
  // "0;93;44" resets, then sets colour 14 on colour 1, and a later "91" changes only the
  // foreground.
  void Sgr(const std::vector<int>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
      int n = p[i];
      // ANSI counts red as 1 and blue as 4, PC attributes the other way round, so the table swaps
      // the lowest and highest of the three bits. SGR 31 gives colour 4 and SGR 93 gives 6 + 8 =
      // 14.
      constexpr int kColourOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
      if (n == 0) {
        pen = ShownCell{};
        pen.fg = pen.bg = 0xDEAD;  // the terminal's own colours: never what a frame asks
      } else if (n == 5) {
        pen.blink = true;
      } else if (n == 25) {
        pen.blink = false;
      } else if (n >= 30 && n <= 37) {
        pen.fg = static_cast<uint32_t>(kColourOfAnsi[n - 30]);
      } else if (n >= 90 && n <= 97) {
        pen.fg = static_cast<uint32_t>(kColourOfAnsi[n - 90] + 8);
      } else if (n >= 40 && n <= 47) {
        pen.bg = static_cast<uint32_t>(kColourOfAnsi[n - 40]);
      } else if (n >= 100 && n <= 107) {
        pen.bg = static_cast<uint32_t>(kColourOfAnsi[n - 100] + 8);
      } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
        // The three parts become one number, as in a 24-bit frame: 255;85;85 is 0xFF5555.
        uint32_t rgb = static_cast<uint32_t>(p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]);
        (n == 38 ? pen.fg : pen.bg) = rgb;
        // Steps over the 2 and the three parts, which would otherwise be read as SGR codes of
        // their own.
        i += 4;
      } else {
        // The indexed form 38;5;n also ends here, so this model cannot run the output of a palette
        // frame with colour bars.
        Fault("unknown SGR " + std::to_string(n));
      }
    }
  }

  // Carries out the bytes on the current state. Cursor, pen and cells are kept between calls, so
  // the output of one frame can go on from that of the last.
  void Run(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      auto b = static_cast<uint8_t>(bytes[i]);
      if (b != 0x1b) {
        // The lead byte alone gives the length. For E2 94 80 it is 3, and the masks below give
        // 0x2000 + 0x500 + 0 = U+2500.
        size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = 0;
        std::string_view u(bytes.data() + i, len);
        if (len == 1)
          c = u[0];
        else if (len == 2)
          c = (u[0] & 0x1F) << 6 | (u[1] & 0x3F);
        else if (len == 3)
          c = (u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F);
        else
          c = (u[0] & 0x07) << 18 | (u[1] & 0x3F) << 12 | (u[2] & 0x3F) << 6 | (u[3] & 0x3F);
        // CR also ends the wait to wrap, which makes CR LF a clean way on from a row that was
        // written up to column 80.
        if (c == '\r') {
          col = 1;
          pendingWrap = false;
        } else if (c == '\n') {
          // A real terminal would scroll here and shift the whole picture, so every later cell
          // would be a row off.
          if (row == kScreenRows) Fault("line feed on the bottom row");
          ++row;  // raw mode: straight down
        } else if (c == '\b') {
          if (pendingWrap) Fault("backspace while waiting to wrap");
          col = std::max(col - 1, 1);
        } else if (c < 0x20) {
          Fault("control byte in the output");
        } else {
          Put(c);
        }
        i += len;
        continue;
      }
      // Only CSI sequences are modelled. Anything else after ESC, such as the ESC ] that sets the
      // palette, is a fault and drops the rest of the bytes.
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
        Fault("ESC without [");
        return;
      }
      size_t j = i + 2;
      bool priv = j < bytes.size() && bytes[j] == '?';
      if (priv) ++j;
      std::vector<int> p;
      std::string num;
      // Remembers the space before the final byte, which tells the cursor style sequence CSI n SP
      // q apart.
      bool space = false;
      while (j < bytes.size() &&
             ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';' || bytes[j] == ' ')) {
        if (bytes[j] == ';') {
          // An omitted parameter is kept as 0, so those after it stay in their places.
          p.push_back(num.empty() ? 0 : std::stoi(num));
          num.clear();
        } else if (bytes[j] == ' ') {
          space = true;
        } else {
          num += bytes[j];
        }
        ++j;
      }
      // The last parameter has no semicolon to close it. With no parameters at all p stays empty:
      // "5;10H" gives {5, 10} and a bare "H" gives {}.
      if (!num.empty() || !p.empty()) p.push_back(num.empty() ? 0 : std::stoi(num));
      // If the bytes end inside the sequence, this reads the NUL that std::string keeps at its
      // end, and the sequence falls through to the last fault below.
      char fin = bytes[j];
      i = j + 1;
      // Zero and missing both mean the default, as in the terminal standard: CSI H goes to row 1,
      // column 1, and CSI 3 H to row 3, column 1.
      auto arg = [&](size_t k, int def) { return k < p.size() && p[k] != 0 ? p[k] : def; };
      if (priv && (fin == 'h' || fin == 'l') && arg(0, 0) == 25) {
        cursorVisible = fin == 'h';
      } else if (space && fin == 'q') {
        cursorStyle = arg(0, 0);
      } else if (fin == 'H') {
        row = arg(0, 1);
        col = arg(1, 1);
        pendingWrap = false;
      } else if (fin == 'C' || fin == 'D' || fin == 'A' || fin == 'B') {
        // The four relative moves stop at the screen's edge and do not wrap or scroll.
        if (pendingWrap) Fault(std::string("moved (") + fin + ") while waiting to wrap");
        if (fin == 'C') col = std::min(col + arg(0, 1), kScreenCols);
        if (fin == 'D') col = std::max(col - arg(0, 1), 1);
        if (fin == 'A') row = std::max(row - arg(0, 1), 1);
        if (fin == 'B') row = std::min(row + arg(0, 1), kScreenRows);
      } else if (fin == 'G') {
        col = arg(0, 1);
        pendingWrap = false;
      } else if (fin == 'b') {
        if (last == 0) Fault("repeat without a character");
        if (repeatsAsciiOnly && last >= 0x80) Fault("repeat of a character beyond ASCII");
        // Going through Put() gives the copies the current pen and the same checks at column 80.
        // The character itself is already on the screen, so one character and CSI 29 b make 30
        // cells.
        for (int k = arg(0, 1); k > 0; --k) Put(last);
      } else if (fin == 'm') {
        // SGR without parameters is a reset, but an empty list would do nothing in Sgr().
        Sgr(p.empty() ? std::vector<int>{0} : p);
      } else if (fin == 'J' && arg(0, 0) == 2) {
        // Clearing fills with the pen's background. After a reset that is 0xDEAD, so a cell that
        // the first frame fails to write shows up as a difference. The cursor does not move.
        for (ShownCell& c : cells) {
          c = ShownCell{};
          c.bg = pen.bg;
          c.glyph = U' ';
        }
      } else {
        Fault(std::string("unknown sequence ending in ") + fin);
      }
    }
  }

  // Where the frame differs from the model.
  std::string Differences(const TerminalFrame& f) const {
    // An empty result means that the model shows the frame and met no fault on the way.
    std::string out = faults;
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c)
        if (!LooksAlike(cells[CellIndex(c, r)], f.cells[CellIndex(c, r)])) {
          out += "cell " + std::to_string(c) + "," + std::to_string(r) + " differs; ";
          // A frame that is wrong everywhere would list thousands of cells; the cursor is then not
          // compared either.
          if (out.size() > 400) return out;
        }
    bool visible = f.cursor != CursorLook::Hidden;
    if (cursorVisible != visible) out += "cursor visibility differs; ";
    // A hidden cursor may be left anywhere and in any shape, so only a visible one is compared.
    // Styles 2 and 4 are the steady block and the steady underline.
    if (visible) {
      int style = f.cursor == CursorLook::Block ? 2 : 4;
      if (cursorStyle != style) out += "cursor shape differs; ";
      if (col != f.cursorCol || row != f.cursorRow || pendingWrap)
        out += "cursor position differs; ";
    }
    return out;
  }
};

TEST(Presenter, OneChangedCellSendsOnlyThatCell) {
  VideoState v = Blank();
  TerminalFrame shown = RenderFrame(v, false);
  // Attribute 0x1E is colour 14 on colour 1. Colour 14 is bright ANSI 3, so 93, and colour 1 is
  // ANSI 4, so 44.
  Put(v, 10, 5, "X", 0x1E);
  EXPECT_EQ(PresentFrame(shown, RenderFrame(v, false)), "\x1b[5;10H\x1b[0;93;44mX");
  EXPECT_EQ(PresentFrame(shown, shown), "");
}

TEST(Presenter, RunsShareOneColourSequence) {
  VideoState v = Blank();
  TerminalFrame shown = RenderFrame(v, false);
  // All the text shares background 1, so after the first sequence only what changes is sent: 91
  // for colour 12, then 5 for the blink bit in 0x9C. After "cd" the cursor is in column 10, and
  // CSI 10 C takes it to column 20.
  Put(v, 1, 3, "HELLO", 0x1F);
  Put(v, 6, 3, "ab", 0x1C);
  Put(v, 8, 3, "cd", 0x9C);  // blinking
  Put(v, 20, 3, "e", 0x9C);
  EXPECT_EQ(PresentFrame(shown, RenderFrame(v, false)),
            "\x1b[3H\x1b[0;97;44mHELLO\x1b[91mab\x1b[5mcd\x1b[10Ce");
}

TEST(Presenter, ShortGapsInTheSameColoursAreRewritten) {
  VideoState v = Blank();
  Put(v, 1, 2, "abcdefghij", 0x07);
  TerminalFrame shown = RenderFrame(v, false);
  // Only columns 1, 4 and 9 change. The gap "efgh" costs four bytes, no more than CSI 4 C, so it
  // is written again. Nothing follows I, so the unchanged j is not sent.
  Put(v, 1, 2, "A", 0x07);
  Put(v, 4, 2, "D", 0x07);
  Put(v, 9, 2, "I", 0x07);
  EXPECT_EQ(PresentFrame(shown, RenderFrame(v, false)), "\x1b[2H\x1b[0;37;40mAbcDefghI");
}

// Spaces need only their background; moves take their shortest form; a run
// of one character is repeated where the terminal can.
TEST(Presenter, FewestBytesPerChange) {
  // One change to a blank screen and the exact bytes it must cost.
  struct Case {
    const char* what;
    std::function<void(VideoState&)> change;
    bool repeat;
    std::string bytes;
  };
  // The wanted forms come from counting bytes. From column 11 of row 3 to column 12 of row 10, CSI
  // 7 B and CSI C take 7 bytes and CSI 10;12 H takes 8. For 30 line characters, CSI 29 b takes 5
  // bytes instead of 87, while two more dashes cost less than CSI 2 b.
  const Case cases[] = {
      {"spaces keep the foreground",
       [](VideoState& v) { Put(v, 1, 2, "ab   cd", 0x1E); Put(v, 4, 2, " ", 0x17); }, false,
       "\x1b[2H\x1b[0;93;44mab   cd"},
      {"a space before text sets its colours at once",
       [](VideoState& v) { Put(v, 1, 2, " x", 0x1E); }, false, "\x1b[2H\x1b[0;93;44m x"},
      {"a foreground change alone on a space sends nothing",
       [](VideoState& v) { Put(v, 1, 1, " ", 0x0E); }, false, ""},
      {"CR LF to the next row",
       [](VideoState& v) { Put(v, 79, 3, "ab", 0x07); Put(v, 1, 4, "c", 0x07); }, false,
       "\x1b[3;79H\x1b[0;37;40mab\r\nc"},
      {"line feed and a backspace to the cell below",
       [](VideoState& v) { Put(v, 10, 3, "a", 0x07); Put(v, 10, 4, "b", 0x07); }, false,
       "\x1b[3;10H\x1b[0;37;40ma\n\bb"},
      {"down and right rather than a longer absolute move",
       [](VideoState& v) { Put(v, 10, 3, "a", 0x07); Put(v, 12, 10, "b", 0x07); }, false,
       "\x1b[3;10H\x1b[0;37;40ma\x1b[7B\x1b[Cb"},
      {"a column by number where shorter",
       [](VideoState& v) { Put(v, 70, 3, "a", 0x07); Put(v, 9, 4, "b", 0x07); }, false,
       "\x1b[3;70H\x1b[0;37;40ma\n\x1b[9Gb"},
      {"a short gap at the row's start written over",
       [](VideoState& v) { Put(v, 70, 3, "a", 0x07); Put(v, 3, 4, "b", 0x07); }, false,
       "\x1b[3;70H\x1b[0;37;40ma\n\r  b"},

      {"a run repeated",
       [](VideoState& v) { Put(v, 5, 2, std::string(30, '\xc4'), 0x07); }, true,
       "\x1b[2;5H\x1b[0;37;40m\xe2\x94\x80\x1b[29b"},
      {"a short run written out",
       [](VideoState& v) { Put(v, 5, 2, "---", 0x07); }, true, "\x1b[2;5H\x1b[0;37;40m---"},
  };
  for (const Case& c : cases) {
    VideoState v = Blank();
    TerminalFrame shown = RenderFrame(v, false);
    c.change(v);
    TerminalFrame next = RenderFrame(v, false);
    // What the terminal can repeat is part of the frame, so it must be set before PresentFrame()
    // sees it.
    next.repeat = c.repeat;
    EXPECT_EQ(PresentFrame(shown, next), c.bytes) << c.what;
  }
  // A terminal that repeats only ASCII characters gets runs of them; a run
  // of lines is written out.
  VideoState a = Blank();
  TerminalFrame before = RenderFrame(a, false);
  // Two runs of equal length, one of an ASCII character and one of code 196, which is three bytes
  // in UTF-8, so only the kind of character can make the difference.
  Put(a, 5, 2, std::string(10, '='), 0x07);
  Put(a, 5, 3, std::string(10, '\xc4'), 0x07);
  TerminalFrame asciiOnly = RenderFrame(a, false);
  asciiOnly.repeatAscii = true;
  std::string lines;
  for (int k = 0; k < 10; ++k) lines += "\xe2\x94\x80";
  const std::string bytes = PresentFrame(before, asciiOnly);
  // Only the treatment of the two runs matters here, so the moves and colours around them are not
  // pinned down.
  EXPECT_NE(bytes.find("=\x1b[9b"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(lines), std::string::npos) << bytes;
  // An unchanged gap that the colours of the cell after it can write.
  VideoState v = Blank();
  // Column 2 already holds a space on colour 1 and does not change. The colours of "b" have the
  // same background, so they are set before the space, and writing it costs one byte where CSI C
  // costs three.
  Put(v, 2, 2, " ", 0x10);
  TerminalFrame shown = RenderFrame(v, false);
  Put(v, 1, 2, "a", 0x07);
  Put(v, 3, 2, "b", 0x1E);
  EXPECT_EQ(PresentFrame(shown, RenderFrame(v, false)), "\x1b[2H\x1b[0;37;40ma\x1b[93;44m b");
}

// The next frame goes on from where the last one left the cursor and the colours.
TEST(Presenter, NextFrameGoesOnFromTheLast) {
  VideoState v = Blank();
  TerminalFrame shown = RenderFrame(v, false);
  Put(v, 1, 2, "ab", 0x1E);
  TerminalFrame next = RenderFrame(v, false);
  // The third argument receives the state the output ends in. With it stored in next.end, the
  // frame after this one can start without a move or a colour sequence: the cursor is already in
  // column 3 with 0x1E set.
  EXPECT_EQ(PresentFrame(shown, next, &next.end), "\x1b[2H\x1b[0;93;44mab");
  Put(v, 3, 2, "c", 0x1E);
  EXPECT_EQ(PresentFrame(next, RenderFrame(v, false)), "c");
}

TEST(Presenter, TrueColourComesFromTheDac) {
  VideoState v = Blank();
  TerminalFrame shown = RenderFrame(v, true);
  // DAC parts run from 0 to 63 and are widened to 0 to 255, so 63 is sent as 255.
  Put(v, 1, 1, "Y", 0x1E);
  TerminalFrame next = RenderFrame(v, true);
  EXPECT_EQ(PresentFrame(shown, next), "\x1b[H\x1b[0;38;2;255;255;85;48;2;0;0;170mY");
  // A changed DAC entry repaints exactly the cells drawn with it.
  Put(v, 2, 1, "Z", 0x0E);
  TerminalFrame before = RenderFrame(v, true);
  // The DAC is reached through DacEntryOfColour() and not by the colour number itself. Y has
  // colour 1 as its background and is sent again; Z is colour 14 on 0 and must not be.
  v.dac[static_cast<size_t>(DacEntryOfColour(1))] = Rgb6{63, 0, 0};
  EXPECT_EQ(PresentFrame(before, RenderFrame(v, true)),
            "\x1b[H\x1b[0;38;2;255;255;85;48;2;255;0;0mY");
}

TEST(Presenter, ColourBarsGiveEntryFourABandOfTwoRows) {
  VideoState v = Blank();
  // Four rows of the same attribute, so any difference in colour can come only from the bands:
  // rows 1 and 2 take bands[0], rows 3 and 4 take bands[1].
  for (int row = 1; row <= 4; ++row) Put(v, 1, row, "#", 0x04);
  v.bandsOn = true;
  v.bands[0] = Rgb6{63, 0, 0};
  v.bands[1] = Rgb6{0, 63, 0};
  TerminalFrame f = RenderFrame(v, true);
  EXPECT_EQ(f.cells[CellIndex(1, 1)].fg, 0xFF0000u);
  EXPECT_EQ(f.cells[CellIndex(1, 2)].fg, 0xFF0000u);
  EXPECT_EQ(f.cells[CellIndex(1, 3)].fg, 0x00FF00u);
  EXPECT_EQ(f.cells[CellIndex(1, 4)].fg, 0x00FF00u);
  // The standard colours ignore the palette.
  EXPECT_EQ(RenderFrame(v, false).cells[CellIndex(1, 3)].fg, 4u);
}

// The palette path: the cells in the 16 colours, the colours as the
// terminal's palette; a changed DAC entry is one palette entry and no cell;
// the bars give each band of colour 4 its own palette entry.
TEST(Presenter, PalettePath) {
  VideoState v = Blank();
  Put(v, 1, 1, "#", 0x04);
  Put(v, 1, 3, "#", 0x1E);
  TerminalFrame first = RenderPaletteFrame(v);
  // A default frame stands for a terminal whose contents are unknown, so the output clears the
  // screen and sets the whole palette first.
  std::string bytes = PresentFrame(TerminalFrame{}, first);
  // rfind() at position 0 asks whether the output starts with this text. The entries go by PC
  // colour but carry terminal numbers, so colour 1 is sent as entry 4.
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J\x1b]4;0;rgb:00/00/00;4;rgb:00/00/aa;2;rgb:00/aa/00;", 0), 0u)
      << bytes;
  EXPECT_NE(bytes.find(";15;rgb:ff/ff/ff\a"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[0;31;40m#"), std::string::npos) << "text colour 4 is the terminal's 1";

  // Row 3 has a cell on colour 1, yet only palette entry 4 may be sent: the cell still names the
  // same entry.
  v.dac[static_cast<size_t>(DacEntryOfColour(1))] = Rgb6{63, 0, 0};
  TerminalFrame faded = RenderPaletteFrame(v);
  EXPECT_EQ(PresentFrame(first, faded), "\x1b]4;4;rgb:ff/00/00\a");

  v.bandsOn = true;
  v.bands[0] = Rgb6{63, 0, 0};
  v.bands[1] = Rgb6{0, 63, 0};
  TerminalFrame bars = RenderPaletteFrame(v);
  bytes = PresentFrame(faded, bars);
  // The bands use entries from 16 up, beyond the 16 normal colours. The third one has not been set
  // and is sent as black.
  EXPECT_EQ(bytes.rfind("\x1b]4;16;rgb:ff/00/00;17;rgb:00/ff/00;18;rgb:00/00/00;", 0), 0u) << bytes;
  EXPECT_NE(bytes.find("38;5;16;40m#"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("38;5;17"), std::string::npos) << "row 3 has no colour 4";
  v.bandsOn = false;
  // With the bars off, the cell in row 1 goes back from entry 16 to the terminal's 1, at the cost
  // of that cell only.
  bytes = PresentFrame(bars, RenderPaletteFrame(v));
  EXPECT_EQ(bytes.find("\x1b]"), std::string::npos) << "the bands' entries are left as they are";
  EXPECT_NE(bytes.find("31;40m#"), std::string::npos) << bytes;
}

// Through the palette every cell shows the colours it shows in 24-bit
// colour: any attribute, any colour table, blinking or bright backgrounds,
// with and without the colour bars.
TEST(Presenter, ThePaletteFrameShowsWhatTheTrueColourFrameShows) {
  // A fixed seed gives the same frames in each run, so a failure can be repeated.
  std::mt19937 random(7);
  auto six = [&] { return static_cast<uint8_t>(random() % 64); };
  for (int round = 0; round < 4; ++round) {
    VideoState v = Blank();
    for (Cell& cell : v.cells) cell = Cell{static_cast<uint8_t>(random()), static_cast<uint8_t>(random())};
    for (Rgb6& entry : v.dac) entry = Rgb6{six(), six(), six()};
    // The two conditions differ in period, so the four rounds cover each pairing: blinking without
    // and with bars in rounds 0 and 2, bright backgrounds in 1 and 3.
    v.blink = round % 2 == 0;
    v.bandsOn = round >= 2;
    for (Rgb6& band : v.bands) band = Rgb6{six(), six(), six()};
    const TerminalFrame rgb = RenderFrame(v, true), palette = RenderPaletteFrame(v);
    for (size_t i = 0; i < kScreenCells; ++i) {
      const ShownCell& want = rgb.cells[i];
      const ShownCell& got = palette.cells[i];
      ASSERT_EQ(got.glyph, want.glyph);
      ASSERT_EQ(got.blink, want.blink);
      // The two frames hold different things in fg and bg: 24-bit colours in one, palette indices
      // in the other. Looking the index up in the palette frame's own colours makes them
      // comparable.
      ASSERT_EQ(palette.colours[got.fg], want.fg) << "cell " << i << " round " << round;
      ASSERT_EQ(palette.colours[got.bg], want.bg) << "cell " << i << " round " << round;
    }
  }
}

TEST(Presenter, BitSevenBlinksOrBrightensTheBackground) {
  VideoState v = Blank();
  // 0xC7 is bit 7, background 4 and foreground 7. With blinking on, bit 7 is the blink; with it
  // off, it adds 8 to the background, giving 12.
  Put(v, 1, 1, "B", 0xC7);
  TerminalFrame blinking = RenderFrame(v, false);
  EXPECT_TRUE(blinking.cells[0].blink);
  EXPECT_EQ(blinking.cells[0].bg, 4u);
  v.blink = false;
  TerminalFrame bright = RenderFrame(v, false);
  EXPECT_FALSE(bright.cells[0].blink);
  EXPECT_EQ(bright.cells[0].bg, 12u);
  // Background 12 is bright ANSI 1, so 101. The blink needs no 25 here because the leading 0
  // already ends it.
  EXPECT_EQ(PresentFrame(blinking, bright), "\x1b[H\x1b[0;37;101mB");
  v.blink = true;
  EXPECT_EQ(PresentFrame(bright, RenderFrame(v, false)), "\x1b[H\x1b[0;37;41;5mB");
  EXPECT_EQ(RenderFrame(v, true).cells[0].bg, 0xAA0000u);
  v.blink = false;
  EXPECT_EQ(RenderFrame(v, true).cells[0].bg, 0xFF5555u);
}

TEST(Presenter, CursorShapesAndPosition) {
  VideoState v = Blank();
  TerminalFrame hidden = RenderFrame(v, false);
  v.cursorShape = kCursorBlock;
  v.cursorCol = 5;
  v.cursorRow = 7;
  TerminalFrame block = RenderFrame(v, false);
  // Shape and position come before the cursor is shown, so it does not appear at its old place
  // first.
  EXPECT_EQ(PresentFrame(hidden, block), "\x1b[2 q\x1b[7;5H\x1b[?25h");
  v.cursorShape = kCursorUnderline;
  TerminalFrame under = RenderFrame(v, false);
  // The position has not changed, so the shape goes alone; below, a move goes without the shape.
  EXPECT_EQ(PresentFrame(block, under), "\x1b[4 q");
  v.cursorCol = 6;
  EXPECT_EQ(PresentFrame(under, RenderFrame(v, false)), "\x1b[7;6H");
  EXPECT_EQ(PresentFrame(under, hidden), "\x1b[?25l");
  EXPECT_EQ(CursorLookOf(0x2000), CursorLook::Hidden);
  EXPECT_EQ(CursorLookOf(0x000A), CursorLook::Block);
  EXPECT_EQ(CursorLookOf(0x0607), CursorLook::Underline);
}

// The first frame on a terminal: a cleared screen and every cell, in golden bytes.
// It holds all 256 codes, so the golden files show the CP437 table as drawn.
TEST(Presenter, FirstFrameGolden) {
  VideoState v = Blank();
  // The codes fill four rows of 64: code 200 lands in column 9 of row 4.
  for (int code = 0; code < 256; ++code)
    v.cells[CellIndex(1 + code % 64, 1 + code / 64)] = Cell{static_cast<uint8_t>(code), 0x1F};
  Put(v, 1, 6, "CardVault", 0x0E);
  Put(v, 11, 6, "blinks", 0x8C);
  TerminalFrame unknown;
  EXPECT_GOLDEN(Readable(PresentFrame(unknown, RenderFrame(v, false))),
                "presenter/first_frame.txt");
  // The second golden file changes the glyph table and the colour mode together, so it covers the
  // 24-bit sequences of a first frame too.
  v.customGlyphs = true;
  EXPECT_GOLDEN(Readable(PresentFrame(unknown, RenderFrame(v, true))),
                "presenter/first_frame_custom_glyphs.txt");
}

TEST(Presenter, CharactersFollowTheCodePage) {
  VideoState v = Blank();
  // The loop further down only shows that a frame follows the two conversion tables. These fixed
  // pairs check actual characters, including that codes 0 and 255 are both drawn as spaces.
  const std::pair<uint8_t, char32_t> known[] = {
      {0, U' '},        {1, U'\u263A'},   {24, U'\u2191'},  {30, U'\u25B2'}, {127, U'\u2302'},
      {130, U'\u00E9'}, {227, U'\u03C0'}, {219, U'\u2588'}, {255, U' '}};
  for (auto [code, glyph] : known) {
    v.cells[0].ch = code;
    EXPECT_EQ(RenderFrame(v, false).cells[0].glyph, glyph) << int(code);
  }
  for (int code = 0; code < 256; ++code) {
    v.cells[0].ch = static_cast<uint8_t>(code);
    v.customGlyphs = false;
    EXPECT_EQ(RenderFrame(v, false).cells[0].glyph, Cp437ToUnicode(static_cast<uint8_t>(code)));
    v.customGlyphs = true;
    EXPECT_EQ(RenderFrame(v, false).cells[0].glyph, CustomGlyphUnicode(static_cast<uint8_t>(code)));
  }
  // This relies on customGlyphs still being true from the last pass of the loop above.
  v.cells[0].ch = 192;
  EXPECT_EQ(RenderFrame(v, false).cells[0].glyph, U'\u2570');  // the curved button corner
}

// A line of the grid as the deck manager draws it: several colours on a bar.
void GridLine(VideoState& v, int row, int variant) {
  // The pieces below fill columns 1 to 80 without a gap, so a second call on the same row replaces
  // all of the first. Changing the width of one means moving those after it.
  Put(v, 1, row, "\xb3", 0x78);
  Put(v, 2, row, " ", 0x70);
  // The padding makes the name at least 28 characters for any variant, so the cut below fills
  // columns 3 to 30 and leaves nothing of a longer name behind.
  std::string name = "Serra Angel " + std::to_string(variant) + "                 ";
  // The variant also picks the text colour, from 1 to 7: variant 99 gives 99 % 7 + 1 = 2, so
  // attribute 0x72.
  Put(v, 3, row, name.substr(0, 28), static_cast<uint8_t>(0x70 | (variant % 7 + 1)));
  Put(v, 31, row, "sideboard  ", 0x71);
  Put(v, 42, row,
      "\xb3"
      " 4",
      0x70);
  Put(v, 45, row,
      "\xb3"
      "SUMMON",
      0x7C);
  Put(v, 52, row,
      "\xb3"
      "3WW    ",
      0x7F);
  Put(v, 60, row,
      "\xb3"
      "R U  ",
      0x76);
  Put(v, 66, row,
      "\xb3"
      "$1.25        ",
      0x72);
  Put(v, 80, row, "\xb1", 0x78);
}

// A busy screen: short runs of changing colours with line-drawing characters.
VideoState BusyScreen(uint32_t seed) {
  VideoState v = Blank();
  std::mt19937 rng(seed);
  const uint8_t glyphs[] = {'A', 'e', '3', 196, 179, 218, 191, 219, 177, '.', ' '};
  uint8_t attr = 0x1F;
  for (size_t i = 0; i < v.cells.size(); ++i) {
    // The attribute changes about once in three cells, which makes the runs short. Staying below
    // 128 keeps bit 7 clear, so nothing blinks.
    if (rng() % 3 == 0) attr = static_cast<uint8_t>(rng() % 128);
    v.cells[i] = Cell{glyphs[rng() % sizeof glyphs], attr};
  }
  return v;
}

TEST(Presenter, OneChangedGridLineIsSmall) {
  for (bool trueColour : {false, true}) {
    VideoState v = Blank();
    for (int row = 7; row <= 34; ++row) GridLine(v, row, row);
    TerminalFrame shown = RenderFrame(v, trueColour);
    // Row 20 gets a new name and then a new background in all 80 cells, so the whole line has to
    // be sent while the other rows must cost nothing.
    GridLine(v, 20, 99);
    for (int col = 1; col <= kScreenCols; ++col)  // the selection bar moves onto the line
      v.cells[CellIndex(col, 20)].attr =
          static_cast<uint8_t>((v.cells[CellIndex(col, 20)].attr & 0x0F) | 0x30);
    // One limit holds for both modes, though a 24-bit colour takes far more bytes than one of the
    // 16.
    size_t bytes = PresentFrame(shown, RenderFrame(v, trueColour)).size();
    EXPECT_LT(bytes, 400u) << (trueColour ? "24-bit" : "16 colours");
  }
}

TEST(Presenter, FullRepaintOfABusyScreenIsBounded) {
  VideoState v = BusyScreen(7);
  // The screen has 80 * 50 = 4000 cells, so the limit is ten bytes for each on average, colour
  // sequences included.
  size_t bytes = PresentFrame(TerminalFrame{}, RenderFrame(v, false)).size();
  EXPECT_LT(bytes, 40000u);
}

// Whatever the frames, the bytes bring a terminal from the one to the other,
// each frame going on from where the last one left the cursor and colours.
TEST(Presenter, ModelTerminalShowsEveryFrame) {
  // Bit 0 of the mode picks 24-bit colour and the rest picks the repeats, so the six modes are
  // each repeat setting in both colour modes.
  for (int mode = 0; mode < 6; ++mode) {
    // Repeats: none, of every character, of ASCII characters only.
    const bool trueColour = mode & 1, repeat = mode / 2 == 1, repeatAscii = mode / 2 == 2;
    std::mt19937 rng(static_cast<uint32_t>(5 + mode));
    // The model and the last frame live through all 60 steps. A mistake in one step therefore also
    // shows when a later frame builds on it.
    ModelTerminal term;
    term.repeatsAsciiOnly = repeatAscii;
    TerminalFrame shown;  // unknown
    VideoState v = BusyScreen(3);
    for (int step = 0; step < 60; ++step) {
      int changes = static_cast<int>(rng() % 200);
      for (int k = 0; k < changes; ++k) {
        Cell& c = v.cells[rng() % v.cells.size()];
        // A third of the characters are any code; the others are spaces or one of a, b and c, so
        // equal neighbours and unchanged cells are common enough to exercise gaps and runs.
        c.ch = static_cast<uint8_t>(rng() % 3 == 0 ? rng() % 256 : rng() % 2 ? ' ' : 'a' + rng() % 3);
        if (rng() % 2) c.attr = static_cast<uint8_t>(rng() % 256);
      }
      if (step % 4 == 1) {  // runs of one character, for the repeats
        size_t at = rng() % v.cells.size();
        Cell run{static_cast<uint8_t>(rng() % 2 ? ' ' : 196), static_cast<uint8_t>(rng() % 256)};
        for (size_t k = at; k < std::min(at + rng() % 120, v.cells.size()); ++k) v.cells[k] = run;
      }
      // The settings below change at steps of different period, so they meet in varying
      // combinations with each other and with the runs above.
      if (step % 7 == 3) v.dac[rng() % 64] = Rgb6{uint8_t(rng() % 64), uint8_t(rng() % 64), 0};
      if (step % 9 == 4) v.blink = !v.blink;
      if (step % 5 == 2) v.customGlyphs = !v.customGlyphs;
      v.bandsOn = step % 11 == 6;
      v.bands[rng() % kColourBands] = Rgb6{uint8_t(rng() % 64), 10, 20};
      const uint16_t shapes[] = {kCursorHidden, kCursorBlock, kCursorUnderline};
      v.cursorShape = shapes[rng() % 3];
      v.cursorCol = 1 + static_cast<int>(rng() % kScreenCols);
      v.cursorRow = 1 + static_cast<int>(rng() % kScreenRows);
      // Everything random must be in v before this point: the frame is what the model is compared
      // with.
      TerminalFrame next = RenderFrame(v, trueColour);
      next.repeat = repeat;
      next.repeatAscii = repeatAscii;
      // PresentFrame() fills next.end here, and the assignment at the end of the step carries it
      // into shown, from which the next output goes on.
      term.Run(PresentFrame(shown, next, &next.end));
      std::string diff = term.Differences(next);
      ASSERT_EQ(diff, "") << "step " << step << (trueColour ? " (24-bit)" : " (16 colours)")
                          << (repeat ? " with repeats" : repeatAscii ? " with ASCII repeats" : "");
      shown = next;
    }
  }
}

TEST(Presenter, EnterAndLeaveAreEachOthersReverse) {
  std::string enter = EnterFullScreenBytes(true);
  std::string leave = LeaveFullScreenBytes();
  EXPECT_EQ(enter,
            "\x1b[?1000;1002;1006;2004s\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1006h"
            "\x1b[?2004h");
  // The first byte, CAN, makes the terminal give up a sequence that was cut off halfway, which
  // could otherwise swallow the reset after it. The modes are switched off one by one before the
  // saved ones are restored, so they also end on a terminal that does not know the restore
  // sequence.
  EXPECT_EQ(leave,
            "\x18\x1b[0m\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?2004l\x1b[?1000;1002;1006;2004r"
            "\x1b[0 q\x1b[?25h\x1b[?1049l");
  // With false the mouse must not be switched on. Searching for "1000h" works because the save
  // sequence has "1000;" and cannot match.
  EXPECT_EQ(EnterFullScreenBytes(false).find("1000h"), std::string::npos);
}

}  // namespace
}  // namespace cv
