#include "app/startup.h"

#include "app/command_loop.h"
#include "common/deck_text.h"
#include "platform/cp437.h"
#include "platform/exit_status.h"
#include "platform/files.h"
#include "platform/leftover_files.h"
#include "platform/io_error.h"
#include "screen/crunched.h"
#include "screen/mouse.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {

const std::array<std::vector<std::string_view>, kClosingQuotations> ClosingQuotations = {{
    {"\"A deck is only as strong as the card you forgot to shuffle in.\"",
     "                     -Old tournament saying"},
    {"\"Count your lands twice and your blessings once: the lands are",
     " what win the game.\"",
     "                     -A patient deck builder"},
    {"\"Every collection starts with one card and a shoebox. Nobody",
     " remembers when the shoebox became a cupboard, or when the",
     " cupboard became a room.\"",
     "                     -Notes of a collector"},
    {"\"The best draw is the one you planned for.\"",
     "                     -Sideboard wisdom"},
    {"\"Too few lands is a state of mind. So is too many.\"",
     "                     -Overheard at the card shop"},
    {"\"Sort by colour, then by cost, then by how much you love them.\"",
     "                     -A tidy player"},
    {"\"Save early, save often, and never lend out your favourite",
     " deck the night before a tournament.\"",
     "                     -Hard-won experience"},
}};

namespace {

constexpr int kConsoleGrey = 8;

// Reports a missing data file on the console; start-up then ends.
void ReportMissing(Console& c, std::string_view fileName) {
  ConsoleWrite(c, MissingFileMessage(fileName) + "\n", kConsoleGrey);
}

// Looks a data file up in the current directory and then along PATH.
bool Locate(Console& c, std::string_view searchName, std::string_view shownName,
            std::string& path) {
  std::optional<std::string> found = FindDataFile(searchName);
  if (!found) {
    ReportMissing(c, shownName);
    return false;
  }
  path = *found;
  return true;
}

// The colour lists in the order they are looked for.
bool ReadColourLists(Workspace& w) {
  Console& c = w.console;
  Settings& s = w.settings;
  std::string text, comment, rarity, type;
  if (!Locate(c, "TEXTCOLR.LST", "textcolr.lst", text)) return false;
  ReadColourList(text, s.TextMap, s.Keywords);
  if (!Locate(c, "CMNTCOLR.LST", "cmntcolr.lst", comment)) return false;
  if (s.ColourComments) ReadCommentColourList(comment, s);
  if (!Locate(c, "RARECOLR.LST", "rarecolr.lst", rarity)) return false;
  ReadColourList(rarity, s.RarityMap, s.Keywords);
  if (!Locate(c, "TYPECOLR.LST", "typecolr.lst", type)) return false;
  ReadColourList(type, s.RarityMap, s.Types);  // its character entries colour rarities
  return true;
}

void InitMouse(Workspace& w) {
  Console& c = w.console;
  MouseInit(c, w.status.shifts);
  if (!w.settings.Mouse) MouseSwitchOff(c);
  if (MousePresent(c)) {
    SetPointer(c, w.status.shifts, 1, 1);
    SetPointerWindow(c, w.status.shifts, 1, 1, 80, 50);
    ShowPointer(c);
  }
}

// The notice for a deck file name that the screen's code page cannot spell,
// the name cut to fit the status line.
std::string UnspellableNameNotice(std::string_view shown) {
  constexpr size_t kShownName = 22;
  return "&Cannot spell \"" + std::string(shown.substr(0, kShownName)) + "\": rename the file, or use Alt+F...";
}

}  // namespace

DeckValues SplitDeckPath(std::string_view path) {
  DeckValues d;
  size_t slash = path.find_last_of('/');
  std::string_view rest = path;
  if (slash != std::string_view::npos) {
    d.directory = std::string(path.substr(0, slash + 1));
    rest = path.substr(slash + 1);
  }
  size_t dot = rest.find_last_of('.');
  if (dot == std::string_view::npos) {
    d.name = std::string(rest);
    d.extension.clear();
  } else {
    d.name = std::string(rest.substr(0, dot));
    d.extension = std::string(rest.substr(dot));
  }
  if (d.extension.empty() || d.extension == ".") d.extension = ".tek";
  return d;
}

