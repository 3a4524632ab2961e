#pragma once
// The deck manager's one control loop: wait for a key or a click, turn it into
// one command, run it, redraw what it changed, until the user confirms quitting.
#include <array>
#include <string_view>

#include "deck/workspace.h"
#include "platform/keys.h"

namespace cv {

// The standing hint of the loop.
constexpr std::string_view HintLine =
    "(Enter) to edit, (Tab) to cycle grid, (Alt+red char) to execute...";
constexpr std::string_view kNoCardsNotice = "&No cards, adjust the # values or add more...";
constexpr std::string_view kLowDiskNotice = "&Low disk space, operation canceled...";

// The commands that write a new file want more than this many bytes free.
constexpr uint64_t kMinFreeBytes = 300000;

struct QuitPrompt {
  std::string_view text;
  int quoteColour;
};
extern const std::array<QuitPrompt, 13> QuitPrompts;

// Runs until the user has confirmed quitting.
void CommandLoop(Workspace& w);

// One pass of the loop for a key that has been read already: the command of
// the key (0: nothing), then the redraw. The loop's own passes go through here.
void RunCommand(Workspace& w, KeyCode key);

// The loop start: the view state, the labels, the first sort and the grid.
void StartCommandLoop(Workspace& w);

// The deck named on the command line, when its file exists (deck files).
void LoadCommandLineDeck(Workspace& w);

// A notice, the 2000 ms after it, then the standing hint.
void Notice(Workspace& w, std::string_view text);

}  // namespace cv
