// Fuzz target: arbitrary bytes as a deck file through the deck manager's
// load, save and notes rewrite. A save read back gives the rows the load
// gave; the notes rewrite keeps every card line and the notes it was given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/deck_line.h"
#include "common/deck_text.h"
#include "common/text.h"
#include "files/deck_file.h"
#include "files/deck_notes.h"
#include "tests/app/app_fixture.h"

namespace {

using cv::testing::AppFolder;
using cv::testing::HeadlessRun;

// The workspace folder, made once.
struct Session {
  AppFolder folder;
  Session() {
    std::vector<cv::CardRecord> cards = cv::testing::SampleCards();
    // Names that share words, a long one and one of the code page's letters.
    cards.push_back(cv::testing::Card("Fire", 12, "Instant", "1R"));
    cards.push_back(cv::testing::Card("Fire / Ice", 12, "Instant", "1R"));
    cards.push_back(cv::testing::Card("Angus Mackenzie the Peacef", 15, "Summon", "WUG"));
    cards.push_back(cv::testing::Card("Ifh-B\xa1" "ff Efreet", 10, "Summon", "2GG"));
    folder.WriteConfig(cv::testing::PlainConfig());
    folder.WriteColourLists();
    folder.WriteDatabase(cards);
  }
};

Session& TheSession() {
  static Session* session = new Session;
  return *session;
}

// The deck's rows as the load left them: card, count, comment and tag,
// without the spaces at the comment's end when asked.
std::vector<std::string> Rows(const cv::CardTable& t, bool trimComments) {
  std::vector<std::string> rows;
  for (int s = 1; s <= t.DeckCount; ++s) {
    const cv::DeckRow& r = t.Rows[s];
    const std::string comment = trimComments ? cv::TrimRight(r.Comment.view(), ' ') : r.Comment.str();
    rows.push_back(std::to_string(r.CardIndex) + "|" + r.Count.str() + "|" + comment +
                   (r.Tagged ? "|*" : ""));
  }
  return rows;
}

std::vector<std::string> Load(cv::Workspace& w, const std::string& path) {
  cv::LoadDeck(w.console, w.status, w.settings, w.cards, w.database, path, cv::LoadMode::Replace);
  return Rows(w.cards, false);
}

// The data parts of the file's lines, trimmed, that are not empty; blank
// tells whether a data part was spaces alone.
std::vector<std::string> DataLines(const std::string& path, bool& blank) {
  std::vector<std::string> lines;
  cv::TextReader in;
  cv::OpenDeckFile(in, path);
  std::string line;
  while (in.ReadLine(line)) {
    const std::string_view part = cv::SplitDeckLine(line).data;
    std::string data = cv::TrimSpaces(part);
    if (data.empty() && !part.empty()) blank = true;
    else if (!data.empty()) lines.push_back(data);
  }
  return lines;
}

std::vector<std::string> Notes(const cv::NoteLines& notes, int upTo) {
  std::vector<std::string> out;
  for (int k = 1; k <= upTo; ++k) out.push_back(cv::NoteLine(notes, k).str());
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Says what differs, for the crash report, and stops.
[[noreturn]] void Differ(const char* what, const std::vector<std::string>& before,
                         const std::vector<std::string>& after) {
  const std::string text = std::string(what) + "\n--- before\n" + Joined(before) + "--- after\n" + Joined(after);
  std::fwrite(text.data(), 1, text.size(), stderr);
  __builtin_trap();
}

// The deck manager writes CP437; a file of it that is valid UTF-8 throughout
// is read as a modern editor's UTF-8, so its high characters read otherwise.
bool ReadsAsUtf8(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return cv::IsUtf8Text(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session& s = TheSession();
  // A fresh run each time: the notices of many loads add up to more idle time
  // than the headless console allows a run.
  HeadlessRun run;
  if (!cv::StartUp(*run.w, {})) __builtin_trap();
  cv::Workspace& w = *run.w;
  const std::string deck = s.folder.Write("fuzz.tek", std::string(reinterpret_cast<const char*>(data), size));
  const std::string saved = s.folder.Path("saved.tek");
  std::filesystem::remove(saved);

  // A tagged row without a comment is written "| |*", which reads back as a
  // comment of one space; from then on a save reads back exactly.
  const std::vector<std::string> loaded = Load(w, deck);
  const std::vector<std::string> trimmed = Rows(w.cards, true);
  cv::SaveDeck(w.settings, w.cards, saved);
  if (ReadsAsUtf8(saved)) return 0;
  const std::vector<std::string> reloaded = Load(w, saved);
  if (Rows(w.cards, true) != trimmed) Differ("the saved deck reads back otherwise", trimmed, Rows(w.cards, true));
  std::filesystem::remove(saved);
  cv::SaveDeck(w.settings, w.cards, saved);
  if (Load(w, saved) != reloaded) Differ("a second save reads back otherwise", reloaded, Load(w, saved));

  // The notes rewrite: the card lines stay, the first 45 notes are the file's.
  bool blankData = false;
  const std::vector<std::string> before = DataLines(deck, blankData);
  cv::NoteLines notes;
  cv::ReadDeckNotes(deck, notes);
  cv::RewriteDeckNotes(deck, notes);
  if (ReadsAsUtf8(deck)) return 0;
  bool blankAfter = false;
  const std::vector<std::string> kept = DataLines(deck, blankAfter);
  if (kept != before) Differ("the notes rewrite changed the card lines", before, kept);
  cv::NoteLines after;
  cv::ReadDeckNotes(deck, after);
  if (Notes(after, cv::kNoteBufferLines) != Notes(notes, cv::kMaxNoteLines))
    Differ("the notes read back otherwise", Notes(notes, cv::kMaxNoteLines), Notes(after, cv::kNoteBufferLines));
  // A data part of spaces alone is a row of the first card, and the rewrite
  // drops it as a line with nothing left; other files load as before.
  const std::vector<std::string> rewritten = Load(w, deck);
  if (rewritten != loaded && !blankData) Differ("the rewritten deck loads otherwise", loaded, rewritten);
  return 0;
}
