#include "common/deck_text.h"

#include <array>
#include <cstdint>
#include <utility>

#include "platform/cp437.h"
#include "platform/mapped_file.h"

namespace cv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the valid UTF-8 sequence at the start of s (no overlong
// forms, no surrogates, nothing past U+10FFFF), 0 when there is none.
size_t SequenceLength(std::string_view s) {
  const auto at = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t b = at(0);
  if (b < 0x80) return 1;
  size_t len = 0;
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < len || at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < len; ++i)
    if ((at(i) & 0xC0) != 0x80) return 0;
  return len;
}

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return true;
  bool multiByte = false;
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = SequenceLength(bytes.substr(i));
    if (len == 0) return false;
    multiByte |= len > 1;
    i += len;
  }
  return multiByte;
}

std::string Utf8TextToCp437(std::string_view utf8) {
  static constexpr std::array<std::pair<std::string_view, char>, 7> kPlain = {{
      {"\xE2\x80\x98", '\''},  // left single quote
      {"\xE2\x80\x99", '\''},  // right single quote, the web's apostrophe
      {"\xE2\x80\x9C", '"'},   // left double quote
      {"\xE2\x80\x9D", '"'},   // right double quote
      {"\xE2\x80\x93", '-'},   // en dash
      {"\xE2\x80\x94", '-'},   // em dash
      {"\xC2\xA0", ' '},       // no-break space
  }};
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const std::string_view rest = utf8.substr(i);
    const size_t len = SequenceLength(rest);
    if (len <= 1) {  // ASCII, or a byte that is no UTF-8: taken as it is
      out.push_back(rest[0]);
      ++i;
      continue;
    }
    const std::string_view sequence = rest.substr(0, len);
    i += len;
    if (sequence == kByteOrderMark) continue;
    bool plain = false;
    for (const auto& [from, to] : kPlain) {
      if (sequence == from) {
        out.push_back(to);
        plain = true;
        break;
      }
    }
    if (plain) continue;
    const std::string code = Utf8ToCp437(sequence);
    const auto c = static_cast<uint8_t>(code[0]);
    out.push_back(c < 32 || c == 127 ? '?' : code[0]);
  }
  return out;
}

std::string FileNameShown(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t len = SequenceLength(utf8.substr(i));
    out += len == 0 ? std::string("?") : Utf8ToCp437(utf8.substr(i, len));
    i += len == 0 ? 1 : len;
  }
  return out;
}

std::string DeckTextAsCp437(std::string_view bytes) {
  return IsUtf8Text(bytes) ? Utf8TextToCp437(bytes) : std::string(bytes);
}

void OpenDeckFile(TextReader& in, const std::string& path) {
  std::string text;
  {
    MappedFile file(path);
    text = DeckTextAsCp437(file.bytes());
  }
  in.OpenBytes(text, path);
}

}  // namespace cv
