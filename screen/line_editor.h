#pragma once
// The one-line editor of every text entry: it edits a string in place inside
// a field of fixed width, shows empty cells as blue dots, types in insert or
// overwrite mode, and can keep to the characters of a file name.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/short_string.h"
#include "platform/console.h"

namespace cv {

// Insert or overwrite, shared by every edit that passes the same flag: the
// command loop keeps one for all its edits and the notes editor.
struct InsertMode {
  bool on = false;  // the program starts in overwrite
};

// Edits text in the field of width cells at columns base + 1 .. base + width
// of the row. The text is kept to capacity characters and grows no longer
// than the width by typing. In file-name mode only digits, "A"-"Z", "_" and
// the codes from "a" (97) up are taken, and an empty text cannot be entered.
// Enter ends the edit; Esc ends it with the text as it was at the start.
// The characters in refused are never taken (the comment cell refuses the
// deck file's separator "|"). Returns true when the edit ended with Esc.
bool EditLine(Console& c, std::string& text, size_t capacity, int width, int base, int row,
              bool fileNameMode, InsertMode& insert, std::string_view refused = {});

template <size_t N>
bool EditLine(Console& c, ShortString<N>& text, int width, int base, int row, bool fileNameMode,
              InsertMode& insert, std::string_view refused = {}) {
  std::string s = text.str();
  const bool escaped = EditLine(c, s, N, width, base, row, fileNameMode, insert, refused);
  text = s;
  return escaped;
}

}  // namespace cv
