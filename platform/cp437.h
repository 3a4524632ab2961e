#pragma once
// Code page 437 inside the programs, UTF-8 outside them.
#include <cstdint>
#include <string>
#include <string_view>

namespace cv {

// The Unicode character shown for a CP437 code (the graphic forms for 1..31
// and 127; 0 and 255 are shown as a space).
char32_t Cp437ToUnicode(uint8_t code);

// The shape drawn for a code while the program's 14 custom glyphs are loaded:
// the closest Unicode shape of the redefined glyph, or the standard one.
char32_t CustomGlyphUnicode(uint8_t code);

// The CP437 code of a Unicode character, or -1 when the code page lacks it.
int UnicodeToCp437(char32_t c);

// Appends the UTF-8 form of c.
void AppendUtf8(std::string& out, char32_t c);

// CP437 text as UTF-8 (for the console and for file names on disk).
// Control codes 1..31 pass unchanged, so line ends and bells still work.
std::string Cp437ToUtf8(std::string_view cp437);

// CP437 text for a console, as UTF-8: codes below 32 other than CR, LF and
// TAB, and 127, show as their graphic characters (as on the full screen), so
// that text from a data file never acts on the terminal.
std::string Cp437ToConsoleUtf8(std::string_view cp437);

// UTF-8 text as CP437; characters outside the code page become "?".
// Bytes that are not valid UTF-8 are taken as CP437 already.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace cv
