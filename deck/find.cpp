#include "deck/find.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "deck/card_text_box.h"
#include "screen/line_editor.h"
#include "screen/stored_screens.h"
#include "screen/text_screen.h"

namespace cv {
namespace {

constexpr std::string_view kFindHint = "(Esc) to cancel, Enter string to find... (Rarity/Cmnt case sense)";
constexpr int kTextFields = 3;
// The database is read this many records at a time.
constexpr int kBlockRecords = 256;
// Joins the rules lines of one card for the text search: no typed query
// holds it (typed text starts at code 32), so no match runs across two lines.
constexpr char kLineBreak = '\0';

// Where field i (index 0..7) is edited (the field's columns start behind
// base) and where its count stands.
struct FieldPlace {
  int base;
  int row;
  int countCol;
};
constexpr std::array<FieldPlace, kFindFields> kFieldPlaces = {{
    {2, 37, 13}, {2, 39, 13}, {2, 41, 13}, {2, 43, 13},
    {42, 37, 53}, {42, 39, 53}, {42, 41, 53}, {42, 43, 53},
}};

// "a"-"z" to "A"-"Z", every other byte as it is; written without branches
// so that the compiler can work on many bytes at once.
void UpperInto(char* out, const char* in, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const auto ch = static_cast<unsigned char>(in[i]);
    out[i] = static_cast<char>(ch - (static_cast<unsigned char>(ch - 'a') < 26 ? 32 : 0));
  }
}

bool Contains(std::string_view text, std::string_view query) {
  return !query.empty() && text.find(query) != std::string_view::npos;
}

// An upper-cased copy of a short field.
template <size_t N>
std::string_view Upper(const ShortString<N>& field, std::array<char, N>& buffer) {
  UpperInto(buffer.data(), field.view().data(), field.size());
  return std::string_view(buffer.data(), field.size());
}

// Whether the query occurs in the text. Positions are first screened, a
// block at a time, for the query's first and last byte at their distance (a
// loop the compiler can run on many bytes at once); only the few that pass
// are compared whole.
bool Occurs(std::string_view text, std::string_view query) {
  const size_t m = query.size();
  if (m == 0 || m > text.size()) return false;
  if (m == 1) return text.find(query[0]) != std::string_view::npos;
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const auto first = static_cast<unsigned char>(query.front());
  const auto last = static_cast<unsigned char>(query.back());
  const size_t starts = text.size() - m + 1;
  constexpr size_t kBlock = 64;
  std::array<unsigned char, kBlock> flags;
  for (size_t base = 0; base < starts; base += kBlock) {
    const size_t n = std::min(kBlock, starts - base);
    unsigned char any = 0;
    for (size_t i = 0; i < n; ++i) {
      flags[i] = static_cast<unsigned char>((t[base + i] == first) & (t[base + i + m - 1] == last));
      any |= flags[i];
    }
    if (any == 0) continue;
    for (size_t i = n; i < kBlock; ++i) flags[i] = 0;
    for (size_t word = 0; word < kBlock; word += 8) {
      uint64_t bits;
      std::memcpy(&bits, flags.data() + word, 8);
      if (bits == 0) continue;
      for (size_t i = word; i < word + 8; ++i)
        if (flags[i] != 0 && std::memcmp(t + base + i + 1, query.data() + 1, m - 2) == 0) return true;
    }
  }
  return false;
}

// Whether the query of text field i stands in one of the card's non-empty
// rules lines, joined (upper-cased) in joined.
bool InRulesText(const CardRecord& record, std::string_view joined, std::string_view query) {
  if (query.empty()) return false;
  if (query.find(kLineBreak) == std::string_view::npos) return Occurs(joined, query);
  // A query holding the joining character itself: line by line.
  std::array<char, kTextLineWidth> line;
  for (const ShortString<76>& text : record.TextLines)
    if (!text.empty() && Contains(Upper(text, line), query)) return true;
  return false;
}

void WriteCount(Console& c, int field, int count) {
  const FieldPlace& p = kFieldPlaces[static_cast<size_t>(field)];
  WriteAt(c, p.countCol, p.row + 1, std::to_string(count), 11, 7);
}

// The panel after a search that added rows: the queries back in their fields, and the counts.
void RedrawFindPanel(Console& c, const FindQueries& q, const FindCounts& counts) {
  DrawCrunched(c, FindPanel, kPanelRow);
  for (int i = 0; i < kFindFields; ++i) {
    const FieldPlace& p = kFieldPlaces[static_cast<size_t>(i)];
    WriteAt(c, p.base + 1, p.row, q.text[static_cast<size_t>(i)], 9, 0);
    WriteCount(c, i, counts[static_cast<size_t>(i)]);
  }
}

// The entry of the fields; false when it ended with Esc.
bool EnterQueries(Console& c, FindQueries& q) {
  InsertMode insert;  // the panel's own, overwrite each time it opens
  auto edit = [&](int i) {
    const FieldPlace& p = kFieldPlaces[static_cast<size_t>(i)];
    return !EditLine(c, q.text[static_cast<size_t>(i)], kQueryWidth, static_cast<int>(kQueryWidth), p.base,
                     p.row, false, insert);
  };
  for (int i = 0; i < kTextFields; ++i) {
    if (!edit(i)) return false;
    if (TrimSpaces(q.text[static_cast<size_t>(i)]).empty()) break;
  }
  for (int i = kTextFields; i < kFindFields; ++i)
    if (!edit(i)) return false;
  return true;
}

// A database card accepted: its first row in the deck is tagged, or it joins
// the deck tagged, with the count (and, when there is one or the default
// comments are off, the comment) of the NEW CARD... row. False when the
// tables have no room for it.
bool AcceptCard(const Settings& s, CardTable& t, const CardRecord& record, int k) {
  if (const int slot = FindInDeck(t, t.DeckCount, record.Name.view(), 0); slot != 0) {
    t.Rows[slot].Tagged = true;
    return true;
  }
  if (t.DeckCount >= t.CardCount && !AddTableEntry(t)) return false;
  DeckRow& row = t.Rows[t.DeckCount + 1];
  const DeckRow& fresh = t.NewCardRow();
  FillRowFromRecord(row, record, static_cast<int16_t>(k), s);
  row.Count = fresh.Count.view();
  if (!fresh.Comment.empty() || s.OnlyOwnComments) row.Comment = fresh.Comment.view();
  row.Tagged = true;
  ++t.DeckCount;
  return true;
}

}  // namespace

