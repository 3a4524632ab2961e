/*
 * Provides byte-wise helpers for casing, trimming, padding, cutting and number text. They keep no
 * state, and apart from AppendChar, which edits its argument, they leave the input alone and
 * return a result. Positions in SubTrim count from 1, and out-of-range requests are clipped or
 * give an empty string instead of throwing.
 */
#include "common/text.h"

#include <algorithm>
#include <limits>

namespace cv {

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

std::string RemoveChar(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s)
    if (ch != c) out.push_back(ch);
  return out;
}

std::string TrimRight(std::string_view s, char c) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == c) --end;
  return std::string(s.substr(0, end));
}

std::string TrimLeft(std::string_view s, char c) {
  size_t start = 0;
  while (start + 1 < s.size() && s[start] == c) ++start;
  return std::string(s.substr(start));
}

// TrimRight already empties an all-space string, so TrimLeft's rule of keeping one character never
// shows here.
std::string TrimSpaces(std::string_view s) { return TrimLeft(TrimRight(s, ' '), ' '); }

void AppendChar(std::string& s, size_t capacity, char c) {
  s.push_back(c);
  // When s was already full, the character just added is the one cut off again.
  if (s.size() > capacity) s.resize(capacity);
}

std::string PadLeft(std::string_view s, size_t width) {
  if (s.size() >= width) return std::string(s);
  return std::string(width - s.size(), ' ') + std::string(s);
}

std::string CompactNumber(uint64_t n, size_t width) {
  std::string text = std::to_string(n);
  for (const char* suffix : {"k", "M", "G"}) {
    // Tests the text of the previous round, so the first pass sees the plain digits. For 1234567
    // in width 4, "1234567" and "1234k" are too long and "1M" is returned.
    if (text.size() <= width) return text;
    n /= 1000;
    text = std::to_string(n) + suffix;
  }
  return text.substr(0, width);
}

std::string PadRight(std::string_view s, size_t width) {
  std::string out(s);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string Spaces(size_t n) { return std::string(n, ' '); }

std::string SubTrim(std::string_view s, int from, int to) {
  if (from < 1) from = 1;
  // Past this test to >= from >= 1, so the casts and the length below cannot wrap. With from 3, to
  // 9 and five characters, last is 5 and three characters are taken.
  if (from > to || static_cast<size_t>(from) > s.size()) return {};
  size_t last = std::min(static_cast<size_t>(to), s.size());
  return TrimSpaces(s.substr(static_cast<size_t>(from) - 1, last - static_cast<size_t>(from) + 1));
}

std::string LeftPart(std::string_view s, int n) {
  if (s.empty() || n <= 0 || n >= 128) return {};
  return std::string(s.substr(0, std::min(static_cast<size_t>(n), s.size())));
}

std::string RightPart(std::string_view s, int n) {
  if (s.empty() || n <= 0 || n >= 128) return {};
  size_t count = std::min(static_cast<size_t>(n), s.size());
  return std::string(s.substr(s.size() - count));
}

// The result is a view into the caller's line and is valid only as long as that text is.
std::string_view StripComment(std::string_view line) {
  size_t comment = line.find("//");
  return comment == std::string_view::npos ? line : line.substr(0, comment);
}

std::optional<long> ParseDecimal(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  // Empty text and a lone sign hold no digits and are no number.
  if (i == s.size()) return std::nullopt;
  long value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // Checked before multiplying, with room for a digit 9, because signed overflow is undefined.
    // Too large a number therefore gives nothing, not a wrapped value.
    if (value > (std::numeric_limits<long>::max() - 9) / 10) return std::nullopt;
    value = value * 10 + (s[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace cv
