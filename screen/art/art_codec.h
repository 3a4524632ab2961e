#pragma once
// The editable artwork of the stored screens and its crunching.
//
// An art file describes one stored screen:
//
//   # a comment line
//   name MainScreen          the name the program uses
//   row 1                    the screen row it is drawn at
//   legend                   one colour key a line: key, attribute in hex, remark
//   W 7F white on light grey
//   text                     the characters, one screen line a line, between bars
//   |...80 cells...|
//   colour                   a key of the legend for every cell, as many lines
//   |...80 cells...|
//
// The text layer is UTF-8 with the standard code page 437 shapes (the codes,
// not the custom glyph shapes: "└" is 192 whether or not the program's glyphs
// are loaded). A space in the colour layer marks a cell the image does not
// write; it may stand only at the end of a line, since the format cannot skip
// cells.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video.h"

namespace cv::art {

struct ArtImage {
  std::string name;
  int row = 1;
  // Each line holds the cells it writes, from its first column on.
  std::vector<std::vector<Cell>> lines;
};

// Reads an art file. On failure returns false and sets error to "line N: why".
bool ParseArt(std::string_view text, ArtImage& image, std::string& error);

// The crunched bytes that draw the image: every cell in its exact attribute,
// runs of three or more spaces and of four or more other characters as run
// codes, characters below 32 always as a run, and every line closed by a new
// line code.
std::vector<uint8_t> Crunch(const ArtImage& image);

// C++ source declaring one constant byte array a screen, named k<Name>Image.
std::string ImageArraysSource(const std::vector<ArtImage>& images);

}  // namespace cv::art