void PrepareQueries(FindQueries& q) {
  for (int field = 1; field <= kFindFields; ++field) {
    std::string& text = q.text[static_cast<size_t>(field - 1)];
    if (!FieldAsTyped(field)) text = UpperAscii(text);
  }
}

int FindScore(const FindQueries& q, const CardRecord& record, bool allFields, FindCounts& counts) {
  int score = 0;
  auto field = [&](int i, bool matches) {
    if (matches) {
      ++counts[static_cast<size_t>(i)];
      ++score;
    } else if (allFields && q.text[static_cast<size_t>(i)].empty()) {
      ++score;
    }
  };
  std::array<char, 28> name;
  std::array<char, 8> type;
  std::array<char, 7> cost;
  field(3, Contains(record.Comment.view(), q.text[3]));
  field(4, Contains(Upper(record.Name, name), q.text[4]));
  field(5, Contains(Upper(record.CardType, type), q.text[5]));
  field(6, Contains(Upper(record.Cost, cost), q.text[6]));
  field(7, Contains(record.Rarity.view(), q.text[7]));

  // The non-empty rules lines upper-cased, one after the other (only when a
  // text field asks for them).
  std::array<char, kCardTextLines * (kTextLineWidth + 1)> joined;
  size_t length = 0;
  if (!q.text[0].empty() || !q.text[1].empty() || !q.text[2].empty()) {
    for (const ShortString<76>& line : record.TextLines) {
      if (line.empty()) continue;
      UpperInto(joined.data() + length, line.view().data(), line.size());
      length += line.size();
      joined[length++] = kLineBreak;
    }
  }
  const std::string_view text(joined.data(), length);
  for (int i = 0; i < kTextFields; ++i) field(i, InRulesText(record, text, q.text[static_cast<size_t>(i)]));
  return score;
}

