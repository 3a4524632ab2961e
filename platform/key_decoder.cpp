#include "platform/key_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"

namespace cv {
namespace {

constexpr int kEsc = 0x1b;

void SetKey(DecodedInput& out, KeyCode key) {
  out = DecodedInput{};
  out.input.kind = InputEvent::Kind::Key;
  out.input.key = key;
}

// The final bytes of SS3 and CSI sequences, and the numbers of CSI n ~.
struct KeyOf {
  int code;
  KeyCode key;
};
constexpr KeyOf kSs3Keys[] = {{'A', kKeyUp},   {'B', kKeyDown}, {'C', kKeyRight}, {'D', kKeyLeft},
                              {'H', kKeyHome}, {'F', kKeyEnd},  {'P', kKeyF1},    {'Q', kKeyF2},
                              {'R', kKeyF3},   {'S', kKeyF4},
                              // rxvt's Ctrl+arrows: the plain arrows
                              {'a', kKeyUp},   {'b', kKeyDown}, {'c', kKeyRight}, {'d', kKeyLeft},
                              // the application keypad: Enter and "*+,-./0123456789"
                              {'M', kKeyEnter}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
                              {'n', '.'}, {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'},
                              {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'},
                              {'x', '8'}, {'y', '9'}};
constexpr KeyOf kCsiKeys[] = {
    {'A', kKeyUp},  {'B', kKeyDown},     {'C', kKeyRight}, {'D', kKeyLeft}, {'H', kKeyHome},
    {'F', kKeyEnd}, {'Z', kKeyShiftTab}, {'P', kKeyF1},    {'Q', kKeyF2},   {'S', kKeyF4}};
constexpr KeyOf kTildeKeys[] = {
    {1, kKeyHome}, {7, kKeyHome}, {2, kKeyIns}, {3, kKeyDel}, {4, kKeyEnd}, {8, kKeyEnd},
    {5, kKeyPgUp}, {6, kKeyPgDn}, {11, kKeyF1}, {12, kKeyF2}, {13, kKeyF3}, {14, kKeyF4},
    {15, kKeyF5},  {17, kKeyF6},  {18, kKeyF7}, {19, kKeyF8}, {20, kKeyF9}, {21, kKeyF10}};

template <size_t N>
KeyCode Lookup(const KeyOf (&table)[N], int code) {
  for (const KeyOf& k : table)
    if (k.code == code) return k.key;
  return 0;
}

bool IsFinalByte(int c) {
  return c >= 0x40 && c <= 0x7e;
}

// rxvt ends a modified key "n~" with "$" (Shift), "^" (Ctrl) or "@" (both).
bool IsTildeFinal(int c) {
  return c == '~' || c == '$' || c == '^' || c == '@';
}

// The numbers of a parameter string such as "1;5" (an empty field is 0).
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> nums(1, 0);
  for (char ch : params) {
    if (ch == ';' || ch == ':') {
      nums.push_back(0);
    } else if (ch >= '0' && ch <= '9') {
      int& n = nums.back();
      if (n < 100000) n = n * 10 + (ch - '0');
    }
  }
  return nums;
}

}  // namespace

// The bytes not yet decoded, read one at a time; a parser gives back what is not its own.
class KeyDecoder::Reader {
 public:
  Reader(std::string_view s, size_t pos) : s_(s), pos_(pos) {}
  int Get() { return pos_ < s_.size() ? static_cast<uint8_t>(s_[pos_++]) : -1; }
  int Peek() const { return pos_ < s_.size() ? static_cast<uint8_t>(s_[pos_]) : -1; }
  void Unget() { --pos_; }
  void Rewind(size_t pos) { pos_ = pos; }
  void Skip(size_t n) { pos_ += n; }
  std::string_view Rest() const { return s_.substr(pos_); }
  size_t Pos() const { return pos_; }

