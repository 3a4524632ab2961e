#include "tools/webtab/webtab.h"

#include <algorithm>
#include <array>

namespace webtab {
namespace {

// The Unicode characters of the control codes 1 to 31 of code page 437, as
// the screen draws them (a control byte may not stand in a page).
constexpr std::array<char16_t, 32> kCp437Low = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// The Unicode characters of code page 437 from 128 to 255.
constexpr std::array<char16_t, 128> kCp437High = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

// What the reader gives when the input is over: the end of the file, the DOS
// end-of-file mark (26) or a read error. The input stays over. (A byte of 255
// is the no-break space, which the deck manager writes into comments.)
constexpr int kInputOver = -1;
constexpr int kLineEnd = '\n';

constexpr const char* kTableStart = "<table border=1 cellspacing=4 cellpadding=5>";
constexpr const char* kHeaderCells =
    "<th> Name </th> <th> Comment </th> <th> # </th> <th> Type </th> <th> Casting Cost </th> "
    "<th> Type/Rarity </th> <th> Value </th>";

// The legend, line by line; the runs of nine spaces and four tabs belong to it.
constexpr std::array<const char*, 6> kLegend = {
    "<dl><dt> Type Key:",
    "         <dd> n = arabian nights, q = antiquities, l = legends, d = dark, f = fallen empires, "
    "i = ice age, c = chronicles, h = homelands, p = promo, g = gathering+(4th ed, revised, "
    "unlimited/BETA/ALPHA)",
    "         <dt> Rarity Key:",
    "         <dd> X = ultra-common, C = Common, U = Uncommon, R = Rare, P = Promo, - = not in "
    "printing, 1, 2, 3, 4, 5, etc. # per sheet",
    "\t\t\t\t <dt> Comment Key:",
    "\t\t\t\t <dd> F = Flying, B = Banding, R+# = Rampage+#, P+letter = Protection+Color, "
    "T = Trample, Discard, S = first Strike, W+letter = land Walk+Color, G = reGenerate, "
    "M+letter = Mana+Color, !+# = direct damage+#, C = Cumulative upkeep </dl>",
};

// The last line of the page; it has no line end.
constexpr const char* kAcknowledgement =
    "The cards, the card backs and the logo of Magic: The Gathering and its mana symbols "
    "<img src=\"b.gif\">, <img src=\"u.gif\">, <img src=\"g.gif\">, <img src=\"w.gif\">, "
    "& <img src=\"r.gif\"> are the property of the game's publisher, Wizards of the Coast, "
    "since 1993.";

// One character of the input: a byte, kLineEnd for CR LF or a lone LF, or
// kInputOver. A CR that no LF follows is an ordinary character.
int readChar(Conversion& conv) {
  if (conv.inputEnded) return kInputOver;
  int c = std::getc(conv.instream);
  if (c == EOF || c == 26) {
    conv.inputEnded = true;
    return kInputOver;
  }
  if (c == '\r') {
    int next = std::getc(conv.instream);
    if (next == '\n') {
      c = kLineEnd;
    } else if (next != EOF) {
      std::ungetc(next, conv.instream);
    }
  }
  return c;
}

void writeRaw(Conversion& conv, const char* text) {
  std::fputs(text, conv.outstream);
}

void writeLineEnd(Conversion& conv) {
  writeRaw(conv, "\r\n");
}

// Writes text of the input so that it cannot change the page: the markup
// characters are escaped and every control byte and every byte from 128 up
// becomes the numeric reference of its code page 437 character.
void writeText(Conversion& conv, const std::string& text) {
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&':
        writeRaw(conv, "&amp;");
        break;
      case '<':
        writeRaw(conv, "&lt;");
        break;
      case '>':
        writeRaw(conv, "&gt;");
        break;
      case '"':
        writeRaw(conv, "&quot;");
        break;
      default:
        if (c >= 128) {
          std::fprintf(conv.outstream, "&#%u;", static_cast<unsigned>(kCp437High[c - 128]));
        } else if (c < 32 || c == 127) {
          const unsigned code = c == 127 ? 0x2302u : static_cast<unsigned>(kCp437Low[c]);
          if (c == 0) std::fputc(' ', conv.outstream);
          else std::fprintf(conv.outstream, "&#%u;", code);
        } else {
          std::fputc(c, conv.outstream);
        }
    }
  }
}

// A cell "<td> text </td>".
void writeCell(Conversion& conv, const char* before, const char* after) {
  writeRaw(conv, before);
  writeRaw(conv, "<td> ");
  writeText(conv, conv.currentField);
  writeRaw(conv, " </td>");
  writeRaw(conv, after);
}

// The head of a table: its start, the caption and the header cells.
void printTableHead(Conversion& conv) {
  writeRaw(conv, kTableStart);
  writeLineEnd(conv);
  writeRaw(conv, "<caption> ");
  writeText(conv, conv.caption);
  writeRaw(conv, " </caption>");
  writeLineEnd(conv);
  writeRaw(conv, kHeaderCells);
  writeLineEnd(conv);
}

// Appends the next field of a comment that was typed with commas in it.
void appendToComment(std::string& comment, const std::string& field) {
  comment.push_back(',');
  comment += field;
  if (comment.size() > kFieldLimit) comment.resize(kFieldLimit);
}

