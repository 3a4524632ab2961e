// The printings list as cardimport writes it: the name, then its set codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/deckcheck/printings.h"

namespace cv {
namespace {

TEST(PrintingsList, TrailingUpperCaseCodesAreTheSets) {
  const struct {
    const char* line;
    const char* name;
    std::vector<std::string> sets;
  } cases[] = {
      {"Lightning Bolt,LEA,LEB,2ED", "Lightning Bolt", {"LEA", "LEB", "2ED"}},
      {"Fire / Ice,APC", "Fire / Ice", {"APC"}},
      // A name's last word after a comma is no set code: codes are upper case.
      {"Niv-Mizzet, Parun,GRN", "Niv-Mizzet, Parun", {"GRN"}},
      {"Lonely Card", "Lonely Card", {}},
  };
  for (const auto& c : cases) {
    TextReader in;
    in.OpenBytes(std::string(c.line) + "\r\n");
    PrintingsList list;
    EXPECT_EQ(ReadPrintingsList(in, list), 1u) << c.line;
    auto found = list.sets.find(PrintingsKey(c.name));
    ASSERT_NE(found, list.sets.end()) << c.line;
    EXPECT_EQ(found->second, c.sets) << c.line;
  }
}

}  // namespace
}  // namespace cv
