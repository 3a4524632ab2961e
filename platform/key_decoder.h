#pragma once
// Terminal input into the keys and mouse changes the program reads: printable
// text and UTF-8 as CP437 characters, the escape sequences of the cursor and
// function keys as extended keys, ESC and a letter as Alt+letter, pastes as
// typed characters and xterm's SGR mouse reports as pointer cell and buttons.
// A read may end anywhere inside a sequence; unknown sequences are swallowed
// whole, so no part of one ever reaches the program as characters.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace cv {

// A lone ESC counts as the Esc key when nothing follows it within this time.
constexpr int kEscTimeoutMs = 25;
// A paste whose end never comes ends when the terminal has sent nothing for
// this long: later keys are keys again, not text.
constexpr int kPasteQuietMs = 500;

struct DecodedInput {
  // PaletteReport: the answer to a palette query (OSC 4 with "?").
  enum class Kind { Input, CursorReport, PaletteReport };
  Kind kind = Kind::Input;
  InputEvent input;      // Kind::Input: a key, or the mouse after a change
  int row = 0, col = 0;  // Kind::CursorReport: the answer to CSI 6n
};

class KeyDecoder {
 public:
  // Adds bytes as they were read from the terminal.
  void Feed(std::string_view bytes);
  // The next decoded key, mouse change or report, in the order of the bytes.
  std::optional<DecodedInput> Next();
  // Bytes are left that may begin a longer sequence: the caller waits up to
  // kEscTimeoutMs for more and then calls Expire.
  bool Incomplete() const { return pos_ < buf_.size(); }
  // Nothing more came: the bytes left are taken as they stand (a lone ESC is
  // Esc, ESC O is Alt+O, the start of a longer sequence is dropped).
  void Expire();
  // Forgets the pending bytes and events (the terminal's input was flushed).
  void Reset();
  bool InPaste() const { return paste_; }
  // The paste's end did not come in time (kPasteQuietMs): what follows is keys.
  void EndPaste();

 private:
  enum class Step { Done, Swallowed, NeedMore };
  class Reader;

  void Decode(bool final);
  Step ParseAny(Reader& r, DecodedInput& out, bool final);
  Step ParseEsc(Reader& r, DecodedInput& out, bool final);
  Step ParseSs3(Reader& r, DecodedInput& out, bool final);
  Step ParseCsi(Reader& r, DecodedInput& out, bool final);
  Step ParseOsc(Reader& r, DecodedInput& out, bool final);
  Step ParseX10Mouse(Reader& r, DecodedInput& out, bool final);
  Step ParseUtf8(Reader& r, int lead, DecodedInput& out, bool final);
  Step ParsePaste(Reader& r, DecodedInput& out, bool final);
  Step Mouse(int button, int col, int row, bool release, DecodedInput& out);

  std::string buf_;
  size_t pos_ = 0;
  std::deque<DecodedInput> ready_;
  bool paste_ = false;
  bool afterCr_ = false;  // the last key was a CR: a LF right after it is the same line end
  bool left_ = false, right_ = false;
  int col_ = 1, row_ = 1;
};

}  // namespace cv
