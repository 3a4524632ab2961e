// Names folded for comparison: case, accents and ligatures.
#include "common/name_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cv {
namespace {

// Folds a table of code page strings with FoldName and compares each result with the expected
// plain capitals, byte for byte.
TEST(NameFold, AccentsAndLigaturesBecomePlainCapitals) {
  struct Case {
    std::string text, folded;
  };
  // A ligature folds to two letters, so a result can outgrow its input: \x92 becomes AE. A literal
  // is split after an escape such as \xa1 because a following f would be read as another hex
  // digit.
  const std::vector<Case> cases = {
      {"Junun Efreet", "JUNUN EFREET"},
      {"Jun\xa3n Efreet", "JUNUN EFREET"},           // ú
      {"Ifh-B\xa1" "ff Efreet", "IFH-BIFF EFREET"},  // í
      {"\x92ther Adept", "AETHER ADEPT"},            // Æ
      {"\x91ther", "AETHER"},                        // æ
      {"El-Hajj\x83j", "EL-HAJJAJ"},                 // â
      {"\x80\x81\x82\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f\x90", "CUEAAACEEEIIIAAE"},
      {"\x93\x94\x95\x96\x97\x98\x99\x9a\xa0\xa2\xa4\xa5", "OOOUUYOUAONN"},
      {"\x9b\x9c\x9d\x9e\x9f\xe1\xff", "\x9b\x9c\x9d\x9e\x9f\xe1\xff"},  // no letters: kept
      {"Sol'kanar, 1-2 {x}", "SOL'KANAR, 1-2 {X}"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldName(c.text), c.folded) << c.text;
}

}  // namespace
}  // namespace cv
