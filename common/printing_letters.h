#pragma once
// The printing letters of the database's printings-and-rarity field and the
// sets each stands for. The first editions share one letter, so a letter may
// stand for several sets; so do the early promos (the convention and book
// promos of 1994 and 1995), whose sets hold later cards too.
#include <array>
#include <string_view>

namespace cv {

struct PrintingLetter {
  char letter;
  std::string_view name;                 // as the legend calls it
  std::array<std::string_view, 5> sets;  // set codes (upper case); unused entries empty
};

constexpr std::array<PrintingLetter, 10> kPrintingLetters = {{
    {'g', "gathering (Alpha, Beta, Unlimited, Revised, 4th Edition)", {"LEA", "LEB", "2ED", "3ED", "4ED"}},
    {'n', "arabian nights", {"ARN"}},
    {'q', "antiquities", {"ATQ"}},
    {'l', "legends", {"LEG"}},
    {'d', "dark", {"DRK"}},
    {'f', "fallen empires", {"FEM"}},
    {'i', "ice age", {"ICE"}},
    {'c', "chronicles", {"CHR"}},
    {'h', "homelands", {"HML"}},
    {'p', "promo", {"PDRC", "PHPR", "PLGM"}},
}};

// The entry of a printing letter; nullptr for any other character.
constexpr const PrintingLetter* FindPrintingLetter(char letter) {
  for (const PrintingLetter& p : kPrintingLetters)
    if (p.letter == letter) return &p;
  return nullptr;
}

}  // namespace cv
