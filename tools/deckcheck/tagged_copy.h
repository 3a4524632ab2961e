#pragma once
// The copy of a deck file in which exactly the offending rows are tagged, so
// that the deck manager shows them with its tag marks. Every other line, and
// every other part of a card line, stays as it was.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// The card line with its tag mark set or removed; name, count and comment
// read back as before.
std::string WithTagMark(std::string_view line, bool tagged);

// The lines of the copy: the card lines (the non-empty data parts after the
// header) tagged when their line number (from 1) is in tagLines, untagged otherwise.
std::vector<std::string> TaggedCopy(const std::vector<std::string>& lines, const std::set<int>& tagLines);

}  // namespace cv
