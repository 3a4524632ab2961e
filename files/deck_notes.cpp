#include "files/deck_notes.h"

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
  TextReader deck;
  OpenDeckFile(deck, deckPath);  // rewritten in CP437, the file's own code page
  std::string text;
  for (int k = 1; k <= LastNoteLine(notes); ++k) text.append("//").append(NoteLine(notes, k).view()).append("\r\n");
  while (!deck.AtEnd()) text.append(ReadConfigLine(deck).view()).append("\r\n");
  deck.Close();
  OutputFile out(deckPath, WriteMode::Replace);
  out.Write(text);
  out.Close();
}

}  // namespace cv
