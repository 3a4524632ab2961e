#include "files/deck_notes.h"

#include <algorithm>
#include <vector>

#include "common/deck_text.h"
#include "deck/settings.h"
#include "files/deck_file.h"
#include "platform/output_file.h"
#include "platform/text_file.h"

namespace cv {

void ReadDeckNotes(const std::string& deckPath, NoteLines& notes) {
  TextReader file;
  OpenDeckFile(file, deckPath);
  for (ShortString<80>& line : notes) line = ReadNoteLine(file);
}

void RewriteDeckNotes(const std::string& deckPath, const NoteLines& notes) {
  // The note lines past the editor's 45 stay as they stood, behind the edited
  // ones, which then keep all their 45 places.
  std::vector<std::string> beyond;
  {
    TextReader old;
    OpenDeckFile(old, deckPath);
    beyond = ReadAllNoteLines(old);
  }
  beyond.erase(beyond.begin(), beyond.begin() + std::min<ptrdiff_t>(kMaxNoteLines, std::ssize(beyond)));
  const int last = beyond.empty() ? LastNoteLine(notes) : kMaxNoteLines;
  TextReader deck;
  OpenDeckFile(deck, deckPath);  // rewritten in CP437, the file's own code page
  std::string text;
  for (int k = 1; k <= last; ++k) text.append("//").append(NoteLine(notes, k).view()).append("\r\n");
  for (const std::string& note : beyond) text.append("//").append(note).append("\r\n");
  while (!deck.AtEnd()) text.append(ReadConfigLine(deck).view()).append("\r\n");
  deck.Close();
  OutputFile out(deckPath, WriteMode::Replace);
  out.Write(text);
  out.Close();
}

}  // namespace cv
