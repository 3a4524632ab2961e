#include "tools/deckcheck/tagged_copy.h"

#include "common/deck_line.h"

namespace cv {
namespace {

bool SameFields(const CardLine& a, const CardLine& b) {
  return a.name == b.name && a.count == b.count && a.comment == b.comment;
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

}  // namespace

std::string WithTagMark(std::string_view line, bool tagged) {
  const DeckFileLine split = SplitDeckLine(line);
  const CardLine before = ParseCardLine(split.data);
  if (before.tagged == tagged) return std::string(line);
  std::string data = EditedData(split.data, tagged);
  CardLine after = ParseCardLine(data);
  if (!SameFields(before, after) || after.tagged != tagged)
    data = FormatCardLine(before.name, before.count, before.comment, tagged);
  if (split.note) data += "//" + std::string(*split.note);
  return data;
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
    out.push_back(WithTagMark(lines[i], tagLines.count(static_cast<int>(i + 1)) > 0));
  }
  return out;
}

}  // namespace cv
