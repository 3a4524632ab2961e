#include "common/name_fold.h"

#include <array>

namespace cv {
namespace {

// The plain letters of CP437 0x80..0xA5 (Ç ü é â ä à å ç ê ë è ï î ì Ä Å É
// æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ á í ó ú ñ Ñ); an empty entry keeps its byte.
constexpr std::array<const char*, 0xA6 - 0x80> kPlainLetters = {
    "C", "U", "E", "A", "A", "A", "A", "C", "E", "E", "E", "I", "I", "I", "A", "A",
    "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U", "", "", "", "", "",
    "A", "I", "O", "U", "N", "N"};

}  // namespace

std::string FoldName(std::string_view text) {
  // Most names are plain ASCII: upper-cased in place, with nothing to widen.
  std::string plain(text);
  bool accented = false;
  for (char& c : plain) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 'a' + 'A');
    accented |= b >= 0x80;
  }
  if (!accented) return plain;
  std::string folded;
  folded.reserve(text.size() + 2);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') {
      folded += static_cast<char>(b - 'a' + 'A');
    } else if (b >= 0x80 && b < 0xA6 && *kPlainLetters[b - 0x80] != '\0') {
      folded += kPlainLetters[b - 0x80];
    } else {
      folded += c;
    }
  }
  return folded;
}

}  // namespace cv
