#include "files/deck_notes.h"

#include <algorithm>
#include <vector>

#include "common/deck_line.h"
#include "common/deck_text.h"
#include "common/text.h"
#include "deck/settings.h"
#include "files/deck_file.h"
#include "platform/output_file.h"
#include "platform/text_file.h"

namespace cv {
namespace {

bool SameCardLine(const CardLine& a, const CardLine& b) {
  return a.name == b.name && a.count == b.count && a.comment == b.comment && a.tagged == b.tagged;
}

// The next line's data part (before its "//") with the spaces at its ends
// removed, passing over lines with nothing else; empty at the end. A card
// line that reads otherwise without those spaces keeps them (a comment of
// one space keeps the database's default comment away), so that the rewrite
// changes no card.
std::string NextDataPart(TextReader& file, bool cardLine) {
  std::string line;
  while (file.ReadLine(line)) {
    const std::string_view data = StripComment(line);
    if (data.find_first_not_of(' ') == std::string_view::npos) continue;
    std::string trimmed = TrimSpaces(data);
    if (cardLine && !SameCardLine(ParseCardLine(trimmed), ParseCardLine(data))) return std::string(data);
    return trimmed;
  }
  return {};
}

}  // namespace

void ReadDeckNotes(const std::string& deckPath, NoteLines& notes) {
  TextReader file;
  OpenDeckFile(file, deckPath);
  for (ShortString<80>& line : notes) line = ReadNoteLine(file);
}

void RewriteDeckNotes(const std::string& deckPath, const NoteLines& notes) {
  // The note lines past the editor's 45 stay as they stood, behind the edited
  // ones, which then keep all their 45 places.
  std::vector<std::string> old;
  {
    TextReader file;
    OpenDeckFile(file, deckPath);
    old = ReadAllNoteLines(file);
  }
  const std::vector<std::string> beyond(old.begin() + std::min<ptrdiff_t>(kMaxNoteLines, std::ssize(old)), old.end());
  const int last = beyond.empty() ? LastNoteLine(notes) : kMaxNoteLines;
  TextReader deck;
  OpenDeckFile(deck, deckPath);  // rewritten in CP437, the file's own code page
  std::string text;
  // A line wider than the editor shows that was not edited keeps its end.
  for (int k = 1; k <= last; ++k) {
    const std::string_view edited = NoteLine(notes, k).view();
    const std::string_view was = k <= std::ssize(old) ? std::string_view(old[static_cast<size_t>(k - 1)]) : std::string_view();
    const bool unchanged = edited.size() >= kNoteWidth && was.size() > edited.size() && was.starts_with(edited);
    text.append("//").append(unchanged ? was : edited).append("\r\n");
  }
  for (const std::string& note : beyond) text.append("//").append(note).append("\r\n");
  for (bool header = true; !deck.AtEnd(); header = false) text.append(NextDataPart(deck, !header)).append("\r\n");
  deck.Close();
  OutputFile out(deckPath, WriteMode::Replace);
  out.Write(text);
  out.Close();
}

}  // namespace cv
