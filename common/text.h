#pragma once
// The small text routines that the deck manager, dbbuild and valmerge share.
// Text is CP437 bytes. Casing changes only the ASCII letters, so accented
// letters stay as they are; comparisons elsewhere are byte by byte, and callers
// upper-case both sides where they want case not to matter.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cv {

// "A"-"Z" become "a"-"z"; every other byte is unchanged.
std::string LowerAscii(std::string_view s);
// "a"-"z" become "A"-"Z"; every other byte is unchanged.
std::string UpperAscii(std::string_view s);

// s without any occurrence of c.
std::string RemoveChar(std::string_view s, char c);

// s without trailing characters c.
std::string TrimRight(std::string_view s, char c);
// s without leading characters c, but never shorter than one character: a
// string made only of c keeps one c (and the empty string stays empty).
std::string TrimLeft(std::string_view s, char c);
// Removes leading and trailing spaces (code 32 only; tabs stay). An all-space
// string becomes empty.
std::string TrimSpaces(std::string_view s);

// The line up to its first "//" (the comment of the data files), untrimmed.
std::string_view StripComment(std::string_view line);

// s := s followed by c, truncated to capacity characters.
void AppendChar(std::string& s, size_t capacity, char c);

// Spaces in front of s up to width (right alignment); a longer s is unchanged.
std::string PadLeft(std::string_view s, size_t width);
// Spaces after s up to width; a longer s is returned whole.
std::string PadRight(std::string_view s, size_t width);
// n spaces.
std::string Spaces(size_t n);

// A whole number in at most width characters: its digits when they fit,
// else in thousands with "k", millions with "M" or billions with "G",
// rounded down (12345 in four is "12k"). A number too big even so gives its
// billions cut to width.
std::string CompactNumber(uint64_t n, size_t width);

// Characters from .. min(to, length) of s (counted from 1), then TrimSpaces;
// empty when from > to or from lies behind the end.
std::string SubTrim(std::string_view s, int from, int to);

// The first n characters; empty when s is empty, n is 0 or n >= 128. Never
// reads beyond s: a larger n gives the whole of s.
std::string LeftPart(std::string_view s, int n);
// The last n characters; the same conditions as LeftPart.
std::string RightPart(std::string_view s, int n);

// A whole decimal number with an optional sign, as the data files write it;
// nothing when the text holds anything else (spaces included) or is empty.
std::optional<long> ParseDecimal(std::string_view s);

}  // namespace cv