// A new section of an appended file: currentField holds its caption line.
void startSection(Conversion& conv) {
  conv.caption = conv.currentField;
  writeRaw(conv, "</table>");
  writeLineEnd(conv);
  printTableHead(conv);
}

}  // namespace

void errorMessage(const char* message) {
  std::printf("CardVault, \".dat\" to \".html\" Conversion Utility\n");
  std::printf("\n");
  std::printf("%s\n", message);
  std::printf("\n");
  std::printf("Please specify name of \".dat\" file to convert.\n");
  std::printf("For example, to convert \"coolred.dck\", type:\n");
  std::printf("             \"webtab coolred.dat\"             \n");
  std::printf("\n");
  std::printf("This utility will then write out \"coolred.html\".\n");
  std::printf("Original \".dat\" file is unchanged.\n");
  std::printf("\n");
}

std::string getFileOut(const std::string& fileIn) {
  // The folders stay as they are (they may hold dots); only the file name
  // loses its extension and is kept to the limit.
  const std::size_t slash = fileIn.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string name = fileIn.substr(nameStart);
  name.resize(std::min(name.rfind('.'), name.size()));
  constexpr std::size_t kExtension = 5;  // ".html"
  if (name.size() > kFileOutLimit - kExtension) name.resize(kFileOutLimit - kExtension);
  return fileIn.substr(0, nameStart) + name + ".html";
}

void printHeaders(Conversion& conv) {
  conv.caption.clear();
  for (int c = readChar(conv); c != kLineEnd && c != kInputOver; c = readChar(conv)) {
    if (conv.caption.size() < kCaptionLimit) conv.caption.push_back(static_cast<char>(c));
  }
  printTableHead(conv);
}

int getField(Conversion& conv, std::size_t limit) {
  conv.currentField.clear();
  bool readAny = false;
  for (;;) {
    int c = readChar(conv);
    if (c == kInputOver) {
      // A field that the end of the input cuts short still counts, so the
      // last line of a file without a final line end keeps its last cell.
      conv.fieldEnd = kEndInput;
      return readAny ? 1 : 0;
    }
    if (c == ',') {
      conv.fieldEnd = kEndComma;
      return 1;
    }
    if (c == kLineEnd) {
      conv.fieldEnd = kEndLine;
      return 1;
    }
    readAny = true;
    if (conv.currentField.size() < limit) conv.currentField.push_back(static_cast<char>(c));
  }
}

int printField(Conversion& conv, int field) {
  switch (field) {
    case 0:  // the tag is not shown
      break;
    case 1:
      writeCell(conv, "<tr>", "");
      break;
    case 2:
    case 3:
    case 4:
    case 6:
      writeCell(conv, "", "");
      break;
    case 5:
      printMana(conv, conv.currentField);
      break;
    case 7:
      writeCell(conv, "", "</tr>");
      writeLineEnd(conv);
      break;
    default:
      return 0;
  }
  return 1;
}

void printMana(Conversion& conv, const std::string& castingCost) {
  writeRaw(conv, "<td>");
  for (char c : castingCost) {
    switch (c) {
      case 'G':
        writeRaw(conv, "<img src=\"g.gif\">");
        break;
      case 'R':
        writeRaw(conv, "<img src=\"r.gif\">");
        break;
      case 'W':
        writeRaw(conv, "<img src=\"w.gif\">");
        break;
      case 'B':
        writeRaw(conv, "<img src=\"b.gif\">");
        break;
      case 'U':
        writeRaw(conv, "<img src=\"u.gif\">");
        break;
      default:
        // Digits stand as they are; anything else ("X" and the like) is
        // written as text, and the cell is closed all the same.
        writeText(conv, std::string(1, c));
    }
  }
  writeRaw(conv, "</td>");
}

int readPrint(Conversion& conv) {
  // A line without a comma is the caption of an appended section (hence the
  // longer limit); an empty line is passed over. The first field of any other
  // line is the tag, which is not shown.
  for (;;) {
    if (!getField(conv, kCaptionLimit)) return 0;
    if (conv.fieldEnd == kEndComma) break;
    if (!conv.currentField.empty()) startSection(conv);
  }
  // The rest of the line is the row: the name, the comment and the last five
  // fields. A comment typed with commas spans several fields, so every field
  // beyond the row's seven joins the comment, commas kept. A short line
  // leaves its last cells empty.
  std::array<std::string, 7> cells;  // name, comment, number, type, cost, printing, value
  std::size_t count = 0;
  while (conv.fieldEnd == kEndComma) {
    getField(conv);  // the end of the input right after a comma gives an empty field
    if (count < cells.size()) {
      cells[count++] = conv.currentField;
      continue;
    }
    appendToComment(cells[1], cells[2]);
    std::move(cells.begin() + 3, cells.end(), cells.begin() + 2);
    cells.back() = conv.currentField;
  }
  for (int field = 1; field <= 7; ++field) {
    conv.currentField = cells[field - 1];
    printField(conv, field);
  }
  return 1;
}

void printEndings(Conversion& conv) {
  writeRaw(conv, "</table>");
  writeLineEnd(conv);
  for (const char* line : kLegend) {
    writeRaw(conv, line);
    writeLineEnd(conv);
  }
  writeRaw(conv, kAcknowledgement);
}

void convertFile(Conversion& conv) {
  printHeaders(conv);
  while (readPrint(conv) == 1) {
  }
  printEndings(conv);
}

}  // namespace webtab
