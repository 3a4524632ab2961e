#include "files/deck_notes.h"

#include "deck/settings.h"
#include "platform/output_file.h"
#include "platform/text_file.h"

namespace cv {
namespace {

// The note of the next line that holds "//"; false at the end of the file.
bool NextNote(TextReader& file, std::string& note) {
  std::string line;
  while (file.ReadLine(line)) {
    size_t at = line.find("//");
    if (at == std::string::npos) continue;
    note = line.substr(at + 2);
    return true;
  }
  return false;
}

}  // namespace

void ReadDeckNotes(const std::string& deckPath, NoteLines& notes) {
  TextReader file(deckPath);
  std::string note;
  for (ShortString<80>& line : notes) line = NextNote(file, note) ? std::string_view(note) : "";
}

void RewriteDeckNotes(const std::string& deckPath, const NoteLines& notes) {
  TextReader deck(deckPath);
  std::string text;
  for (int k = 1; k <= LastNoteLine(notes); ++k) text.append("//").append(NoteLine(notes, k).view()).append("\r\n");
  while (!deck.AtEnd()) text.append(ReadConfigLine(deck).view()).append("\r\n");
  deck.Close();
  OutputFile out(deckPath, WriteMode::Replace);
  out.Write(text);
  out.Close();
}

}  // namespace cv
