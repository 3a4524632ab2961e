// deckconv: moves decks between CardVault's deck files and the lists that
// players share (plain text, client exports, the XML .dek file, CSV).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "platform/program.h"
#include "tools/deckconv/convert.h"

namespace {

void Print(std::FILE* stream, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) {
    std::fputs(l.c_str(), stream);
    std::fputc('\n', stream);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  cv::ConvertOptions options;
  std::string error;
  if (!cv::ParseConvertArguments(args, options, error)) {
    std::fprintf(stderr, "deckconv: %s\n%s", error.c_str(), cv::kConvertUsage);
    return cv::kConvertFailed;
  }
  cv::FailWritesPastFileSizeLimit();  // reported, and the temporary file removed
  cv::ConvertMessages messages;
  int status = cv::kConvertFailed;
  try {
    status = cv::RunConversion(options, messages);
  } catch (const cv::IoError& e) {
    // The output has not replaced anything: the new file is written beside it and renamed last.
    messages.err.push_back(cv::IoErrorReport(e));
    status = cv::kConvertFailed;
  }
  Print(stdout, messages.out);
  Print(stderr, messages.err);
  return status;
}
