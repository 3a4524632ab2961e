#pragma once
// The full names of the cards, for the lists that players post. The database
// keeps a name longer than 28 characters without its spaces and cut to 28
// ("TheTabernacleatPendrellVale"); the card list beside it ("card.lst", else
// the printings list "printings.lst" that cardimport writes with it) still
// has the name in full.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text_file.h"

namespace cv {

struct FullNames {
  std::unordered_map<std::string, std::string> byStored;  // shortened database name -> full name (CP437)
};

// The names of a card list: the first line of every entry (after the start
// and after each "---") is its header, "Card: NAME @colour".
void ReadCardListNames(TextReader& in, FullNames& names);
// A field of a printings list line that is a set code (or empty): up to 8
// capitals and digits, spaces around it left out. Set codes are written in
// upper case, so a name's last word after a comma ("Niv-Mizzet, Parun") is
// never taken for one.
bool IsSetCodeField(std::string_view field);
// The names of a printings list: each line's name, before the set codes.
void ReadPrintingsNames(TextReader& in, FullNames& names);

// Reads the card list beside the database (else the printings list); false
// when neither is there.
bool ReadFullNames(const std::string& databasePath, FullNames& names);

// The full name of a card of that database name (the name itself when it was never cut).
const std::string& FullName(const FullNames& names, const std::string& stored);

// The name looks like one the database shortened: no space, and words run
// together ("...nacleat..."): a lower-case letter followed by a capital.
bool LooksShortened(std::string_view stored);

}  // namespace cv
