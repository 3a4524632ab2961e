#pragma once
// The deck manager's one control loop: wait for a key or a click, turn it into
// one command, run it, redraw what it changed, until the user confirms quitting.
#include <array>
#include <string_view>

#include "app/workspace.h"
#include "deck/messages.h"
#include "platform/keys.h"

namespace cv {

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
