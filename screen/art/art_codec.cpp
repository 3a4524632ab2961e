/*
 * Turns art text into cells, cells into run codes and those into C++ source. ParseArt works in two
 * passes: the first sorts the lines into header, legend and layers, the second joins the two
 * layers cell by cell, so the legend may also stand after them. Crunch relies on what the second
 * pass ensures: a line is written from its first column without gaps. Its codes must match what
 * DrawCrunched decodes, including the start attribute 0.
 */
#include "screen/art/art_codec.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/cp437.h"
#include "screen/crunched.h"

namespace cv::art {
namespace {

enum class Section { Header, Legend, Text, Colour };

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The code points of a UTF-8 line; nothing when the bytes are not UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<uint8_t>(s[i]);
    // The top bits of the lead byte tell how many continuation bytes follow: E2h begins with 1110,
    // so two follow and its low four bits start the code point. A stray continuation byte gives
    // -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return std::nullopt;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= s.size()) return std::nullopt;
      auto cont = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
      if ((cont & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The cells of a layer line "|...|" without its bars.
std::optional<std::vector<char32_t>> LayerLine(std::string_view line, std::string& why) {
  // Only blanks behind the closing bar go, such as the CR of a CR LF line; those between the bars
  // are cells.
  line = TrimRight(line);
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
    why = "a layer line stands between two bars";
    return std::nullopt;
  }
  auto cells = DecodeUtf8(line.substr(1, line.size() - 2));
  if (!cells) why = "not UTF-8";
  return cells;
}

bool Fail(std::string& error, size_t lineNo, const std::string& why) {
  error = "line " + std::to_string(lineNo) + ": " + why;
  return false;
}

}  // namespace

bool ParseArt(std::string_view text, ArtImage& image, std::string& error) {
  image = ArtImage{};
  std::array<int, 128> legend;
  // -1 marks a free key, because 0 is a valid attribute.
  legend.fill(-1);
  std::vector<std::vector<char32_t>> textLines, colourLines;
  std::vector<size_t> colourLineNos;
  Section section = Section::Header;

  size_t lineNo = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    start = nl == std::string_view::npos ? text.size() : nl + 1;
    ++lineNo;
    std::string_view bare = TrimRight(line);
    // Skipped lines are already counted, so messages keep the line numbers of the file. Inside a
    // layer they add no row; an empty screen line still needs its bars.
    if (bare.empty() || bare.front() == '#') continue;
    if (bare == "legend" || bare == "text" || bare == "colour") {
      section = bare == "legend" ? Section::Legend : bare == "text" ? Section::Text : Section::Colour;
      continue;
    }
    std::string why;
    switch (section) {
      case Section::Header:
        if (bare.starts_with("name ")) {
          image.name = std::string(bare.substr(5));
        } else if (bare.starts_with("row ")) {
          image.row = std::atoi(std::string(bare.substr(4)).c_str());
          if (image.row < 1 || image.row > kScreenRows) return Fail(error, lineNo, "row out of 1-50");
        } else {
          return Fail(error, lineNo, "expected name, row or a section");
        }
        break;
      case Section::Legend: {
        unsigned attr = 0;
        char key = bare[0];
        if (bare.size() < 4 || bare[1] != ' ' || key <= ' ' || key == '|' ||
            static_cast<uint8_t>(key) >= 128 || std::sscanf(std::string(bare.substr(2, 2)).c_str(), "%2x", &attr) != 1)
          return Fail(error, lineNo, "a legend line is: key, space, two hex digits");
        if (legend[static_cast<size_t>(key)] >= 0) return Fail(error, lineNo, "key used twice");
        legend[static_cast<size_t>(key)] = static_cast<int>(attr);
        break;
      }
      case Section::Text:
      case Section::Colour: {
        auto cells = LayerLine(line, why);
        if (!cells) return Fail(error, lineNo, why);
        if (cells->size() != static_cast<size_t>(kScreenCols))
          return Fail(error, lineNo, "a layer line holds 80 cells, not " + std::to_string(cells->size()));
        if (section == Section::Text) {
          textLines.push_back(*cells);
        } else {
          colourLines.push_back(*cells);
          // Kept because the cell checks run after the whole text is read, when lineNo already
          // stands at its end.
          colourLineNos.push_back(lineNo);
        }
        break;
      }
    }
  }

  if (image.name.empty()) return Fail(error, lineNo, "no name");
  if (textLines.empty()) return Fail(error, lineNo, "no text layer");
  if (textLines.size() != colourLines.size())
    return Fail(error, lineNo, "the text layer has " + std::to_string(textLines.size()) +
                                   " lines, the colour layer " + std::to_string(colourLines.size()));
  // With row 36, 15 lines reach exactly row 50 (35 + 15); a 16th is refused.
  if (image.row - 1 + static_cast<int>(textLines.size()) > kScreenRows)
    return Fail(error, lineNo, "the image runs below row 50");

