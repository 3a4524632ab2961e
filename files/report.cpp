/*
 * Builds the deck report in memory and sends it to the printer or to a text file. PrintReport
 * settles the destination and reads the notes, then ReportBody joins summary, notes, rows and
 * frame, with AppendRowLine laying each row into fixed columns. The block frame is copied from the
 * screen cells as they stand at the call, so the grid header and lower panel must be on the screen
 * then. The title is a separate piece, which the printer path sends first to learn whether the
 * printer takes text.
 */
#include "files/report.h"

#include <charconv>
#include <cstring>
#include <cstdio>
#include <optional>

#include "deck/messages.h"
#include "files/deck_commands.h"
#include "files/deck_notes.h"
#include "files/output_name.h"
#include "files/file_notice.h"
#include "platform/path_search.h"
#include "platform/system.h"

namespace cv {
namespace {

constexpr size_t kNameWidth = 26;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kPageEnd = "\f\r\n";

// The frame characters of the two styles.
struct FrameStyle {
  char start, separator, end;
};
constexpr FrameStyle kBlockStyle{'\xDD', '\xB3', '\xDE'};
constexpr FrameStyle kAsciiStyle{'|', '|', '|'};

// Drops the first character unchecked; the rest must be a number to its last character. "$1.50"
// gives 1.5, while "$1.50x", "$" and an empty value give 0.
double ValueNumber(std::string_view value) {
  if (value.size() < 2) return 0;
  value.remove_prefix(1);
  double number = 0;
  auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), number);
  return err == std::errc() && end == value.data() + value.size() ? number : 0;
}

// Columns 1-78 of a screen row; characters below 32 become spaces when asked.
std::string ScreenLine(const VideoState& screen, int row, bool controlsAsSpaces) {
  std::string line(kReportLineWidth, ' ');
  for (int col = 1; col <= kReportLineWidth; ++col) {
    uint8_t ch = screen.cells[CellIndex(col, row)].ch;
    // A skipped code leaves the space the line was filled with. Written out, a 10 or a 12 would
    // act as a line feed or a form feed.
    if (!controlsAsSpaces || ch >= 32) line[static_cast<size_t>(col - 1)] = static_cast<char>(ch);
  }
  return line;
}

std::string Dashes() { return std::string(kReportLineWidth, '-'); }

// One row line straight onto the end of out (the report is written in one
// piece): the line starts as spaces and every field is copied into its place.
void AppendRowLine(std::string& out, const CardTable& t, const Settings& s, int slot) {
  const DeckRow& row = t.Rows[slot];
  const FrameStyle& f = s.AsciiFrames ? kAsciiStyle : kBlockStyle;
  // Kept as an offset because the resize may move the buffer; p is taken after it and holds only
  // until out grows again.
  const size_t start = out.size();
  out.resize(start + kReportLineWidth, ' ');
  char* p = out.data() + start;
  // Cuts a text that is too long, and moves on by the full width whatever the length, so a short
  // or empty field keeps its spaces and the next columns stay in line.
  auto left = [&p](std::string_view text, size_t width, char after) {
    text = text.substr(0, width);
    std::memcpy(p, text.data(), text.size());
    p += width;
    *p++ = after;
  };
  auto right = [&p](std::string_view text, size_t width, char after) {
    text = text.substr(0, width);
    // "4" in a width of 2 lands as " 4".
    std::memcpy(p + (width - text.size()), text.data(), text.size());
    p += width;
    *p++ = after;
  };
  *p++ = row.Tagged ? static_cast<char>(s.TickChar) : ' ';
  *p++ = f.start;
  // The tick and the frame start take 2 places, the fields with the character after each
  // 27+11+3+9+8+11+7 = 76, together the 78 of kReportLineWidth. A changed width must keep that
  // sum, or the copies run past the end of the resized string.
  left(t.NameOfSlot(slot).view(), kNameWidth, f.separator);
  left(row.Comment.view(), 10, f.separator);
  right(row.Count.view(), 2, f.separator);
  left(row.CardType.view(), 8, f.separator);
  right(row.Cost.view(), 7, f.separator);
  right(row.Rarity.view(), 10, f.separator);
  right(row.Value.view(), 6, f.end);
}

}  // namespace

double DeckValue(const CardTable& t, int n) {
  double total = 0;
  for (int s = 1; s <= n; ++s) {
    const DeckRow& row = t.Rows[s];
    int count = CountNumber(row.Count);
    // Four copies at "$1.50" add 6.00.
    if (count != 0) total += count * ValueNumber(row.Value.view());
  }
  return total;
}

std::string ReportRowLine(const CardTable& t, const Settings& s, int slot) {
  std::string line;
  AppendRowLine(line, t, s, slot);
  return line;
}

