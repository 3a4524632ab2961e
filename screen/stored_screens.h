#pragma once
// The stored screens: every fixed piece of artwork of the deck manager, drawn
// with DrawCrunched. The full screens are drawn at row 1; the lower panels at
// row 36 (kPanelRow), where they cover rows 36-45 and nothing else.
#include "screen/crunched.h"

namespace cv {

// --- full screens (rows 1-50) ---
extern const CrunchedScreen TitleScreen;    // start-up; rows 33-40 are left as they are
extern const CrunchedScreen MainScreen;     // the grid view with its buttons
extern const CrunchedScreen OptionsScreen;  // F1, "GENERAL OPTIONS"
extern const CrunchedScreen NotesScreen;    // the notes editor, "GENERAL COMMENTS"

// --- lower panels (rows 36-45) ---
extern const CrunchedScreen KeyHelpPanel;       // mode "?", help on
extern const CrunchedScreen ColorExamplePanel;  // mode "?", help off
extern const CrunchedScreen TypeTablePanel;     // modes "#", "%", "$"
extern const CrunchedScreen CardTextPanel;      // mode "T" and find
extern const CrunchedScreen DrawHandPanel;
extern const CrunchedScreen SortMethodPanel;
extern const CrunchedScreen TagMethodPanel;
extern const CrunchedScreen DeckSelectPanel;
extern const CrunchedScreen FindPanel;
extern const CrunchedScreen ManaInfoPanel;

}  // namespace cv
