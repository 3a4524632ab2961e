// The key decoder: terminal bytes into BIOS keys, mouse changes and reports.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {
namespace {

// The events as text: a key is its code, a mouse change "M<col>,<row>" and the
// held buttons (L, R or -), a cursor report "CPR<row>,<col>", a palette answer "PAL".
std::string Describe(const DecodedInput& d) {
  // The kind decides which members are read: row and col only for a cursor report, input only once
  // both report kinds are ruled out.
  if (d.kind == DecodedInput::Kind::PaletteReport) return std::string("PAL");
  if (d.kind == DecodedInput::Kind::CursorReport)
    return "CPR" + std::to_string(d.row) + "," + std::to_string(d.col);
  if (d.input.kind == InputEvent::Kind::Key) return std::to_string(d.input.key);
  // The column comes first here and the row first in a cursor report, each in the order its own
  // escape sequence has: ESC [<0;10;20M gives "M10,20L-" and ESC [24;80R gives "CPR24,80".
  return "M" + std::to_string(d.input.col) + "," + std::to_string(d.input.row) +
         (d.input.left ? "L" : "-") + (d.input.right ? "R" : "-");
}

// Takes events until Next() has none left and appends them to out, so calls after several reads
// build one list. The space is added only when out already holds something, which keeps both ends
// free of spaces for the exact comparison with the wanted text.
void Drain(KeyDecoder& k, std::string& out) {
  while (std::optional<DecodedInput> d = k.Next()) {
    if (!out.empty()) out += ' ';
    out += Describe(*d);
  }
}

// An empty read stands for the ESC timeout passing; it passes at the end too.
std::string Decode(const std::vector<std::string>& reads) {
  // Each case gets a decoder of its own, since held mouse buttons and an open paste last from one
  // read to the next.
  KeyDecoder k;
  std::string out;
  for (const std::string& r : reads) {
    if (r.empty())
      k.Expire();
    else
      k.Feed(r);
    // Draining after each read takes out what is complete so far. A sequence cut in two, such as
    // ESC [<0;1 and the rest, gives nothing here and must come out after a later read.
    Drain(k, out);
  }
  // Without this last timeout a lone ESC would still be held back, and its case would give no key
  // instead of 27.
  k.Expire();
  Drain(k, out);
  return out;
}

// One row of the table. The wanted text is everything the reads give, joined by single spaces, so
// an empty one means that no event at all may come out.
struct Case {
  const char* name;
  std::vector<std::string> reads;
  const char* want;
};

// Both table tests share these rows. Wanted numbers above 255 are keys without a character,
// written as 256 plus the BIOS scan code: Up has scan code 72, hence 328, and Alt+Q has 16, hence
// 272.
const std::vector<Case>& Cases() {
  // Some byte strings are split into adjacent literals because a hex escape takes in every hex
  // digit after it: "\x1bd" would be one oversized escape, not ESC and d. Bytes that include NUL
  // need std::string with an explicit length, or the text would end at the NUL.
  static const std::vector<Case> cases = {
      // characters
      {"printable ASCII", {"aZ~ 0"}, "97 90 126 32 48"},
      {"CR, LF and CR LF are each one Enter", {"\r", "a\n", "\r\n", "\n"}, "13 97 13 13 13"},
      {"DEL and BS are Backspace", {"\x7f\x08"}, "8 8"},
      {"Tab", {"\t"}, "9"},
      {"Ctrl+letters", {"\x01\x19\x1a"}, "1 25 26"},
      {"NUL and the other control bytes are dropped", {std::string("\0\x1c\x1f", 3)}, ""},
      {"UTF-8 e acute is 130", {"\xc3\xa9"}, "130"},
      {"UTF-8 pi is 227", {"\xcf\x80"}, "227"},
      {"UTF-8 box drawing and the no-break space", {"\xe2\x95\x94\xc2\xa0"}, "201 255"},
      {"UTF-8 outside the code page is dropped",
       {"\xe2\x82\xac"
        "a"},
       "97"},
      {"the picture of a control code is not a control key", {"\xe2\x98\xba"}, ""},
      {"UTF-8 split across reads", {"\xc3", "\xa9", "\xcf", "\x80"}, "130 227"},
      {"broken UTF-8 drops only the broken part",
       {"\xc3"
        "A\x80"
        "b"},
       "65 98"},
      {"a lead byte of any length before ASCII drops only itself",
       {"\xe2"
        "a\xf0"
        "b\xff"
        "c\xc0"
        "d\xe2\x95"
        "e"},
       "97 98 99 100 101"},
      {"UTF-8 cut off by the timeout", {"\xe2\x95", ""}, ""},
      // Esc and Alt
      {"ESC alone after the timeout", {"\x1b"}, "27"},
      {"ESC ESC", {"\x1b\x1b"}, "27"},
      {"ESC ESC and then a letter", {"\x1b\x1bq"}, "27 113"},
      {"ESC, the timeout, then more", {"\x1b", "", "[A"}, "27 91 65"},
      {"Alt+letter either case",
       {"\x1bq\x1bQ\x1bs\x1b"
        "d"},
       "272 272 287 288"},
      {"Alt+1, Alt+2, Alt+3",
       {"\x1b"
        "1\x1b"
        "2\x1b"
        "3"},
       "376 377 378"},
      {"Alt with other keys is dropped",
       {"\x1b"
        "4\x1b.\x1b\r\x1b\x7f\x1b\xc3\xa9"
        "z"},
       "122"},
      {"ESC O alone is Alt+O", {"\x1bO"}, "280"},
      {"ESC O and a control key", {"\x1bO\r"}, "280 13"},
      // cursor and editing keys
      {"CSI arrows", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, "328 336 333 331"},
      {"SS3 arrows", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, "328 336 333 331"},
      {"Home", {"\x1b[H\x1bOH\x1b[1~\x1b[7~"}, "327 327 327 327"},
      {"End", {"\x1b[F\x1bOF\x1b[4~\x1b[8~"}, "335 335 335 335"},
      {"Ins Del PgUp PgDn", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, "338 339 329 337"},
      {"Shift+Tab", {"\x1b[Z"}, "271"},
      // function keys
      {"SS3 F1..F4", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, "315 316 317 318"},
      {"CSI 11~..14~", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, "315 316 317 318"},
      {"Linux console F1..F5", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, "315 316 317 318 319"},
      {"F5..F10", {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}, "319 320 321 322 323 324"},
      // modifiers the program does not know
      {"modified keys are the plain key",
       {"\x1b[1;5A\x1b[5;3~\x1b[1;2P\x1bO5C"},
       "328 329 315 333"},
      {"Meta sent as ESC ESC", {"\x1b\x1b[A\x1b\x1bOB"}, "328 336"},
      {"F11 and F12 are dropped", {"\x1b[23~\x1b[24~"}, ""},
      // unknown and broken sequences never leak characters
      {"unknown CSI",
       {"\x1b[99x"
        "a"},
       "97"},
      {"unknown CSI split across reads", {"\x1b[2", "3~", "x"}, "120"},
      {"private replies",
       {"\x1b[?1;2c\x1b[>41;330;0c\x1b[?1000;1$y"
        "b"},
       "98"},
      {"CSI with intermediates",
       {"\x1b[2 q"
        "c"},
       "99"},
      {"OSC strings",
       {"\x1b]11;rgb:0000/0000/0000\x07"
        "d\x1b]0;t\x1b\\"
        "e"},
       "100 101"},
      {"a broken CSI gives way to the next", {"\x1b[1\x1b[B"}, "336"},
      {"an incomplete CSI at the timeout", {"\x1b[1;", ""}, ""},
      {"ESC O and a byte that ends no SS3 key is Alt+O, then that key",
       {"\x1bOZ\x1bO~"
        "y"},
       "280 90 280 126 121"},
      {"SS3 unknown with modifiers is dropped", {"\x1bO5Z"}, ""},
      {"ESC O and digits that end no key are Alt+O, then the digits",
       {"\x1bO5", "", "\x1bO12 "}, "280 53 280 49 50 32"},
      {"application keypad", {"\x1bOM\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo"}, "13 42 43 44 45 46 47"},
      {"application keypad digits", {"\x1bOp\x1bOq\x1bOu\x1bOx\x1bOy"}, "48 49 53 56 57"},
      {"rxvt Ctrl+arrows", {"\x1bOa\x1bOb\x1bOc\x1bOd"}, "328 336 333 331"},
      {"rxvt modified keys end in $, ^ and @",
       {"\x1b[2$\x1b[3^\x1b[5@\x1b[11^"
        "a"},
       "338 339 329 315 97"},
      {"ESC TAB (the Linux console) is Shift+Tab", {"\x1b\t"}, "271"},
      // paste
      {"paste arrives as typed characters", {"\x1b[200~ab\r\nc\td\x1b[201~"}, "97 98 13 99 9 100"},
      {"paste keeps sequences as text", {"\x1b[200~\x1b[Ax\x1b[201~\x1b[A"}, "91 65 120 328"},
      {"paste end split across reads", {"\x1b[200~a\x1b[20", "1~b"}, "97 98"},
      {"paste with UTF-8", {"\x1b[200~\xc3\xa9\xcf\x80\x1b[201~"}, "130 227"},
      // mouse
      {"SGR left press and release", {"\x1b[<0;10;20M\x1b[<0;10;20m"}, "M10,20L- M10,20--"},
      {"SGR right press", {"\x1b[<2;5;6M"}, "M5,6-R"},
      {"SGR drag", {"\x1b[<0;1;1M\x1b[<32;11;20M\x1b[<0;11;20m"}, "M1,1L- M11,20L- M11,20--"},
      {"SGR with modifiers", {"\x1b[<16;3;3M"}, "M3,3L-"},
      {"SGR wheel and middle button are dropped", {"\x1b[<64;3;3M\x1b[<65;3;3M\x1b[<1;3;3M"}, ""},
      {"SGR press beside the screen is dropped", {"\x1b[<0;81;10M\x1b[<0;10;51M"}, ""},
      {"SGR motion beyond the screen stays on its edge",
       {"\x1b[<0;80;50M\x1b[<32;100;60M\x1b[<0;120;70m"},
       "M80,50L- M80,50L- M80,50--"},
      {"SGR report split across reads", {"\x1b[<0;1", "0;2", "0M"}, "M10,20L-"},
      {"old mouse report", {"\x1b[M\x20\x2a\x34", "\x1b[M\x23\x2a\x34"}, "M10,20L- M10,20--"},
      {"cursor position report", {"\x1b[24;80R"}, "CPR24,80"},
      {"palette answers, with BEL or ST, split across reads",
       {"\x1b]4;1;rgb:0000/0000/aaaa\x07\x1b]4;1;rgb:00", "00/0000/aaaa\x1b\\", "\x1b[1;3R"},
       "PAL PAL CPR1,3"},
  };
  return cases;
}

TEST(KeyDecoder, Table) {
  // EXPECT lets the loop go on after a failure, so one run names every row that is wrong.
  for (const Case& c : Cases()) EXPECT_EQ(Decode(c.reads), c.want) << c.name;
}

// However the terminal splits its bytes into reads, the keys are the same.
TEST(KeyDecoder, ByteByByteGivesTheSameKeys) {
  for (const Case& c : Cases()) {
    bool timed = false;
    std::string all;
    for (const std::string& r : c.reads) {
      timed |= r.empty();
      all += r;
    }
    // Joining the reads loses the place where the timeout fell: ESC, timeout, "[A" would become
    // ESC [ A, which is Up (328) and not 27 91 65. Such rows are left to the other test.
    if (timed) continue;
    std::vector<std::string> bytes;
    // Each string holds exactly one byte, even for NUL, so Decode does not take it for an empty
    // read and let the timeout pass.
    for (char ch : all) bytes.emplace_back(1, ch);
    EXPECT_EQ(Decode(bytes), c.want) << c.name;
  }
}

// Follows ESC [ A one byte at a time: while the sequence could still go on, Incomplete() is true
// and Next() holds the ESC back instead of giving it as a key.
TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder k;
  k.Feed("\x1b");
  EXPECT_TRUE(k.Incomplete());
  EXPECT_FALSE(k.Next());
  k.Feed("[");
  EXPECT_TRUE(k.Incomplete());
  k.Feed("A");
  EXPECT_FALSE(k.Incomplete());
  // This call also takes the key out, so the paste checks start with nothing waiting.
  ASSERT_TRUE(k.Next());
  // The paste markers act as soon as they are fed: InPaste() changes with no call to Next() in
  // between.
  k.Feed("\x1b[200~");
  EXPECT_TRUE(k.InPaste());
  k.Feed("\x1b[201~");
  EXPECT_FALSE(k.InPaste());
}

// A paste whose end never comes: after the quiet time the keys are keys again.
TEST(KeyDecoder, EndPasteMakesKeysOfWhatFollows) {
  KeyDecoder k;
  k.Feed("\x1b[200~ab");
  // The letters a and b have not been taken out yet. Ending the paste must keep them, so they come
  // out as 97 98 ahead of the new keys.
  k.EndPaste();
  EXPECT_FALSE(k.InPaste());
  k.Feed("\x1b[A\x1bq");
  std::string out;
  Drain(k, out);
  EXPECT_EQ(out, "97 98 328 272");
}

TEST(KeyDecoder, ButtonsStayHeldAcrossMoves) {
  KeyDecoder k;
  // Left goes down, then right, then a motion report (32) that names only the left button, then
  // left goes up. Right must stay held through the last two, although neither report mentions it.
  k.Feed("\x1b[<0;5;5M\x1b[<2;6;6M\x1b[<32;7;7M\x1b[<0;7;7m");
  std::string out;
  Drain(k, out);
  EXPECT_EQ(out, "M5,5L- M6,6LR M7,7LR M7,7-R");
}

}  // namespace
}  // namespace cv
