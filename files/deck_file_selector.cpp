#include "files/deck_file_selector.h"

#include <array>
#include <vector>

#include "common/text.h"
#include "deck/messages.h"
#include "files/file_notice.h"
#include "platform/cp437.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "screen/crunched.h"
#include "screen/mouse.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr int kGridSide = 8;
constexpr uint8_t kCellColour = 7, kSelectedColour = 15;
// The longest names the delete question and the missing file's notice show
// whole: with "Delete: file \"", ".tek\"?" and " (Y)es, (N)o \xF0 ", or with
// "File \"", ".tek\" not found...", they fill the 69 cells of the status line.
constexpr size_t kQuestionNameWidth = 69 - 14 - 6 - 15;
constexpr size_t kNoticeNameWidth = 69 - 6 - 17;

// The name cut to width, a "~" standing for the rest.
std::string Shown(const std::string& name, size_t width) {
  return name.size() <= width ? name : name.substr(0, width - 1) + "~";
}

std::string NotFoundNotice(const std::string& name) {
  return "&File \"" + Shown(name, kNoticeNameWidth) + ".tek\" not found...";
}

struct Entry {
  std::string name;  // the file name without ".tek", CP437
  std::string file;  // the file name as the folder spells it
};

// The quicksort of the list, by plain byte order of the names.
void Sort(std::vector<Entry>& a, int lo, int hi) {
  int i = lo, j = hi;
  // A copy, because the swaps below may move the entry it comes from.
  const std::string pivot = a[static_cast<size_t>((lo + hi) / 2)].name;
  // The pivot's value lies within the range, so both scans stop inside it without a bounds test;
  // this needs lo <= hi, and Build returns before the sort when the list is empty.
  do {
    while (a[static_cast<size_t>(i)].name < pivot) ++i;
    while (pivot < a[static_cast<size_t>(j)].name) --j;
    if (i <= j) {
      std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) Sort(a, lo, j);
  if (i < hi) Sort(a, i, hi);
}

struct Selector {
  Console& c;
  const StatusSetup& status;
  const std::string& folder;
  std::vector<Entry> list;  // in grid order: cell (col, row) is entry (col - 1) * 8 + row - 1
  int col = 1, row = 1;

  int Count() const { return static_cast<int>(list.size()); }
  bool Used(int cl, int rw) const {
    return cl >= 1 && cl <= kGridSide && rw >= 1 && rw <= kGridSide && (cl - 1) * kGridSide + rw - 1 < Count();
  }
  const Entry& At(int cl, int rw) const { return list[static_cast<size_t>((cl - 1) * kGridSide + rw - 1)]; }
  std::string PathOf(const Entry& e) const { return JoinPath(folder, e.file); }

  void DrawCell(int cl, int rw, uint8_t colour) {
    if (!Used(cl, rw)) return;
    // Cells are 9 columns apart from column 3, and the first row is screen row 37: cell (2, 3)
    // starts at column 12, row 39. The click test in DeckFileSelector undoes this formula, so the
    // two must change together.
    WriteAt(c, 9 * cl - 6, 36 + rw, LowerAscii(At(cl, rw).name.substr(0, 8)), colour, 0);
  }

  // Reads the folder and draws the grid; false when it holds no deck file
  // (or is gone: a notice says so).
  bool Build(const std::string& preselect) {
    list.clear();
    std::vector<std::string> files;
    if (auto failed = AttemptFileOperation([&] { files = FindFiles(folder, ".tek"); })) {
      std::string shown = folder;
      while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
      ShowCannot(c, status, "open", shown, failed->fault);
      return false;
    }
    for (const std::string& file : files) {
      if (Count() == kSelectorCells) break;
      // A deck name is text of the screen's code page; a file whose name it
      // cannot spell could be neither loaded nor saved by that name.
      std::string cp437 = Utf8ToCp437(std::string_view(file).substr(0, file.size() - 4));
      if (Cp437ToUtf8(cp437) + file.substr(file.size() - 4) != file) continue;
      list.push_back({std::move(cp437), file});
    }
    if (list.empty()) {
      Notice(c, status, kNoFilesNotice);
      return false;
    }
    DrawCrunched(c, DeckSelectPanel, kPanelRow);
    ShowStatus(c, status, kSelectorHint);
    Sort(list, 0, Count() - 1);
    col = row = 0;
    for (int i = 0; i < Count(); ++i) {
      const int cl = i / kGridSide + 1, rw = i % kGridSide + 1;
      DrawCell(cl, rw, kCellColour);
      if (col == 0 && UpperAscii(list[static_cast<size_t>(i)].name) == UpperAscii(preselect)) {
        col = cl;
        row = rw;
      }
    }
    if (col == 0) col = row = 1;
    DrawCell(col, row, kSelectedColour);
    return true;
  }

  void ToLast() {
    // With 10 files the last entry is 9: column 9 / 8 + 1 = 2, row 9 % 8 + 1 = 2.
    col = (Count() - 1) / kGridSide + 1;
    row = (Count() - 1) % kGridSide + 1;
  }
};

}  // namespace