  for (size_t r = 0; r < textLines.size(); ++r) {
    std::vector<Cell> cells;
    bool ended = false;
    for (size_t col = 0; col < static_cast<size_t>(kScreenCols); ++col) {
      char32_t key = colourLines[r][col];
      char32_t shape = textLines[r][col];
      std::string at = " at column " + std::to_string(col + 1);
      if (key == ' ') {
        // From here on the line may hold only spaces in both layers; cells stops growing, so its
        // length is the written width.
        ended = true;
        if (shape != ' ') return Fail(error, colourLineNos[r], "text in an unwritten cell" + at);
        continue;
      }
      if (ended) return Fail(error, colourLineNos[r], "a written cell after an unwritten one" + at);
      // The range is tested first: legend has 128 entries, while the key can be a larger code
      // point.
      if (key >= 128 || legend[key] < 0) return Fail(error, colourLineNos[r], "colour key not in the legend" + at);
      int code = UnicodeToCp437(shape);
      if (code < 1 || code > 254) return Fail(error, colourLineNos[r], "character outside code page 437" + at);
      cells.push_back(Cell{static_cast<uint8_t>(code), static_cast<uint8_t>(legend[key])});
    }
    image.lines.push_back(std::move(cells));
  }
  return true;
}

std::vector<uint8_t> Crunch(const ArtImage& image) {
  std::vector<uint8_t> out;
  uint8_t attr = 0;
  // Emits codes only for the parts that change. From 00h to 9Fh these are 27 (blink), 15
  // (foreground) and 17 (background 1); attr then follows, as the attribute in the decoder does.
  auto setAttr = [&](uint8_t want) {
    if ((attr ^ want) & 0x80) out.push_back(crunch::kBlinkToggle);
    if ((attr & 0x0F) != (want & 0x0F)) out.push_back(want & 0x0F);
    if ((attr & 0x70) != (want & 0x70))
      out.push_back(static_cast<uint8_t>(crunch::kFirstBackground + ((want >> 4) & 7)));
    attr = want;
  };
  for (const std::vector<Cell>& line : image.lines) {
    size_t i = 0;
    while (i < line.size()) {
      const Cell cell = line[i];
      // Cells must match in attribute too, and the limit of 256 keeps run - 1 within one byte.
      size_t run = 1;
      while (i + run < line.size() && run < crunch::kLongestRun && line[i + run] == cell) ++run;
      setAttr(cell.attr);
      // A space run takes two bytes, so it pays from three spaces on; two are written as they are.
      if (cell.ch == ' ' && run >= 3) {
        out.push_back(crunch::kSpaceRun);
        out.push_back(static_cast<uint8_t>(run - 1));
      } else if (cell.ch < crunch::kFirstCharacter || run >= 4) {
        // This form takes three bytes, so four equal characters are the first to gain. A character
        // below 32 goes this way even alone, since the decoder would take the plain byte for a
        // code: a single 24 becomes 26, 0, 24.
        out.push_back(crunch::kCharRun);
        out.push_back(static_cast<uint8_t>(run - 1));
        out.push_back(cell.ch);
      } else {
        out.insert(out.end(), run, cell.ch);
      }
      i += run;
    }
    // Sent after the last line and after empty ones too, so each line gives at least one byte.
    out.push_back(crunch::kNewLine);
  }
  return out;
}

std::string ImageArraysSource(const std::vector<ArtImage>& images) {
  std::string src =
      "// Made at build time from the artwork in screen/art/: change the .art files, not this.\n"
      "#include <cstdint>\n\n"
      "namespace cv {\n"
      "namespace {\n";
  char num[8];
  for (const ArtImage& image : images) {
    std::vector<uint8_t> bytes = Crunch(image);
    src += "\n// " + image.name + ", drawn at row " + std::to_string(image.row) + ", " +
           std::to_string(bytes.size()) + " bytes.\n";
    src += "constexpr uint8_t k" + image.name + "Image[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (i % 16 == 0) src += "\n   ";
      // The longest text is a space, three digits and a comma; with the closing zero that is six
      // bytes of the eight in num.
      std::snprintf(num, sizeof num, " %u,", bytes[i]);
      src += num;
    }
    src += "\n};\n";
  }
  src += "\n}  // namespace\n}  // namespace cv\n";
  return src;
}

}  // namespace cv::art
