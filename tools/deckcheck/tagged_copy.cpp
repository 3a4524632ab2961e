#include "tools/deckcheck/tagged_copy.h"

#include <optional>

#include "common/deck_line.h"
#include "platform/text_file.h"

namespace cv {
namespace {

// The line as a reader takes it back (its first 255 characters) has these
// fields, this tag and this note.
bool ReadsAs(std::string_view line, const CardLine& want, std::optional<std::string_view> note) {
  const DeckFileLine split = SplitDeckLine(line.substr(0, kMaxTextLine));
  const CardLine got = ParseCardLine(split.data);
  return got.name == want.name && got.count == want.count && got.comment == want.comment &&
         got.tagged == want.tagged && split.note == note;
}

// The smallest change of the data part: a separator and "*" added at its end,
// or everything from the third separator on removed.
std::string EditedData(std::string_view data, bool tagged) {
  const char sep = data.find('|') != std::string_view::npos ? '|' : ',';
  constexpr size_t npos = std::string_view::npos;
  const size_t p1 = data.find(sep);
  const size_t p2 = p1 == npos ? npos : data.find(sep, p1 + 1);
  const size_t p3 = p2 == npos ? npos : data.find(sep, p2 + 1);
  if (!tagged) return std::string(p3 == npos ? data : data.substr(0, p3));
  if (p3 != npos) return std::string(data);
  std::string out(data);
  if (p1 == npos) out += sep;
  if (p2 == npos) out += sep;
  // A comment of spaces alone would read back as one space before the mark.
  else if (data.find_first_not_of(' ', p2 + 1) == npos) out.resize(p2 + 1);
  out += sep;
  out += '*';
  return out;
}

// The shortest card line of these fields: name, "|", count, "|", the comment
// (behind one more space when it starts with one, which the reader drops), "|*".
std::string CompactData(const CardLine& c) {
  std::string out = c.name + "|" + c.count + "|";
  if (!c.comment.empty() && c.comment.front() == ' ') out += ' ';
  out += c.comment;
  if (c.tagged) out += "|*";
  return out;
}

}  // namespace

std::vector<std::string> WithTagMark(std::string_view line, bool tagged) {
  const DeckFileLine split = SplitDeckLine(line);
  CardLine want = ParseCardLine(split.data);
  if (want.tagged == tagged) return {std::string(line)};
  want.tagged = tagged;
  const std::string note = split.note ? "//" + std::string(*split.note) : std::string();
  for (const std::string& data : {EditedData(split.data, tagged), FormatCardLine(want.name, want.count, want.comment, tagged),
                                  CompactData(want)}) {
    if (ReadsAs(data + note, want, split.note)) return {data + note};
  }
  // The note on a line of its own; the card line alone.
  const std::string data = CompactData(want);
  if (split.note) return {note, data};
  return {data};
}

std::vector<std::string> TaggedCopy(const std::vector<std::string>& lines, const std::set<int>& tagLines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  bool header = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view data = SplitDeckLine(lines[i]).data;
    if (data.empty() || !header) {
      header = header || !data.empty();
      out.push_back(lines[i]);
      continue;
    }
    for (std::string& l : WithTagMark(lines[i], tagLines.count(static_cast<int>(i + 1)) > 0)) out.push_back(std::move(l));
  }
  return out;
}

}  // namespace cv
