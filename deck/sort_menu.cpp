/*
 * Converts the key code to a menu position, runs the panel menu on it and converts the choice back
 * to a code.
 */
#include "deck/sort_menu.h"

#include <array>
#include <string_view>

#include "deck/messages.h"
#include "deck/sorting.h"
#include "screen/panel_menu.h"
#include "screen/stored_screens.h"

namespace cv {
namespace {

// The order must agree with kCodeOfPosition in deck/sorting.cpp, where position 5, Rarity, is code
// 8.
constexpr std::array<std::string_view, 8> kMenuEntries = {
    "Color", "Number", "Type", "Casting Cost", "Rarity", "Value", "Alphabetical", "Comment"};

}  // namespace

bool SortMethodMenu(Console& c, const StatusSetup& status, uint8_t& key) {
  int position = SortPositionOfCode(key);
  const bool chosen = ChooseFromPanelMenu(c, status, {SortMethodPanel, kMenuEntries, 51, 68}, position);
  if (chosen) key = SortCodeOfPosition(position);
  ShowHint(c, status);
  return chosen;
}

}  // namespace cv
