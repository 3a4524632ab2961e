#pragma once
// A fresh temporary folder for one test, removed with everything in it at the
// end. Made the current directory for the test's length when asked.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace cv::testing {

class TempFolder {
 public:
  enum class Enter { No, Yes };
  explicit TempFolder(Enter enter = Enter::No, std::string_view prefix = "cv-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    path_ = ::mkdtemp(pattern.data());
    if (enter == Enter::Yes) {
      old_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempFolder() {
    std::error_code ec;
    if (!old_.empty()) std::filesystem::current_path(old_, ec);
    // A test may have taken the write right away; the folder goes all the same.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string Path(std::string_view name) const { return (path_ / name).string(); }
  std::string operator/(std::string_view name) const { return Path(name); }
  // Writes the bytes as they stand (line ends included); returns the file's path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::string p = Path(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

}  // namespace cv::testing
