/*
 * Compares text made by a test with a stored file below the source tree, byte for byte, and looks
 * for the first differing line for the failure message. With CV_UPDATE_GOLDEN set to exactly 1 it
 * writes the file instead and counts that as a match. The folders come from the environment if set
 * there, else from macros fixed at build time.
 */
#include "tests/support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cv::testing {

std::string SourceDir() {
  const char* env = std::getenv("CV_SOURCE_DIR");
  return env != nullptr ? env : CV_SOURCE_DIR;
}

std::string BinaryDir() {
  const char* env = std::getenv("CV_BINARY_DIR");
  return env != nullptr ? env : CV_BINARY_DIR;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool MatchesGolden(const std::string& actual, const std::string& name, std::string* diff) {
  std::filesystem::path path = std::filesystem::path(SourceDir()) / "tests" / "golden" / name;
  const char* update = std::getenv("CV_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    // The name may hold subfolders that do not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return true;
  }
  if (!std::filesystem::exists(path)) {
    *diff = "no golden file " + path.string() + " (run with CV_UPDATE_GOLDEN=1 to make it)";
    return false;
  }
  std::string expected = ReadFileText(path.string());
  if (expected == actual) return true;
  std::istringstream a(actual), e(expected);
  std::string la, le;
  for (int line = 1;; ++line) {
    bool ga = static_cast<bool>(std::getline(a, la));
    bool ge = static_cast<bool>(std::getline(e, le));
    if (!ga && !ge) break;
    // One text ending before the other counts as a difference too.
    if (la != le || ga != ge) {
      *diff = name + " differs at line " + std::to_string(line) + "\n  expected: " + le +
              "\n  actual:   " + la;
      break;
    }
  }
  return false;
}

}  // namespace cv::testing
