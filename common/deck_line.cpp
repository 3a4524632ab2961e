#include "common/deck_line.h"

#include <algorithm>

#include "common/text.h"
#include "platform/text_file.h"

namespace cv {

DeckFileLine SplitDeckLine(std::string_view line) {
  size_t at = line.find("//");
  if (at == std::string_view::npos) return {line, std::nullopt};
  return {line.substr(0, at), line.substr(at + 2)};
}

std::string SafeNoteText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\x1A' || c == '\0') c = '?';
  return out;
}

std::string NotFoundNote(std::string_view line) { return "not found: " + SafeNoteText(line); }

std::vector<std::string> NoteFileLines(std::string_view note) {
  constexpr size_t kRoom = kMaxTextLine - 2;  // behind the "//"
  std::vector<std::string> lines;
  do {
    lines.push_back("//" + std::string(note.substr(0, kRoom)));
    note.remove_prefix(std::min(kRoom, note.size()));
  } while (!note.empty());
  return lines;
}

bool IsDeckHeader(std::string_view data) {
  return UpperAscii(data).find(kDeckFileMagic) != std::string::npos;
}

CardLine ParseCardLine(std::string_view data) {
  const char sep = data.find('|') != std::string_view::npos ? '|' : ',';
  constexpr size_t npos = std::string_view::npos;
  const size_t p1 = data.find(sep);
  const size_t p2 = p1 == npos ? npos : data.find(sep, p1 + 1);
  const size_t p3 = p2 == npos ? npos : data.find(sep, p2 + 1);

  CardLine out;
  out.name = std::string(data.substr(0, p1));

  // The count: the digits between the first and the second separator (to
  // the line end without a second one; the whole line without any).
  std::string digits;
  const size_t countFrom = p1 == npos ? 0 : p1 + 1;
  std::string_view field = data.substr(countFrom, p2 == npos ? npos : p2 - countFrom);
  for (char ch : field)
    if (ch >= '0' && ch <= '9' && digits.size() < 2) digits.push_back(ch);
  int count = digits.empty() ? 0 : std::stoi(digits);
  out.count = std::to_string(count);

  if (p2 != npos) {
    size_t start = p2 + 1;
    // One leading space is dropped, unless the separator follows it at once.
    if (start < data.size() && data[start] == ' ' && !(start + 1 < data.size() && data[start + 1] == sep))
      ++start;
    // Up to the third separator, or the 11 characters behind the second.
    size_t end = p3 != npos ? p3 : std::min(data.size(), p2 + 12);
    if (start < end) out.comment = std::string(data.substr(start, std::min(end - start, kCardLineComment)));
  }
  out.tagged = p3 != npos;
  return out;
}

std::string FormatCardLine(std::string_view name, std::string_view count, std::string_view comment,
                           bool tagged) {
  std::string line(name);
  line += "| ";
  line += count;
  line += "| ";
  // "//" would end the card line there and turn the rest into a note: one
  // slash of each pair is left out.
  std::string kept = RemoveChar(comment, '|');
  for (size_t at; (at = kept.find("//")) != std::string::npos;) kept.erase(at, 1);
  line += kept;
  if (tagged) line += "|*";
  return line;
}

}  // namespace cv
