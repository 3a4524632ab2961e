/*
 * Runs the panel menu over the tag methods, starting from the current one, and stores the position
 * as the method only when a choice was made.
 */
#include "deck/tag_menu.h"

#include <array>
#include <string_view>

#include "deck/tagging.h"
#include "screen/panel_menu.h"
#include "screen/stored_screens.h"

namespace cv {
namespace {

constexpr std::array<std::string_view, kTagMethods> kMenuEntries = {
    "Color", "Comment", "Number", "Type", "Casting Cost", "Printing", "Printing and Rarity", "Toggle"};

}  // namespace

bool TagMethodMenu(Console& c, const StatusSetup& status, int& method) {
  // A method outside the valid range starts at entry 1.
  int position = method >= 1 && method <= kTagMethods ? method : 1;
  if (!ChooseFromPanelMenu(c, status, {TagMethodPanel, kMenuEntries, 30, 49}, position)) return false;
  method = position;
  return true;
}

}  // namespace cv