bool DeckFileSelector(Console& c, const StatusSetup& status, const std::string& folder, std::string& name) {
  Selector sel{c, status, folder, {}};
  if (!sel.Build(name)) return false;
  for (;;) {
    const int oldCol = sel.col, oldRow = sel.row;
    WaitForInput(c);
    KeyCode key = 0;
    if (KeyPressed(c)) {
      key = ReadKeyCode(c);
    } else {
      const int x = PointerColumn(c, status.shifts), y = PointerRow(c, status.shifts);
      if (InRect(x, y, 3, 37, 73, 44)) {
        const int cl = (x - 3) / 9 + 1, rw = y - 36;
        if (sel.Used(cl, rw)) {
          if (cl == sel.col && rw == sel.row) key = kKeyEnter;
          else sel.col = cl, sel.row = rw;
        }
      }
      WaitButtonsReleased(c);
    }
    switch (key) {
      case kKeyEnter:
        if (!FileExists(sel.PathOf(sel.At(sel.col, sel.row)))) {
          // Gone since the list was made: said, and the list made anew.
          Notice(c, status, NotFoundNotice(sel.At(sel.col, sel.row).name));
          if (!sel.Build(name)) return false;
          continue;
        }
        name = sel.At(sel.col, sel.row).name;
        return true;
      case kKeyEsc:
        return false;
      case kKeyHome:
        sel.col = sel.row = 1;
        break;
      case kKeyEnd:
        sel.ToLast();
        break;
      case kKeyUp:
        if (sel.row > 1) --sel.row;
        else if (sel.col > 1) --sel.col, sel.row = kGridSide;
        break;
      case kKeyDown:
        if (sel.row < kGridSide) {
          if (sel.Used(sel.col, sel.row + 1)) ++sel.row;
        } else if (sel.Used(sel.col + 1, 1)) {
          ++sel.col;
          sel.row = 1;
        }
        break;
      case kKeyLeft:
        if (sel.col > 1) --sel.col;
        else sel.row = 1;
        break;
      case kKeyRight:
        if (sel.Used(sel.col + 1, sel.row)) ++sel.col;
        else sel.ToLast();
        break;
      case kKeyDel: {
        const Entry picked = sel.At(sel.col, sel.row);
        // A long name is cut so that the answers still show.
        const std::string question = "?Delete: file \"" + Shown(picked.name, kQuestionNameWidth) + ".tek\"?";
        if (ShowStatus(c, status, question, 7, kYesNo) == kAnswerYes) {
          const std::string path = sel.PathOf(picked);
          if (auto failed = AttemptFileOperation([&] { DeleteFile(path); })) {
            if (failed->fault == FileFault::FolderMissing)
              Notice(c, status, NotFoundNotice(picked.name));
            else
              ShowCannot(c, status, "delete", path, failed->fault);
          }
          if (!sel.Build(name)) return false;
          continue;  // a new grid, drawn afresh
        }
        ShowStatus(c, status, kSelectorHint);
        break;
      }
      default:
        break;
    }
    if (sel.col != oldCol || sel.row != oldRow) {
      sel.DrawCell(oldCol, oldRow, kCellColour);
      sel.DrawCell(sel.col, sel.row, kSelectedColour);
    }
  }
}

}  // namespace cv