 private:
  std::string_view s_;
  size_t pos_;
};

void KeyDecoder::Feed(std::string_view bytes) {
  buf_.append(bytes);
  Decode(false);
}

std::optional<DecodedInput> KeyDecoder::Next() {
  if (ready_.empty()) return std::nullopt;
  DecodedInput d = ready_.front();
  ready_.pop_front();
  return d;
}

void KeyDecoder::Expire() {
  Decode(true);
}

void KeyDecoder::EndPaste() {
  if (!paste_) return;
  paste_ = false;
  Decode(false);
}

void KeyDecoder::Reset() {
  buf_.clear();
  pos_ = 0;
  ready_.clear();
  paste_ = false;
  afterCr_ = false;
}

void KeyDecoder::Decode(bool final) {
  while (pos_ < buf_.size()) {
    Reader r(buf_, pos_);
    DecodedInput out;
    Step step = paste_ ? ParsePaste(r, out, final) : ParseAny(r, out, final);
    if (step == Step::NeedMore) break;  // never when final
    pos_ = r.Pos();
    if (step == Step::Done) ready_.push_back(out);
  }
  if (pos_ == buf_.size()) {
    buf_.clear();
    pos_ = 0;
  } else if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
}

KeyDecoder::Step KeyDecoder::ParseAny(Reader& r, DecodedInput& out, bool final) {
  int b = r.Get();
  bool afterCr = afterCr_;
  afterCr_ = false;
  if (b == kEsc) return ParseEsc(r, out, final);
  if (b == '\r') {
    afterCr_ = true;
    SetKey(out, kKeyEnter);
    return Step::Done;
  }
  if (b == '\n') {
    if (afterCr) return Step::Swallowed;  // CR LF is one line end
    SetKey(out, kKeyEnter);
    return Step::Done;
  }
  if (b == 127 || b == 8) {
    SetKey(out, kKeyBackspace);
    return Step::Done;
  }
  if (b >= 1 && b <= 26) {  // Tab and the Ctrl+letters
    SetKey(out, static_cast<KeyCode>(b));
    return Step::Done;
  }
  if (b < 32) return Step::Swallowed;  // NUL and the other control bytes
  if (b < 127) {
    SetKey(out, static_cast<KeyCode>(b));
    return Step::Done;
  }
  return ParseUtf8(r, b, out, final);
}

KeyDecoder::Step KeyDecoder::ParseUtf8(Reader& r, int lead, DecodedInput& out, bool final) {
  // After: the lead byte has been read.
  size_t len = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (len == 0) return Step::Swallowed;  // a stray continuation byte, or not UTF-8 at all
  char32_t c = static_cast<char32_t>(lead & (len == 4 ? 0x07 : len == 3 ? 0x0F : 0x1F));
  for (size_t k = 1; k < len; ++k) {
    int b = r.Get();
    if (b < 0) return final ? Step::Swallowed : Step::NeedMore;
    if ((b & 0xC0) != 0x80) {  // broken: the byte begins something else
      r.Unget();
      return Step::Swallowed;
    }
    c = (c << 6) | static_cast<char32_t>(b & 0x3F);
  }
  int code = UnicodeToCp437(c);
  if (code < 32) return Step::Swallowed;  // outside the code page (or a control picture)
  SetKey(out, static_cast<KeyCode>(code));
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::ParseEsc(Reader& r, DecodedInput& out, bool final) {
  // After: ESC has been read.
  int c = r.Get();
  if (c < 0) {
    if (!final) return Step::NeedMore;
    SetKey(out, kKeyEsc);
    return Step::Done;
  }
  if (c == '[') return ParseCsi(r, out, final);
  if (c == 'O') return ParseSs3(r, out, final);
  if (c == ']') return ParseOsc(r, out, final);
  if (c == kEsc) {
    int d = r.Peek();
    if (d < 0 && !final) return Step::NeedMore;
    // ESC ESC [ ... : a sequence sent with Meta; the key counts without it.
    if (d == '[' || d == 'O') return ParseEsc(r, out, final);
    SetKey(out, kKeyEsc);
    return Step::Done;
  }
  if (c == '\t') {  // the Linux console's Shift+Tab
    SetKey(out, kKeyShiftTab);
    return Step::Done;
  }
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    SetKey(out, AltKey(static_cast<char>(c)));
    return Step::Done;
  }
  if (c >= '1' && c <= '3') {
    SetKey(out, static_cast<KeyCode>(kKeyAlt1 + (c - '1')));
    return Step::Done;
  }
  if (c >= 0x80) {  // Alt with a character beyond ASCII: not a command
    Step s = ParseUtf8(r, c, out, final);
    return s == Step::Done ? Step::Swallowed : s;
  }
  return Step::Swallowed;  // Alt with a key the program has no use for
}

KeyDecoder::Step KeyDecoder::ParseSs3(Reader& r, DecodedInput& out, bool final) {
  // After: ESC O has been read.
  int c = r.Get();
  if (c < 0) {
    if (!final) return Step::NeedMore;
    SetKey(out, AltKey('O'));
    return Step::Done;
  }
  const size_t afterO = r.Pos() - 1;
  bool params = false;
  while ((c >= '0' && c <= '9') || c == ';') {  // modifiers some terminals send here
    params = true;
    c = r.Get();
    if (c < 0 && !final) return Step::NeedMore;
    if (c < 0) break;
  }
  if (!IsFinalByte(c)) {
    // No key ends here: Alt+O, then the digits and what follows as keys of their own.
    r.Rewind(afterO);
    SetKey(out, AltKey('O'));
    return Step::Done;
  }
  KeyCode key = Lookup(kSs3Keys, c);
  if (key == 0) {
    if (params) return Step::Swallowed;
    r.Unget();  // ends no key: Alt+O, then the key that byte is
    key = AltKey('O');
  }
  SetKey(out, key);
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::ParseCsi(Reader& r, DecodedInput& out, bool final) {
  // After: ESC [ has been read.
  int c = r.Peek();
  if (c < 0) return final ? Step::Swallowed : Step::NeedMore;
  if (c == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
    r.Get();
    int d = r.Get();
    if (d < 0) return final ? Step::Swallowed : Step::NeedMore;
    if (d >= 'A' && d <= 'E') {
      SetKey(out, static_cast<KeyCode>(kKeyF1 + (d - 'A')));
      return Step::Done;
    }
    if (!IsFinalByte(d)) r.Unget();
    return Step::Swallowed;
  }
  if (c == 'M') {  // the old mouse report: three bytes follow
    r.Get();
    return ParseX10Mouse(r, out, final);
  }

  std::string params;
  bool intermediates = false;
  for (;;) {
    c = r.Get();
    if (c < 0) return final ? Step::Swallowed : Step::NeedMore;
    if (c >= 0x30 && c <= 0x3f) {
      if (params.size() < 64) params += static_cast<char>(c);
    } else if (c == '$' && !params.empty() && params[0] >= '0' && params[0] <= '9') {
      break;  // rxvt's Shift+key: "$" ends the sequence
    } else if (c >= 0x20 && c <= 0x2f) {
      intermediates = true;
    } else if (IsFinalByte(c)) {
      break;
    } else {  // a broken sequence: what came is dropped, the byte starts something new
      r.Unget();
      return Step::Swallowed;
    }
  }
  if (intermediates) return Step::Swallowed;

  char marker = !params.empty() && params[0] >= '<' ? params[0] : 0;
  std::vector<int> nums = Numbers(marker != 0 ? std::string_view(params).substr(1) : params);
  if (marker == '<' && (c == 'M' || c == 'm') && nums.size() >= 3)
    return Mouse(nums[0], nums[1], nums[2], c == 'm', out);
  if (marker != 0) return Step::Swallowed;  // replies to requests the program never makes

  if (c == 'R') {  // the cursor position report (a modified F3 looks the same and is dropped)
    if (nums.size() < 2) return Step::Swallowed;
    out = DecodedInput{};
    out.kind = DecodedInput::Kind::CursorReport;
    out.row = nums[0];
    out.col = nums[1];
    return Step::Done;
  }
  if (c == '~' && nums[0] == 200) {
    paste_ = true;
    return Step::Swallowed;
  }
  // With or without modifiers (the numbers after the first): the plain key.
  KeyCode key = IsTildeFinal(c) ? Lookup(kTildeKeys, nums[0]) : Lookup(kCsiKeys, c);
  if (key == 0) return Step::Swallowed;
  SetKey(out, key);
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::ParseOsc(Reader& r, DecodedInput& out, bool final) {
  // After: ESC ] has been read. The string ends with BEL or ESC \. Only the
  // answer to a palette query ("4;" and more) is reported; other strings go.
  std::string text;
  auto ended = [&] {
    if (text.size() < 3 || text.compare(0, 2, "4;") != 0) return Step::Swallowed;
    out = DecodedInput{};
    out.kind = DecodedInput::Kind::PaletteReport;
    return Step::Done;
  };
  for (;;) {
    int c = r.Get();
    if (c < 0) return final ? Step::Swallowed : Step::NeedMore;
    if (c == 7) return ended();
    if (c == kEsc) {
      int d = r.Get();
      if (d < 0) return final ? Step::Swallowed : Step::NeedMore;
      if (d == '\\') return ended();
      r.Unget();  // a new sequence begins: the broken string is dropped
      r.Unget();
      return Step::Swallowed;
    }
    if (text.size() < 64) text += static_cast<char>(c);
  }
}

KeyDecoder::Step KeyDecoder::ParseX10Mouse(Reader& r, DecodedInput& out, bool final) {
  // After: ESC [ M has been read. Button, column and row follow, each plus 32.
  int v[3];
  for (int& x : v) {
    x = r.Get();
    if (x < 0) return final ? Step::Swallowed : Step::NeedMore;
    if (x < 32) {
      r.Unget();
      return Step::Swallowed;
    }
    x -= 32;
  }
  bool release = (v[0] & 3) == 3 && (v[0] & 32) == 0;
  return Mouse(v[0], v[1], v[2], release, out);
}

KeyDecoder::Step KeyDecoder::Mouse(int button, int col, int row, bool release, DecodedInput& out) {
  if (button & (64 | 128)) return Step::Swallowed;  // the wheel and further buttons
  int which = button & 3;
  bool motion = (button & 32) != 0;
  bool inside = col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  if (!motion && !release && !inside) return Step::Swallowed;  // a press beside the screen
  if (!motion) {
    if (which == 1) return Step::Swallowed;  // the middle button
    bool down = !release;
    if (which == 0) {
      left_ = down;
    } else if (which == 2) {
      right_ = down;
    } else if (release) {  // which of the buttons went up is not told
      left_ = right_ = false;
    } else {
      return Step::Swallowed;
    }
  }
  col_ = std::clamp(col, 1, kScreenCols);
  row_ = std::clamp(row, 1, kScreenRows);
  out = DecodedInput{};
  out.input = InputEvent{InputEvent::Kind::Mouse, 0, col_, row_, left_, right_};
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::ParsePaste(Reader& r, DecodedInput& out, bool final) {
  // In a paste: everything up to CSI 201~ arrives as typed characters.
  constexpr std::string_view kPasteEnd = "[201~";
  int b = r.Get();
  bool afterCr = afterCr_;
  afterCr_ = false;
  if (b == kEsc) {
    std::string_view rest = r.Rest();
    size_t n = std::min(rest.size(), kPasteEnd.size());
    if (rest.substr(0, n) == kPasteEnd.substr(0, n)) {
      if (n == kPasteEnd.size()) {
        r.Skip(n);
        paste_ = false;
        return Step::Swallowed;
      }
      if (!final) return Step::NeedMore;
    }
    return Step::Swallowed;  // an ESC inside the pasted text
  }
  if (b == '\r' || b == '\n') {
    if (b == '\n' && afterCr) return Step::Swallowed;
    afterCr_ = b == '\r';
    SetKey(out, kKeyEnter);
    return Step::Done;
  }
  if (b == '\t') {
    SetKey(out, kKeyTab);
    return Step::Done;
  }
  if (b < 32 || b == 127) return Step::Swallowed;
  if (b < 127) {
    SetKey(out, static_cast<KeyCode>(b));
    return Step::Done;
  }
  return ParseUtf8(r, b, out, final);
}

}  // namespace cv
