#include "tools/deckconv/deck_output.h"

#include <algorithm>
#include <unordered_map>

#include "common/deck_line.h"
#include "common/name_fold.h"
#include "common/text.h"
#include "platform/cp437.h"

namespace cv {
namespace {

constexpr const char* kLineEnd = "\r\n";
// The comment that marks a sideboard row of the deck file.
constexpr const char* kSideboardComment = "SB";

// Fills the referenced vector in place. The vectors cards, listed and companion grow together, so
// one index from the map serves all three, and a card's count stays 0 until Settle runs.
struct Board {
  std::vector<DeckCard>& cards;
  std::unordered_map<int, size_t> at;      // card -> its place in cards
  std::vector<long> listed, companion;     // per place: copies of ordinary and of companion lines
  void Add(int card, int count, bool fromCompanion) {
    // The place offered is the current size, the index the push_back below will fill. For a card
    // already present emplace changes nothing and returns the old place.
    auto [it, added] = at.emplace(card, cards.size());
    if (added) {
      cards.push_back({card, 0});
      listed.push_back(0);
      companion.push_back(0);
    }
    (fromCompanion ? companion : listed)[it->second] += count;
  }
};

void Settle(Board& board, const CardResolver& r, std::vector<std::string>& warnings) {
  for (size_t i = 0; i < board.cards.size(); ++i) {
    // The larger tally wins, not the sum, because a companion line can repeat a sideboard line: 1
    // listed and 1 companion give 1 copy, 3 listed and 1 companion give 3.
    long total = std::max(board.listed[i], board.companion[i]);
    // Single lines are limited already, but their sum is not: two lines of 60 make 120, which is
    // reported and kept as 99.
    if (total > kMaxListCount) {
      warnings.push_back(r.Names[static_cast<size_t>(board.cards[i].card - 1)] + ": " + std::to_string(total) +
                         " copies in all, kept as " + std::to_string(kMaxListCount));
      total = kMaxListCount;
    }
    board.cards[i].count = static_cast<int>(total);
  }
}

std::vector<DeckCard> Shown(const std::vector<DeckCard>& cards, bool keepZero) {
  std::vector<DeckCard> out;
  for (const DeckCard& c : cards)
    if (keepZero || c.count > 0) out.push_back(c);
  return out;
}

const std::string& NameOf(const CardResolver& r, const DeckCard& c) { return r.Names[static_cast<size_t>(c.card - 1)]; }

// A name for a list to post, in UTF-8 and in full: the card list joins a split card's
// faces with " / " (its "//" is a comment there); lists write "Fire // Ice".
std::string PostedName(const CardResolver& r, const FullNames& full, const DeckCard& c) {
  std::string name = NameUtf8(FullName(full, NameOf(r, c)));
  for (size_t at = 0; (at = name.find(" / ", at)) != std::string::npos; at += 4) name.replace(at, 3, " // ");
  return name;
}

std::string CountLines(const std::vector<DeckCard>& cards, const CardResolver& r, const FullNames& full) {
  std::string out;
  for (const DeckCard& c : cards) out += std::to_string(c.count) + " " + PostedName(r, full, c) + kLineEnd;
  return out;
}

std::string CsvField(const std::string& s) {
  // Spaces at either end also force quotes, as some readers trim bare fields. The empty test comes
  // first because front and back need a character.
  if (s.find_first_of(",\"") == std::string::npos && (s.empty() || (s.front() != ' ' && s.back() != ' '))) return s;
  std::string out = "\"";
  for (char c : s) {
    // A quote inside the field is doubled: a "b" becomes "a ""b""".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// One pass over the input, so the ampersand of an entity just written is not escaped again. Bytes
// of multi-byte UTF-8 characters match no case and pass through whole.
std::string XmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// The key of a front face: folded, without spaces, as the database keeps a
// long name ("DelverofSecrets/InsectileAbe").
std::string FaceKey(std::string_view name) { return FoldName(RemoveChar(TrimSpaces(name), ' ')); }

// The cards of two faces by their front face alone, the first card of each.
std::unordered_map<std::string, int> FrontFaces(const CardResolver& r) {
  std::unordered_map<std::string, int> faces;
  for (size_t i = 0; i < r.Names.size(); ++i) {
    const size_t slash = r.Names[i].find('/');
    if (slash != std::string::npos && slash > 0) faces.emplace(FaceKey(r.Names[i].substr(0, slash)), static_cast<int>(i + 1));
  }
  return faces;
}

}  // namespace

std::string NameUtf8(std::string_view cp437) {
  std::string out;
  // Plain char may be signed; without the cast a byte such as 0xA1 could arrive as a negative
  // number.
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

MatchedDeck MatchDeck(const DeckList& list, const CardResolver& r) {
  MatchedDeck deck;
  Board main{deck.main, {}, {}, {}};
  Board side{deck.side, {}, {}, {}};
  std::unordered_map<std::string, int> faces;  // built at the first line that needs it
  bool facesBuilt = false;
  for (const ListLine& line : list.cards) {
    // The name itself; else the front face of a card of two faces ("Delver of
    // Secrets"), which a list often writes alone; else, for a deck file's line, the word match.
    int k = ResolveCard(r, line.name, false);
    if (k == 0 && line.name.find('/') == std::string::npos && !TrimSpaces(line.name).empty()) {
      if (!facesBuilt) faces = FrontFaces(r);
      facesBuilt = true;
      auto face = faces.find(FaceKey(line.name));
      if (face != faces.end()) k = face->second;
    }
    if (k == 0 && line.abbreviated) k = ResolveCard(r, line.name, true);
    if (k == 0) {
      deck.missing.push_back({line.lineNumber, line.text, line.abbreviated ? 0 : ResolveCard(r, line.name, true)});
      deck.notes.push_back(NotFoundNote(line.text));
      continue;
    }
    (line.sideboard ? side : main).Add(k, line.count, line.companion);
  }
  for (const std::string& note : list.notes) deck.notes.push_back(note);
  deck.warnings = list.warnings;
  Settle(main, r, deck.warnings);
  Settle(side, r, deck.warnings);
  return deck;
}

std::string DeckFileText(DeckFormat format, const MatchedDeck& deck, const CardResolver& r, bool keepZero,
                         const FullNames& full) {
  std::string out;
  if (format == DeckFormat::Tek) {
    // A note never carries a line end or a Ctrl+Z: it would end the file there
    // or start a line that is no note. A long one goes on over more lines.
    for (const std::string& note : deck.notes)
      for (const std::string& line : NoteFileLines(SafeNoteText(note))) out += line + kLineEnd;
    out += std::string(kDeckFileHeader) + kLineEnd;
    for (const DeckCard& c : deck.main)
      out += FormatCardLine(NameOf(r, c), std::to_string(c.count), "", false) + kLineEnd;
    for (const DeckCard& c : deck.side)
      out += FormatCardLine(NameOf(r, c), std::to_string(c.count), kSideboardComment, false) + kLineEnd;
    return out;
  }
  const std::vector<DeckCard> main = Shown(deck.main, keepZero);
  const std::vector<DeckCard> side = Shown(deck.side, keepZero);
  switch (format) {
    case DeckFormat::Plain:
      // The online client's text form: the sideboard is the block after the blank line.
      out += CountLines(main, r, full);
      if (!side.empty()) {
        out += kLineEnd;
        if (main.empty()) out += std::string("Sideboard") + kLineEnd;
        out += CountLines(side, r, full);
      }
      break;
    case DeckFormat::Arena:
      out += std::string("Deck") + kLineEnd + CountLines(main, r, full);
      if (!side.empty()) out += std::string(kLineEnd) + "Sideboard" + kLineEnd + CountLines(side, r, full);
      break;
    case DeckFormat::Csv: {
      // One row per card; a deck with a sideboard gets a column that tells the
      // boards apart, so the sideboard reads back as one.
      const bool boards = !side.empty();
      out += std::string(boards ? "Count,Name,Printing,Board" : "Count,Name,Printing") + kLineEnd;
      for (int board = 0; board < 2; ++board) {
        for (const DeckCard& c : board == 0 ? main : side) {
          out += std::to_string(c.count) + "," + CsvField(PostedName(r, full, c)) + ",";
          if (boards) out += board == 0 ? ",main" : ",sideboard";
          out += kLineEnd;
        }
      }
      break;
    }
    case DeckFormat::Dek:
      out += std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kLineEnd;
      out += std::string("<Deck xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">") + kLineEnd;
      out += std::string("  <NetDeckID>0</NetDeckID>") + kLineEnd;
      out += std::string("  <PreconstructedDeckID>0</PreconstructedDeckID>") + kLineEnd;
      for (int board = 0; board < 2; ++board) {
        for (const DeckCard& c : board == 0 ? main : side) {
          out += "  <Cards Quantity=\"" + std::to_string(c.count) + "\" Sideboard=\"" +
                 (board == 0 ? "false" : "true") + "\" Name=\"" + XmlEscaped(PostedName(r, full, c)) + "\" />" +
                 kLineEnd;
        }
      }
      out += std::string("</Deck>") + kLineEnd;
      break;
    case DeckFormat::Tek:
      break;
  }
  return out;
}

}  // namespace cv
