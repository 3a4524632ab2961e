#pragma once
// Golden files: a test compares text it made with a file under tests/golden/.
// Run with CV_UPDATE_GOLDEN=1 to write the files anew (only on purpose, then
// read the difference in review).
#include <string>

namespace cv::testing {

// The source tree's folder (tests find their fixtures from it).
std::string SourceDir();
std::string BinaryDir();

// Reads a whole file; empty when it is missing.
std::string ReadFileText(const std::string& path);

// Compares actual with tests/golden/<name>; reports the first differing line.
// Returns true when equal (or when the file was just written).
bool MatchesGolden(const std::string& actual, const std::string& name, std::string* diff);

}  // namespace cv::testing

#define EXPECT_GOLDEN(actual, name)                                  \
  do {                                                               \
    std::string cv_golden_diff;                                      \
    EXPECT_TRUE(::cv::testing::MatchesGolden((actual), (name), &cv_golden_diff)) \
        << cv_golden_diff;                                           \
  } while (0)
