#pragma once
// The view state of the grid and the redraw requests of one command-loop pass.
// The command loop owns both; commands change them, RedrawView serves them.
#include <cstdint>

#include "common/short_string.h"

namespace cv {

struct ViewState {
  int32_t CurrentSlot = 0;   // selected slot, 0..DeckCount; 0 is the NewCardRow
  int32_t BottomSlot = 27;   // slot shown on grid line 28 (screen row 34), never below 27
  int16_t GridColumn = 0;    // 0 = Name, 1 = Comment
  // The values at the end of the last pass, for the incremental redraw.
  int32_t PreviousCurrentSlot = 0;
  int32_t PreviousBottomSlot = 27;
  int16_t PreviousGridColumn = 0;
  char PanelMode = '?';      // '?', '#', '%', '$', 'T', 'M' or 'D'
  int16_t TextBoxLine = 1;   // first shown line of the card text box, 1..9
  bool DeckModified = false;
  uint8_t BarColour = 0;     // background of the selection bar, 0..7
};

struct RedrawFlags {
  bool Resort = false;
  bool Total = false;
  bool PanelFrame = false;
  bool PanelData = false;
  bool Grid = false;
  bool Jump = false;
  ShortString<28> JumpName;  // the card to jump to when Jump is set
};

}  // namespace cv
