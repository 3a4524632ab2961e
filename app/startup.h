#pragma once
// The outer frame of the deck manager: everything from the start of the
// program to the command loop, and from the confirmed quit to the end.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace.h"

namespace cv {

// Finds the data files, reads the settings and colour lists, switches to the
// 80x50 screen, shows the title, loads the card names, prepares the deck rows
// and draws the main screen. False when the program ended on the way (a
// missing file, which is reported on the console, or no memory for the rows).
bool StartUp(Workspace& w, const std::vector<std::string>& args);

// Releases the tables, plays the closing effects, restores the screen and
// fades in one of the closing quotations.
void ShutDown(Workspace& w);

// Ending the run now loses nothing: the deck has no unsaved changes, or no cards.
bool QuitLosesNothing(const Workspace& w);

// The whole run: StartUp, the command loop, ShutDown. Returns the exit code.
int CardVaultMain(Console& c, const std::vector<std::string>& args);

// The deck named on the command line split into directory (up to and
// including the last "/"), name and extension (from the last "." of the name
// on); an empty extension or "." becomes ".tek".
DeckValues SplitDeckPath(std::string_view path);

// The closing quotations, one chosen at random at the end of every run.
constexpr int kClosingQuotations = 7;
extern const std::array<std::vector<std::string_view>, kClosingQuotations> ClosingQuotations;

}  // namespace cv