std::string ReportTitle() { return "\r\nCARDVAULT REPORT\r\n"; }

std::string ReportBody(const VideoState& screen, const CardTable& t, const Settings& s,
                       std::string_view listName, const NoteLines* notes, bool printer) {
  const int n = t.DeckCount;
  std::string out;
  out.reserve(2048 + static_cast<size_t>(n) * (kReportLineWidth + 2));
  auto line = [&out](std::string_view text) { out.append(text).append(kLineEnd); };

  char value[64];
  std::snprintf(value, sizeof value, "%.2f", DeckValue(t, n));
  line("");
  line("List: " + std::string(listName) + "     Total number of cards: " + std::to_string(DeckTotal(t, n)) +
       "     Total value: $" + value);
  line("");

  // With the option on, the heading appears even when notes is null; the text below it then says
  // that none were found.
  if (s.PrintNotes) {
    line("Notes:");
    line("");
    if (notes != nullptr) {
      for (int k = 1; k <= LastNoteLine(*notes); ++k) line(NoteLine(*notes, k).view());
    } else {
      line("No notes found.");
    }
    // On the printer the notes end their page, so the rows start on a fresh one.
    out.append(printer ? kPageEnd : kLineEnd);
  }

  if (s.AsciiFrames) {
    line(Dashes());
  } else {
    line(ScreenLine(screen, 5, false));
    line(ScreenLine(screen, 6, false));
  }

  for (int slot = 1; slot <= n; ++slot) {
    AppendRowLine(out, t, s, slot);
    out.append(kLineEnd);
    // Feeds after rows 55, 110 and so on. With exactly 55 rows the footer therefore begins on a
    // new page.
    if (printer && slot % kRowsPerPage == 0) out.append(kPageEnd);
  }

  if (s.AsciiFrames) {
    line(Dashes());
  } else {
    // The panel is 11 lines, so 44 rows on the last page still leave room: 44 + 11 = 55. With 45
    // rows the feed comes after screen row 35, and rows 36 to 45 go to the next page.
    for (int row = 35; row <= 45; ++row) {
      line(ScreenLine(screen, row, true));
      // A footer that would not fit below the rows starts on a page of its own.
      if (printer && row == 35 && n % kRowsPerPage > 44) out.append(kPageEnd);
    }
  }
  if (printer) out.append(kPageEnd);
  return out;
}

bool PrintReport(Console& c, const StatusSetup& status, const CardTable& t, const Settings& s,
                 const DeckValues& deck) {
  const std::string listName = DeckSideListName(deck, kReportExtension);
  // The deck file's notes, when the report carries them; false (after the
  // notice) when the file is there but cannot be read.
  NoteLines notes;
  bool hasNotes = false;
  // Also true when there is nothing to read, with the option off or no deck file; hasNotes then
  // stays false and the report gets a null pointer.
  auto readNotes = [&] {
    const std::string deckPath = DeckFilePath(deck);
    hasNotes = s.PrintNotes && FileExists(deckPath);
    if (!hasNotes) return true;
    const auto failed = AttemptFileOperation([&] { ReadDeckNotes(deckPath, notes); });
    if (failed) ShowCannot(c, status, "read", deckPath, failed->fault);
    return !failed;
  };
  // Looks at hasNotes when it is called, so readNotes must have run before.
  auto body = [&](bool printer) { return ReportBody(c.video, t, s, listName, hasNotes ? &notes : nullptr, printer); };

  if (s.PrintToPrinter) {
    // Comes before the printer is opened, so unreadable notes end the command with nothing
    // printed.
    if (!readNotes()) return false;
    Printer printer;
    if (!printer.Open() || !printer.Write(ReportTitle())) {
      Notice(c, status, kPrinterNotReadyNotice);
      return false;
    }
    printer.Write(body(true));  // later write errors go unreported, as on paper
    return true;
  }

  const std::string path = DeckSideFileName(deck, kReportExtension);
  std::optional<WriteMode> mode = AskWriteMode(c, status, path, kReportExistsQuestion);
  // A cancelled question returns here before the notes are read.
  if (!mode || !readNotes()) return false;
  // A report that cannot be written leaves the old file as it was.
  const auto failed = AttemptFileOperation([&] {
    // Opening, both writes and the close run inside the attempt, so a failure that shows only at
    // Close still reaches the notice and the result.
    OutputFile out(path, *mode);
    out.Write(ReportTitle());
    out.Write(body(false));
    out.Close();
  });
  if (failed) ShowCannot(c, status, "write", path, failed->fault);
  return !failed;
}

}  // namespace cv
