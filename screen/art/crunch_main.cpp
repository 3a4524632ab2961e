// The build's screen cruncher: reads the art files named on the command line
// and writes the C++ source of their crunched images.
//   cv_crunch OUTPUT ART...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/art/art_codec.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: cv_crunch OUTPUT ART...\n";
    return 2;
  }
  std::vector<cv::art::ArtImage> images;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    cv::art::ArtImage image;
    std::string error;
    if (!cv::art::ParseArt(text.str(), image, error)) {
      std::cerr << argv[i] << ": " << error << "\n";
      return 1;
    }
    images.push_back(std::move(image));
  }
  std::string source = cv::art::ImageArraysSource(images);
  std::string temp = std::string(argv[1]) + ".new";
  {
    std::ofstream out(temp, std::ios::binary);
    out << source;
    if (!out.flush()) {
      std::cerr << temp << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[1]) != 0) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
