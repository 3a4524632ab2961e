/*
 * Reads deck files into the rows of the card table and writes them back. Both directions split a
 * line at its "//": loading takes the data parts, saving gathers the note parts of the file it
 * replaces. A load needs the header as the first data part, then looks up card lines and adds rows
 * or changes counts as the mode asks. Lines that find no card are handed to the caller, and a save
 * given them turns them into notes.
 */
#include "files/deck_file.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "common/deck_line.h"
#include "common/deck_text.h"
#include "common/text.h"
#include "deck/card_lookup.h"
#include "deck/messages.h"

namespace cv {

namespace {
constexpr std::string_view kSlashes =
    "//////////////////////////////////////////////////////////////////////////////";
static_assert(kSlashes.size() == 78);
}  // namespace

// Each entry starts with "//" and so has no data part; text in front of it would be taken for the
// header when the file is loaded.
const std::array<std::string_view, 15> kDefaultNotes = {
    kSlashes,
    "//Format: Card Name (can be abbreviated)| # of card| 10 Char. comment| tagged",
    "//Note: Omit the third comma if you do not want the card tagged",
    "//",
    "//Acceptable entries:",
    "//              mast zom b| 5|  neato|*",
    "//              drop honey|1|death crd",
    "//              fungas",
    "//              ifh bif|||",
    "//              fire storm|||*",
    "//",
    "//Note: Disable FAST LOAD in the \"cardvlt.cfg\" file for abbreviation support!",
    kSlashes,
    "//For a \".TEK\" You NEED the word \"cardvault\" on the first line",
    kSlashes,
};

// A line of only spaces counts as data and is returned, so an empty result means that the end was
// reached.
std::string ReadDataLine(TextReader& file) {
  std::string line;
  while (file.ReadLine(line)) {
    std::string_view data = SplitDeckLine(line).data;
    if (!data.empty()) return std::string(data);
  }
  return {};
}

std::string ReadNoteLine(TextReader& file) {
  std::string line;
  while (file.ReadLine(line)) {
    DeckFileLine split = SplitDeckLine(line);
    if (split.note) return std::string(*split.note);
  }
  return {};
}

// ReadNoteLine gives an empty string both for a bare "//" and at the end, so the list is cut after
// the last note with text: "a", "", "b", "" leaves three, the gap kept.
std::vector<std::string> ReadAllNoteLines(TextReader& file) {
  std::vector<std::string> notes;
  size_t last = 0;
  while (!file.AtEnd()) {
    notes.push_back(ReadNoteLine(file));
    if (!notes.back().empty()) last = notes.size();
  }
  notes.resize(last);
  return notes;
}

namespace {

// An Append of 60 and 50 gives "99", a Subtract of 5 from 2 gives "0"; the row stays in the deck
// even at 0.
std::string CountText(int n) { return std::to_string(std::clamp(n, 0, 99)); }

// Puts the row behind the deck's last one; false when no row is left for it.
bool AddRow(CardTable& t, const DeckRow& row, bool tagged) {
  if (t.DeckCount >= t.CardCount) return false;
  ++t.DeckCount;
  t.Rows[t.DeckCount] = row;
  // The caller reuses one row for all lines, so the tag is set from the line itself.
  t.Rows[t.DeckCount].Tagged = tagged;
  return true;
}

}  // namespace

std::string UnmatchedNotice(size_t count, std::string_view first) {
  constexpr size_t kStatusWidth = 69;  // the cells of the status line
  std::string head = count == 1 ? "&1 line matched no card: \"" : "&" + std::to_string(count) + " lines matched no card, first: \"";
  constexpr std::string_view kTail = "\"...";
  // For one line the head is 26 characters and the tail 4, so room is 70 - 26 - 4 = 40 and a
  // longer line is cut there.
  const size_t room = kStatusWidth + 1 - head.size() - kTail.size();  // the "&" takes no cell
  if (first.size() > room) first = first.substr(0, room);
  return head + std::string(first) + std::string(kTail);
}

bool LoadDeck(Console& c, const StatusSetup& status, const Settings& s, CardTable& t,
              CardDatabase& db, const std::string& path, LoadMode mode,
              std::vector<std::string>* unmatched, bool* stopped) {
  TextReader file;
  OpenDeckFile(file, path);  // a file saved in UTF-8 reads as CP437
  // The file is opened first, so an open that throws leaves the deck as it was; the header is
  // checked only after a Replace has emptied it.
  if (mode == LoadMode::Replace) {
    t.DeckCount = 0;
    ClearDeckRows(t);
  }
  const std::string header = ReadDataLine(file);
  // Drops keys typed earlier, so that an old Esc does not stop the load at its first line.
  FlushKeyboard(c);
  if (!IsDeckHeader(header)) {
    Notice(c, status, kMissingHeaderNotice);
    return false;
  }
  // The first deck row of every card name, as FindInDeck would find it; a
  // load only adds rows behind the others, so the first row stays first.
  std::unordered_map<std::string_view, int> firstRow;
  // emplace leaves a key that is already there alone, which keeps the lowest slot. The keys are
  // views, so the names must stay in place during the load.
  for (int slot = 1; slot <= t.DeckCount; ++slot) firstRow.emplace(t.NameOfSlot(slot).view(), slot);
  bool tableFull = false;  // some line found no room: the user is told once, at the end
  auto add = [&](const DeckRow& r, bool tagged) {
    ShowCounter(c, t.DeckCount);
    if (AddRow(t, r, tagged)) firstRow.emplace(t.NameOfSlot(t.DeckCount).view(), t.DeckCount);
    else tableFull = true;
  };
  std::vector<std::string> missed;  // the lines that matched no card
  DeckRow row;
  while (!file.AtEnd()) {
    const std::string data = ReadDataLine(file);
    if (!data.empty()) {
      const CardLine line = ParseCardLine(data);
      if (LookupCard(t, db, s, line.name, row)) {
        row.Count = line.count;
        // An empty comment leaves the one from the lookup standing when DefaultCommentsOnLoad is
        // set, and clears it otherwise.
        if (!line.comment.empty() || !s.DefaultCommentsOnLoad) row.Comment = line.comment;
        const auto found = firstRow.find(t.Names[row.CardIndex].view());
        // Slots start at 1, so 0 can mean that the deck lacks the card.
        const int d = found == firstRow.end() ? 0 : found->second;
        if (d == 0 && mode != LoadMode::Subtract) {
          add(row, line.tagged);
        } else if (d > 0 && mode != LoadMode::Replace) {
          DeckRow& had = t.Rows[d];
          const int n = CountNumber(had.Count), more = CountNumber(row.Count);
          had.Count = CountText(mode == LoadMode::Append ? n + more : n - more);
          if (line.tagged) had.Tagged = true;
        } else if (d > 0) {
          // The same card again: a second row, paid for with a table entry.
          if (AddTableEntry(t)) add(row, line.tagged);
          else tableFull = true;
        }
      } else if (std::string written = TrimSpaces(data); !written.empty()) {
        // A line of only spaces trims to nothing and is not reported.
        missed.push_back(std::move(written));
      }
    }
    if (EscPressed(c)) {
      // Written only on Esc, so the caller must set it to false beforehand; Esc after the last
      // line counts as a full load.
      if (stopped) *stopped = !file.AtEnd();
      break;
    }
  }
  if (tableFull) Notice(c, status, kTableFullNotice);
  if (!missed.empty()) Notice(c, status, UnmatchedNotice(missed.size(), missed.front()));
  if (unmatched) unmatched->insert(unmatched->end(), missed.begin(), missed.end());
  return true;
}

void SaveDeck(const Settings& s, const CardTable& t, const std::string& path,
              const std::vector<std::string>& unmatched) {
  std::vector<std::string> notes;
  bool keepNotes = FileExists(path);
  if (keepNotes) {
    TextReader old;
    OpenDeckFile(old, path);
    notes = ReadAllNoteLines(old);  // each whole: a note line read back fits a line again
    if (notes.empty()) notes.emplace_back();  // one "//" stays
  }
  TextWriter out(path, WriteMode::Replace);
  // The list is not cleared here: saving it again to the same file would repeat lines already read
  // back as notes.
  for (const std::string& line : unmatched)
    for (const std::string& note : NoteFileLines(NotFoundNote(line))) out.WriteLine(note);
  if (keepNotes) {
    for (const std::string& note : notes) out.WriteLine("//" + note);
  } else if (s.DefaultNotesOnSave) {
    for (std::string_view note : kDefaultNotes) out.WriteLine(note);
  }
  out.WriteLine(kDeckFileHeader);
  for (int slot = 1; slot <= t.DeckCount; ++slot) {
    const DeckRow& r = t.Rows[slot];
    out.WriteLine(FormatCardLine(t.NameOfSlot(slot).view(), r.Count.view(), r.Comment.view(), r.Tagged));
  }
  out.Close();
}

}  // namespace cv