bool StartUp(Workspace& w, const std::vector<std::string>& args) {
  Console& c = w.console;
  Settings& s = w.settings;

  SeedRandomFromClock(c);
  ConsoleWrite(c, "Init CVX graphics daemon pipeline burst cache support...\n", kConsoleGrey);
  ConsoleWrite(c, "Init parallax rendering engine...\n", kConsoleGrey);
  // A deck in a folder that is not there could never be saved: said now,
  // before anything is entered.
  if (!args.empty()) {
    const std::string folder = SplitDeckPath(args[0]).directory;
    if (!folder.empty() && !IsFolder(folder)) {
      ConsoleWrite(c, "ERROR: Missing folder \"" + Utf8ToCp437(folder) + "\", make sure you are in the right dir.\n",
                   kConsoleGrey);
      return false;
    }
  }
  if (!Locate(c, "CARDVLT.CVX", kCardDatabaseName, w.databasePath)) return false;
  w.deck = DeckValues{};
  w.deck.extension.clear();
  w.cards.DeckCount = 0;

  ConsoleWrite(c, "Read CFG file settings...\n", kConsoleGrey);
  std::string configPath;
  if (!Locate(c, "cardvlt.cfg", "cardvlt.cfg", configPath)) return false;
  ReadConfigFile(configPath, s);
  ResetColourTables(s);
  ConsoleWrite(c, "Read LST color settings...\n", kConsoleGrey);
  if (!ReadColourLists(w)) return false;
  w.status.markColour = s.CommentColour;
  w.view.BarColour = s.BarColour;

  // From here on the program's screen is up.
  SetProgramMode(c);
  SetCursorShape(c, kCursorShapeHidden);
  if (s.CustomGlyphs) LoadCustomGlyphs(c);
  InitMouse(w);
  if (s.PaletteEffects) ReadPalette(c, w.palette);
  DrawCrunched(c, TitleScreen, 1);
  if (s.PaletteEffects) FadeFromColour(c, w.palette, 60, 60, 60, 10);

  ShowStatus(c, w.status, "XLoading data from \"cardvlt.cvx\"...");
  if (!LoadCardNames(w.cards, w.database, w.databasePath, c)) return false;
  FlushKeyboard(c);
  if (!AllocateDeckRows(w.cards, c)) return false;
  ClearDeckRows(w.cards);
  InitNewCardRow(w.cards, s);

  if (s.FireEffect) {
    if (ShowStatus(c, w.status, "?Fire?", 0x8C, kYesNo) == kAnswerYes) FireEffect(c);
    else s.FireEffect = false;
  }
  FlushKeyboard(c);
  ClearScreen(c, 0, ' ');
  DrawCrunched(c, MainScreen, 1);
  DrawCrunched(c, s.HelpPanel ? KeyHelpPanel : ColorExamplePanel, kPanelRow);
  if (s.PaletteEffects) FadeFromColour(c, w.palette, 60, 10, 20, 3);

  std::string unspellable;  // a name the code page cannot spell, as the screen shows it
  if (!args.empty()) {
    // The whole path counts. The folder stays as the system spells it; the
    // name is shown, so it is text of the screen's code page.
    w.deck = SplitDeckPath(args[0]);
    const std::string given = w.deck.name + w.deck.extension;
    w.deck.name = Utf8ToCp437(w.deck.name);
    w.deck.extension = Utf8ToCp437(w.deck.extension);
    // Such a name would be saved as another file: the deck starts without a name.
    if (Cp437ToUtf8(w.deck.name + w.deck.extension) != given) {
      unspellable = FileNameShown(given);
      w.deck.name.clear();  // "noname", as a new deck
    }
  }
  // A save killed before its rename leaves a temporary file beside the deck.
  RemoveLeftoverReplacements(w.deck.directory.empty() ? "." : w.deck.directory, ".tek");
  // So may a report or an exchange file written anew.
  RemoveLeftoverReplacements(w.deck.directory.empty() ? "." : w.deck.directory, ".txt");
  RemoveLeftoverReplacements(w.deck.directory.empty() ? "." : w.deck.directory, ".dat");
  if (!unspellable.empty()) Notice(w, UnspellableNameNotice(unspellable));
  else if (!args.empty()) LoadCommandLineDeck(w);
  w.deck.extension = ".tek";
  return true;
}

void ShutDown(Workspace& w) {
  Console& c = w.console;
  Settings& s = w.settings;
  if (MousePresent(c)) HidePointer(c);
  FreeCardNames(w.cards);
  FreeDeckRows(w.cards);
  CloseCardDatabase(w.database);
  if (s.FireEffect) {
    FireEffect(c);
    ReadPalette(c, w.palette);
  }
  if (s.PaletteEffects) FadeOut(c, w.palette, 5);
  ClearScreen(c, 0, ' ');
  RestoreSavedMode(c);
  SetCursorShape(c, kCursorShapeHidden);

  SeedRandomFromClock(c);
  const std::vector<std::string_view>& quote =
      ClosingQuotations[static_cast<size_t>(Random(c.random, kClosingQuotations))];
  int row = 1;
  for (std::string_view line : quote) FadeInLine(c, line, row++);
  SetCursorShape(c, kCursorShapeUnderline);
  FlushKeyboard(c);
}

bool QuitLosesNothing(const Workspace& w) {
  return !w.view.DeckModified || w.cards.DeckCount == 0;
}

int CardVaultMain(Console& c, const std::vector<std::string>& args) {
  auto w = std::make_unique<Workspace>(c);
  // The terminal asks before Esc at its size message ends the run; the
  // workspace goes before the device, so the question goes with it.
  struct QuitCheck {
    Device& device;
    ~QuitCheck() { device.quitLosesNothing = nullptr; }
  } check{c.device};
  c.device.quitLosesNothing = [&w] { return QuitLosesNothing(*w); };
  if (!StartUp(*w, args)) {
    // A missing data file ends start-up before the screen comes up; no memory
    // for the tables after: the screen was cleared; the terminal comes back too.
    if (!c.video.programMode) return kExitBadInput;
    RestoreSavedMode(c);
    return kExitNoMemory;
  }
  CommandLoop(*w);
  if (QuitAsked(c)) return kExitDone;  // ended at the terminal: the frame puts it back
  if (!w->missingFileMessage.empty()) {
    // A data file went missing during the run: back to the console with its message.
    CloseCardDatabase(w->database);
    ClearScreen(c, 0, ' ');
    RestoreSavedMode(c);
    ConsoleWrite(c, w->missingFileMessage + "\n", kConsoleGrey);
    return kExitBadInput;
  }
  ShutDown(*w);
  return kExitDone;
}

}  // namespace cv
