#pragma once
// The copy of a deck file in which exactly the offending rows are tagged, so
// that the deck manager shows them with its tag marks. Every row reads back
// with the name, count, comment and note it had; every other line stays as it was.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

// The card line with its tag mark set or removed, as little changed as
// reading it back allows: the mark added at the end of the data part or cut
// off; else the line in the written layout; else in its shortest form
// (within the 255 characters a reader keeps). When the note behind "//" cannot follow the
// card line unchanged (a comment ending in "/" would run into it), it stands
// on a line of its own before it: then two lines.
std::vector<std::string> WithTagMark(std::string_view line, bool tagged);

// The lines of the copy: the card lines (the non-empty data parts after the
// header) tagged when their line number (from 1) is in tagLines, untagged otherwise.
std::vector<std::string> TaggedCopy(const std::vector<std::string>& lines, const std::set<int>& tagLines);

}  // namespace cv
