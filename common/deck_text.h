#pragma once
// The character set of a deck file. The deck file is CP437, but a modern
// editor saves it in UTF-8: a file that starts with a byte-order mark, or
// that is valid UTF-8 throughout and holds at least one multi-byte sequence,
// is read as UTF-8 and converted. The deck manager writes CP437 always.
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace cv {

// The bytes are UTF-8 text by the rule above.
bool IsUtf8Text(std::string_view bytes);

// UTF-8 text as CP437: a byte-order mark is dropped, typographic quotes,
// dashes and the no-break space take their plain forms, the rest its code
// page form. A character the code page lacks, or one whose code is a control
// code there (such as the arrows at 26 and 27, which would end or break the
// file), becomes "?". Bytes that are not UTF-8 are taken as CP437.
std::string Utf8TextToCp437(std::string_view utf8);

// A file name from the system in CP437 for the screen: what is UTF-8
// converted, every other byte "?".
std::string FileNameShown(std::string_view utf8);

// The text of a deck file in CP437: UTF-8 text converted, other bytes as they are.
std::string DeckTextAsCp437(std::string_view bytes);

// Opens the deck file for reading line by line, in CP437 by the rule above.
// A failure raises IoError, as TextReader::Open does.
void OpenDeckFile(TextReader& in, const std::string& path);

}  // namespace cv
