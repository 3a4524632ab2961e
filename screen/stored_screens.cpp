/*
 * Pairs each crunched image with its byte size under the name that drawing code passes to
 * DrawCrunched.
 */
#include "screen/stored_screens.h"

// The byte arrays k<Name>Image, crunched from screen/art/ at build time.
#include "stored_screens_data.inc"

namespace cv {

// The header's extern declarations must come first: without one, a const object here would be
// local to this file and fail to link elsewhere.
#define CV_STORED_SCREEN(name) const CrunchedScreen name{k##name##Image, sizeof k##name##Image}

CV_STORED_SCREEN(TitleScreen);
CV_STORED_SCREEN(MainScreen);
CV_STORED_SCREEN(OptionsScreen);
CV_STORED_SCREEN(NotesScreen);
CV_STORED_SCREEN(KeyHelpPanel);
CV_STORED_SCREEN(ColorExamplePanel);
CV_STORED_SCREEN(TypeTablePanel);
CV_STORED_SCREEN(CardTextPanel);
CV_STORED_SCREEN(DrawHandPanel);
CV_STORED_SCREEN(SortMethodPanel);
CV_STORED_SCREEN(TagMethodPanel);
CV_STORED_SCREEN(DeckSelectPanel);
CV_STORED_SCREEN(FindPanel);
CV_STORED_SCREEN(ManaInfoPanel);

#undef CV_STORED_SCREEN

}  // namespace cv
