// webtab: writes an exchange file (.dat) as an HTML table beside it.
// Usage: webtab coolred.dat  (writes coolred.html)
// Every error prints the usage text with a message and ends with a non-zero
// exit status (platform/exit_status.h).
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/exit_status.h"
#include "platform/standard_options.h"
#include "tools/webtab/webtab.h"

namespace {

constexpr const char* kHelp =
    "Usage: webtab FILE.dat\n"
    "Writes the exchange file FILE.dat (CardVault's F7) as an HTML table beside\n"
    "it, FILE.html, with the mana symbol images b.gif u.gif g.gif w.gif r.gif.\n"
    "The input file is never changed.\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "Exit status: 0 written, 1 the input or the output cannot be used,\n"
    "2 a wrong argument. See webtab(1).\n";

bool isDirectory(std::FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether name is the file already open as file (creating it would empty the input).
bool isSameFile(std::FILE* file, const std::string& name) {
  struct stat opened;
  struct stat named;
  return fstat(fileno(file), &opened) == 0 && stat(name.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A file name as the console shows it: a control byte in it (an escape
// sequence would act on the terminal) is shown as "?".
std::string printable(std::string name) {
  for (char& ch : name) {
    const auto code = static_cast<unsigned char>(ch);
    if (code < 32 || code == 127) ch = '?';
  }
  return name;
}

void reportFile(const char* before, const std::string& name, const char* after) {
  webtab::errorMessage((before + printable(name) + after).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (cv::AnswerStandardOption("webtab", kHelp, argc, argv)) return cv::kExitDone;
  if (argc != 2) {
    webtab::errorMessage("Wrong number of arguments!!");
    return cv::kExitUsage;
  }
  const std::string fileIn = argv[1];
  if (fileIn.find('.') == std::string::npos) {
    webtab::errorMessage("You must use \".dat\" extention!!");
    return cv::kExitUsage;
  }
  webtab::Conversion conv;
  conv.instream = std::fopen(fileIn.c_str(), "rb");
  if (conv.instream == nullptr || isDirectory(conv.instream)) {
    if (conv.instream != nullptr) std::fclose(conv.instream);
    webtab::errorMessage("File not found!!");
    return cv::kExitBadInput;
  }
  const std::string fileout = webtab::getFileOut(fileIn);
  if (isSameFile(conv.instream, fileout)) {
    std::fclose(conv.instream);
    reportFile("Output \"", fileout, "\" is the input file!!");
    return cv::kExitBadInput;
  }
  conv.outstream = std::fopen(fileout.c_str(), "wb");
  if (conv.outstream == nullptr) {
    std::fclose(conv.instream);
    reportFile("Cannot create \"", fileout, "\"!!");
    return cv::kExitBadInput;
  }

  webtab::convertFile(conv);

  const bool readFailed = std::ferror(conv.instream) != 0;
  std::fclose(conv.instream);
  bool writeFailed = std::ferror(conv.outstream) != 0;
  if (std::fclose(conv.outstream) != 0) writeFailed = true;
  if (readFailed) {
    reportFile("Cannot read \"", fileIn, "\"!!");
    return cv::kExitBadInput;
  }
  if (writeFailed) {
    reportFile("Cannot write \"", fileout, "\"!!");
    return cv::kExitBadInput;
  }
  std::printf("Wrote: %s\n", printable(fileout).c_str());
  return cv::kExitDone;
}
