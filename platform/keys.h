#pragma once
// Key codes as the program reads them: an ordinary key is its CP437 character
// code, an extended key is 256 plus its BIOS scan code.
#include <cstdint>

namespace cv {

using KeyCode = uint16_t;

constexpr KeyCode kExtended = 256;

constexpr KeyCode kKeyBackspace = 8;
constexpr KeyCode kKeyTab = 9;
constexpr KeyCode kKeyEnter = 13;
constexpr KeyCode kKeyEsc = 27;
constexpr KeyCode kKeySpace = 32;

constexpr KeyCode kKeyShiftTab = kExtended + 15;  // 271
constexpr KeyCode kKeyF1 = kExtended + 59;         // 315
constexpr KeyCode kKeyF2 = kExtended + 60;
constexpr KeyCode kKeyF3 = kExtended + 61;
constexpr KeyCode kKeyF4 = kExtended + 62;
constexpr KeyCode kKeyF5 = kExtended + 63;  // 319
constexpr KeyCode kKeyF6 = kExtended + 64;
constexpr KeyCode kKeyF7 = kExtended + 65;
constexpr KeyCode kKeyF8 = kExtended + 66;
constexpr KeyCode kKeyF9 = kExtended + 67;
constexpr KeyCode kKeyF10 = kExtended + 68;  // 324
constexpr KeyCode kKeyHome = kExtended + 71;  // 327
constexpr KeyCode kKeyUp = kExtended + 72;    // 328
constexpr KeyCode kKeyPgUp = kExtended + 73;  // 329
constexpr KeyCode kKeyLeft = kExtended + 75;  // 331
constexpr KeyCode kKeyRight = kExtended + 77; // 333
constexpr KeyCode kKeyEnd = kExtended + 79;   // 335
constexpr KeyCode kKeyDown = kExtended + 80;  // 336
constexpr KeyCode kKeyPgDn = kExtended + 81;  // 337
constexpr KeyCode kKeyIns = kExtended + 82;   // 338
constexpr KeyCode kKeyDel = kExtended + 83;   // 339
constexpr KeyCode kKeyAlt1 = kExtended + 120;  // 376
constexpr KeyCode kKeyAlt2 = kExtended + 121;  // 377
constexpr KeyCode kKeyAlt3 = kExtended + 122;  // 378

// BIOS scan code of a letter key, 0 for anything else.
constexpr uint8_t LetterScanCode(char letter) {
  constexpr uint8_t kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return kScan[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kScan[letter - 'A'];
  return 0;
}

// Alt+letter: 256 + the letter's scan code (Alt+Q is 272).
constexpr KeyCode AltKey(char letter) { return static_cast<KeyCode>(kExtended + LetterScanCode(letter)); }

}  // namespace cv