bool FindCards(Console& c, const StatusSetup& status, const Settings& s, CardTable& t, CardDatabase& db) {
  const int savedCount = t.DeckCount;
  std::vector<bool> savedTags(static_cast<size_t>(savedCount) + 1);
  for (int k = 1; k <= savedCount; ++k) savedTags[static_cast<size_t>(k)] = t.Rows[k].Tagged;

  FindQueries q;
  FindCounts counts{};
  ShowStatus(c, status, kFindHint);
  DrawCrunched(c, FindPanel, kPanelRow);
  if (!EnterQueries(c, q)) return false;
  PrepareQueries(q);

  const bool deckScope = t.DeckCount >= 1 && ShowStatus(c, status, "?Find: only search this deck?") == kAnswerYes;
  const bool allFields =
      !s.PromptAndOr || ShowStatus(c, status, "?Find: match all words in each card?") == kAnswerYes;
  ShowStatus(c, status, "XSearching...");

  // The counts stand on the panel unless the card text covers it; only the
  // counts that changed are written again.
  const bool liveCounts = deckScope || !s.PromptOnFind;
  FindCounts shown{};
  auto showCounts = [&] {
    if (!liveCounts) return;
    for (int i = 0; i < kFindFields; ++i) {
      if (counts[static_cast<size_t>(i)] == shown[static_cast<size_t>(i)]) continue;
      WriteCount(c, i, counts[static_cast<size_t>(i)]);
      shown[static_cast<size_t>(i)] = counts[static_cast<size_t>(i)];
    }
  };

  bool accepted = false;
  if (deckScope) {
    CardRecord record;
    for (int slot = 1; slot <= t.DeckCount; ++slot) {
      ReadCardRecord(db, t.Rows[slot].CardIndex - 1, record);
      const int score = FindScore(q, record, allFields, counts);
      showCounts();
      if (Found(score, allFields)) t.Rows[slot].Tagged = true;
      ShowCounter(c, slot);
    }
  } else {
    std::vector<CardRecord> block(static_cast<size_t>(std::clamp<int>(t.DatabaseSize, 1, kBlockRecords)));
    bool stop = false;
    for (int first = 0; first < t.DatabaseSize && !stop; first += kBlockRecords) {
      const int n = std::min(kBlockRecords, t.DatabaseSize - first);
      ReadCardRecords(db, first, n, block.data());
      for (int i = 0; i < n && !stop; ++i) {
        const CardRecord& card = block[static_cast<size_t>(i)];
        const int k = first + i + 1;
        const int score = FindScore(q, card, allFields, counts);
        showCounts();
        if (Found(score, allFields)) {
          bool take = true;
          if (s.PromptOnFind) {
            DrawCrunched(c, CardTextPanel, kPanelRow);
            int16_t line = 1;
            DrawCardText(c, s, card, line);
            const uint8_t answer = ShowStatus(c, status, "?Find: \"" + card.Name.str() + "\", accept?",
                                              card.NameColour, kAccept);
            take = answer == kAnswerYes;
            stop = answer == kAnswerAbort;
          }
          if (take) {
            if (AcceptCard(s, t, card, k)) {
              accepted = true;
            } else {
              ShowStatus(c, status, kTableFullNotice);
              Delay(c, 2000);
              stop = true;
            }
          }
        }
        ShowCounter(c, k);
      }
    }
  }

  if (!deckScope && !s.PromptOnFind && t.DeckCount != savedCount) RedrawFindPanel(c, q, counts);
  if (ShowStatus(c, status, "?Find: add/tag cards found?") != kAnswerYes) {
    t.DeckCount = static_cast<int16_t>(savedCount);
    for (int k = 1; k <= savedCount; ++k) t.Rows[k].Tagged = savedTags[static_cast<size_t>(k)];
  }
  return accepted;
}

}  // namespace cv
