#include "deck/find.h"

#include <algorithm>
#include <bit>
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
constexpr size_t kTextFields = 3;
// The database is read this many records at a time.
constexpr int kBlockRecords = 256;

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

// "a"-"z" to "A"-"Z", every other byte as it is.
inline unsigned char UpperByte(unsigned char ch) {
  return static_cast<unsigned char>(ch - (static_cast<unsigned char>(ch - 'a') < 26 ? 32 : 0));
}

bool Contains(std::string_view text, std::string_view query) {
  return !query.empty() && text.find(query) != std::string_view::npos;
}

// Whether an upper-cased query occurs in the upper-cased text (the text is
// upper-cased as it is compared, not copied).
bool ContainsUpper(std::string_view text, std::string_view query) {
  const size_t m = query.size();
  if (m == 0 || m > text.size()) return false;
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const auto* u = reinterpret_cast<const unsigned char*>(query.data());
  for (size_t p = 0; p + m <= text.size(); ++p) {
    size_t j = 0;
    while (j < m && UpperByte(t[p + j]) == u[j]) ++j;
    if (j == m) return true;
  }
  return false;
}

// The rules text is searched in a copy of the sixteen lines as stored (each
// a length byte and its characters): the starts are screened in blocks, so
// the copy has room behind the lines for the last byte a screened start
// looks at. The copy never holds more than the record's own lines.
constexpr size_t kLineBytes = sizeof(ShortString<kTextLineWidth>);
constexpr size_t kTextBytes = kCardTextLines * kLineBytes;
constexpr size_t kScreenBlock = 64;  // the starts are a whole number of these
constexpr size_t kScreenStarts = (kTextBytes + kScreenBlock - 1) / kScreenBlock * kScreenBlock;
using TextCopy = std::array<unsigned char, kScreenStarts + kTextLineWidth>;
static_assert(sizeof(CardRecord::TextLines) == kTextBytes);

// Whether the upper-cased query stands whole at start p of the copy, inside
// the characters of one line.
bool StandsAt(const TextCopy& copy, size_t p, std::string_view query) {
  const size_t offset = p % kLineBytes;
  if (offset == 0) return false;  // a length byte
  const size_t length = std::min<size_t>(copy[p - offset], kTextLineWidth);
  if (offset - 1 + query.size() > length) return false;
  const auto* u = reinterpret_cast<const unsigned char*>(query.data());
  for (size_t j = 0; j < query.size(); ++j)
    if (UpperByte(copy[p + j]) != u[j]) return false;
  return true;
}

// Whether the query of a text field stands in one of the card's lines. Every
// start is first screened for the query's first, second and last byte in
// either case (a loop without branches the compiler runs on many bytes at
// once); the few that pass are compared whole, and the search ends at the
// first line that holds the query.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
// The sweep is built for the wider vector units as well; the one the
// processor has is chosen when the program starts.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
#endif
bool InRulesText(const TextCopy& copy, const QueryScreen& q) {
  if (q.text.empty() || q.text.size() > kTextLineWidth) return false;
  const size_t a0 = q.at[0], a1 = q.at[1], a2 = q.at[2];
  const unsigned char f0 = q.fold[0], f1 = q.fold[1], f2 = q.fold[2];
  const unsigned char w0 = q.want[0], w1 = q.want[1], w2 = q.want[2];
  const unsigned char* t = copy.data();
  auto passes = [&](size_t i) -> unsigned char {
    return static_cast<unsigned char>(((t[i + a0] | f0) == w0) & ((t[i + a1] | f1) == w1) &
                                      ((t[i + a2] | f2) == w2));
  };
  // One sweep marks the starts that pass; most cards hold none, and of the
  // others only the blocks that hold a mark are looked into.
  std::array<unsigned char, kScreenStarts> marks;
  unsigned char any = 0;
  for (size_t i = 0; i < kScreenStarts; ++i) {
    marks[i] = passes(i);
    any |= marks[i];
  }
  if (any == 0) return false;
  for (size_t block = 0; block < kScreenStarts; block += kScreenBlock) {
    std::array<uint64_t, kScreenBlock / 8> words;
    std::memcpy(words.data(), marks.data() + block, kScreenBlock);
    uint64_t bits = 0;
    for (uint64_t word : words) bits |= word;
    if (bits == 0) continue;
    if constexpr (std::endian::native == std::endian::little) {
      for (size_t w = 0; w < words.size(); ++w) {
        // A mark is the byte 1; the lowest set bit finds the next one.
        for (uint64_t word = words[w]; word != 0; word &= word - 1) {
          const size_t i = block + w * 8 + static_cast<size_t>(std::countr_zero(word)) / 8;
          if (StandsAt(copy, i, q.text)) return true;
        }
      }
    } else {
      for (size_t i = block; i < block + kScreenBlock; ++i)
        if (marks[i] != 0 && StandsAt(copy, i, q.text)) return true;
    }
  }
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
  for (int i = 0; i < static_cast<int>(kTextFields); ++i) {
    if (!edit(i)) return false;
    if (TrimSpaces(q.text[static_cast<size_t>(i)]).empty()) break;
  }
  for (int i = static_cast<int>(kTextFields); i < kFindFields; ++i)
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

void PrepareFind(const FindQueries& q, PreparedFind& p) {
  p.anyText = false;
  for (size_t i = 0; i < kFindFields; ++i) {
    QueryScreen& screen = p.field[i];
    screen = QueryScreen{};
    screen.text = q.text[i];
    const size_t m = screen.text.size();
    if (m == 0) continue;
    if (i < kTextFields) p.anyText = true;
    screen.at = {0, std::min<size_t>(1, m - 1), m - 1};
    for (size_t k = 0; k < 3; ++k) {
      const auto ch = static_cast<unsigned char>(screen.text[screen.at[k]]);
      screen.fold[k] = ch >= 'A' && ch <= 'Z' ? 0x20 : 0;
      screen.want[k] = static_cast<unsigned char>(ch | screen.fold[k]);
    }
  }
}

int FindScore(const PreparedFind& p, const CardRecord& record, bool allFields, FindCounts& counts) {
  int score = 0;
  auto field = [&](size_t i, bool matches) {
    if (matches) {
      ++counts[i];
      ++score;
    } else if (allFields && p.field[i].text.empty()) {
      ++score;
    }
  };
  field(3, Contains(record.Comment.view(), p.field[3].text));
  field(4, ContainsUpper(record.Name.view(), p.field[4].text));
  field(5, ContainsUpper(record.CardType.view(), p.field[5].text));
  field(6, ContainsUpper(record.Cost.view(), p.field[6].text));
  field(7, Contains(record.Rarity.view(), p.field[7].text));

  if (!p.anyText) {
    for (size_t i = 0; i < kTextFields; ++i) field(i, false);
    return score;
  }
  TextCopy copy;
  std::memcpy(copy.data(), &record.TextLines, kTextBytes);
  std::memset(copy.data() + kTextBytes, 0, copy.size() - kTextBytes);
  for (size_t i = 0; i < kTextFields; ++i) field(i, InRulesText(copy, p.field[i]));
  return score;
}

int FindScore(const FindQueries& q, const CardRecord& record, bool allFields, FindCounts& counts) {
  PreparedFind p;
  PrepareFind(q, p);
  return FindScore(p, record, allFields, counts);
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
  PreparedFind prepared;
  PrepareFind(q, prepared);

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
      const int score = FindScore(prepared, record, allFields, counts);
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
        const int score = FindScore(prepared, card, allFields, counts);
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
