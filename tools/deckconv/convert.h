#pragma once
// The deckconv command: deckconv [options] INPUT [OUTPUT]. The format of each
// side comes from its extension (.tek, .txt, .dec, .mtga, .dek, .csv) or from
// --from and --to (tek, txt, arena, dek, csv); an input whose name does not
// tell is known by its content. Without OUTPUT a list becomes a deck file
// beside it, and a deck file a .txt list (or the --to format).
#include <optional>
#include <string>
#include <vector>

#include "tools/deckconv/deck_list.h"

namespace cv {

// The exit statuses.
constexpr int kConvertDone = 0;        // every line found its card
constexpr int kConvertFailed = 1;      // bad input or an I/O error: nothing written (bad arguments: 2)
constexpr int kConvertIncomplete = 3;  // written, but some lines found no card

struct ConvertOptions {
  std::string input, output;
  std::optional<DeckFormat> from, to;
  bool force = false;     // an existing output may be replaced
  bool keepZero = false;  // lists keep the rows of count 0
};

extern const char* const kConvertUsage;

// The format named on the command line ("arena") or by a file's extension.
std::optional<DeckFormat> FormatNamed(std::string_view name);
std::optional<DeckFormat> FormatOfPath(std::string_view path);
// The format the lines of a file show: an XML element, a deck file's header,
// a row of column names, else a plain list; nothing for a file without text.
std::optional<DeckFormat> FormatOfContent(const std::vector<std::string>& lines);

// Reads the command line; false with the reason for a usage error.
bool ParseConvertArguments(const std::vector<std::string>& args, ConvertOptions& options, std::string& error);

// What the conversion tells: lines for standard output and standard error (UTF-8).
struct ConvertMessages {
  std::vector<std::string> out, err;
};

// Runs one conversion; an IoError on the way reaches the caller (nothing has
// replaced the output then).
int RunConversion(const ConvertOptions& options, ConvertMessages& messages);

}  // namespace cv
