// deckconv: moves decks between CardVault's deck files and the lists that
// players share (plain text, client exports, the XML .dek file, CSV).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/exit_status.h"
#include "platform/io_error.h"
#include "platform/standard_options.h"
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
  if (cv::AnswerStandardOption("deckconv", cv::kConvertUsage, args)) return cv::kExitDone;
  cv::ConvertOptions options;
  std::string error;
  if (!cv::ParseConvertArguments(args, options, error)) return cv::ReportUsage("deckconv", error, cv::kConvertUsage);
  cv::FailWritesPastFileSizeLimit();  // reported, and the temporary file removed
  cv::ConvertMessages messages;
  int status = cv::kConvertFailed;
  try {
    status = cv::RunConversion(options, messages);
  } catch (const cv::IoError& e) {
    // The output has not replaced anything: the new file is written beside it and renamed last.
    std::string report = cv::IoErrorReport(e);
    report.pop_back();  // Print ends the line
    messages.err.push_back("deckconv: " + report);
    status = e.code;
  }
  Print(stdout, messages.out);
  Print(stderr, messages.err);
  return status;
}
