#include "deck/find.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How often a byte turns up in English card text, roughly, in parts per
// thousand (both cases together): the screen looks for a query's rarest byte.
constexpr std::array<uint8_t, 256> kByteWeights = [] {
  std::array<uint8_t, 256> w{};
  w.fill(1);
  constexpr std::array<uint8_t, 26> letters = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8,  40, 24,
                                               67, 75, 19, 1,  60, 63,  91, 28, 10, 24, 2, 20, 1};
  for (size_t i = 0; i < letters.size(); ++i) {
    w['A' + i] = letters[i];
    w['a' + i] = letters[i];
  }
  w[' '] = 180;
  for (unsigned char ch : std::string_view(".,:;<>\"'()[]{}`+-/")) w[ch] = 8;
  for (unsigned char ch = '0'; ch <= '9'; ++ch) w[ch] = 5;
  return w;
}();
inline uint8_t ByteWeight(char ch) { return kByteWeights[static_cast<unsigned char>(ch)]; }

// The shorter fields are searched in place as well. Their starts are
// screened all at once (16 or 32) for the query's first and last byte; the screen
// loads bytes of the record behind a field, but only starts where the whole
// query fits inside the field are compared.
constexpr size_t kFieldScreen = 32;
static_assert(offsetof(CardRecord, TextLines) + kQueryWidth + kFieldScreen <= sizeof(CardRecord));
static_assert(sizeof(ShortString<28>) - 1 <= kFieldScreen, "every start of the longest field in one screen");

// Bit p set where the first byte of the query could stand at text[p] and its
// last at text[p + m - 1] (both folded with fold).
template <size_t kStarts>
inline uint32_t FieldStarts(const unsigned char* text, size_t m, unsigned char fold, unsigned char first,
                            unsigned char last) {
  static_assert(kStarts == 16 || kStarts == 32);
#if defined(__SSE2__)
  const __m128i f = _mm_set1_epi8(static_cast<char>(fold));
  const __m128i w0 = _mm_set1_epi8(static_cast<char>(first)), w1 = _mm_set1_epi8(static_cast<char>(last));
  auto half = [&](size_t at) {
    const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), f);
    const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + m - 1)), f);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, w0), _mm_cmpeq_epi8(b, w1))));
  };
  if constexpr (kStarts == 16) return half(0);
  return half(0) | half(16) << 16;
#else
  uint32_t bits = 0;
  for (size_t p = 0; p < kStarts; ++p)
    bits |= static_cast<uint32_t>(((text[p] | fold) == first) & ((text[p + m - 1] | fold) == last)) << p;
  return bits;
#endif
}

// Whether the query (upper-cased unless the field compares as typed) stands
// in a field of a card record (one of those before the rules text).
template <size_t N>
bool InField(const ShortString<N>& field, std::string_view query, bool asTyped) {
  static_assert(N <= kFieldScreen);
  const size_t m = query.size(), n = field.size();
  if (m == 0 || m > n) return false;
  const auto* t = reinterpret_cast<const unsigned char*>(field.bytes.data());
  const auto* u = reinterpret_cast<const unsigned char*>(query.data());
  const unsigned char fold = asTyped ? 0 : 0x20;
  uint32_t starts = FieldStarts<(N <= 16 ? 16 : 32)>(t, m, fold, static_cast<unsigned char>(u[0] | fold),
                                static_cast<unsigned char>(u[m - 1] | fold)) &
                    ((2u << (n - m)) - 1);
  for (; starts != 0; starts &= starts - 1) {
    const auto p = static_cast<size_t>(std::countr_zero(starts));
    size_t j = 0;
    if (asTyped) {
      while (j < m && t[p + j] == u[j]) ++j;
    } else {
      while (j < m && UpperByte(t[p + j]) == u[j]) ++j;
    }
    if (j == m) return true;
  }
  return false;
}

// The rules text is searched in place: the sixteen lines as stored (each a
// length byte and its characters), 1232 bytes that end with the record.
constexpr size_t kLineBytes = sizeof(ShortString<kTextLineWidth>);
constexpr size_t kTextBytes = kCardTextLines * kLineBytes;
static_assert(sizeof(CardRecord::TextLines) == kTextBytes);

// Whether the upper-cased query stands whole at start p of the text, inside
// the characters of one line.
bool StandsAt(const unsigned char* text, size_t p, std::string_view query) {
  const size_t offset = p % kLineBytes;
  if (offset == 0) return false;  // a length byte
  const size_t length = std::min<size_t>(text[p - offset], kTextLineWidth);
  if (offset - 1 + query.size() > length) return false;
  const auto* u = reinterpret_cast<const unsigned char*>(query.data());
  for (size_t j = 0; j < query.size(); ++j)
    if (UpperByte(text[p + j]) != u[j]) return false;
  return true;
}

// A chunk of starts screened at once, as the compiler's own vectors: as wide
// as the vector unit the code is built for. They go by reference: passed by
// value, they would depend on that unit.
using Chunk16 = unsigned char __attribute__((vector_size(16)));
using Chunk32 = unsigned char __attribute__((vector_size(32)));
using Chunk64 = unsigned char __attribute__((vector_size(64)));
static_assert(kTextBytes >= 64 + kQueryWidth);

// Every screened byte is folded with 0x20: both cases of a letter pass, and
// a few other pairs of bytes too (such as "[" and "{"), which the whole
// comparison then tells apart.
constexpr unsigned char kFold = 0x20;

// A query's screen spread over a chunk: a start passes where the three
// screened bytes, folded, give zeros.
template <typename Chunk>
struct ChunkScreen {
  std::array<size_t, 3> at{};
  Chunk want0, want1, want2;
  explicit ChunkScreen(const QueryScreen& q)
      : at(q.at), want0(Chunk{} + q.want[0]), want1(Chunk{} + q.want[1]), want2(Chunk{} + q.want[2]) {}
};

// 0 at each start of the chunk at p where the three screened bytes of the
// query stand, something else at the others.
template <typename Chunk>
[[gnu::always_inline]] inline void Screen(const unsigned char* text, size_t p, const ChunkScreen<Chunk>& q,
                                          const Chunk& fold, Chunk& out) {
  Chunk a, b, c;
  std::memcpy(&a, text + p + q.at[0], sizeof(Chunk));
  std::memcpy(&b, text + p + q.at[1], sizeof(Chunk));
  std::memcpy(&c, text + p + q.at[2], sizeof(Chunk));
  out = ((a | fold) ^ q.want0) | ((b | fold) ^ q.want1) | ((c | fold) ^ q.want2);
}

template <typename Chunk>
[[gnu::always_inline]] inline void TakeLeast(Chunk& into, const Chunk& other) {
  into = into < other ? into : other;
}

template <typename Chunk>
[[gnu::always_inline]] inline bool AnyZero(const Chunk& v) {
  const auto zero = (Chunk)(v == 0);
  std::array<uint64_t, sizeof(Chunk) / 8> words;
  std::memcpy(words.data(), &zero, sizeof(Chunk));
  uint64_t bits = 0;
  for (uint64_t word : words) bits |= word;
  return bits != 0;
}

// Which of the text fields' queries (bit 0 for field 1) stand in one of the
// card's lines. Each start is screened for three bytes of each query (see
// PrepareFind: two rare ones apart and the last). A first sweep over the lines serves
// all three queries without a branch: most cards have no start that passes,
// and are done. Only the queries that passed somewhere are looked into.
template <typename Chunk>
[[gnu::always_inline]] inline unsigned SearchRulesText(const unsigned char* text, const PreparedFind& prepared) {
  constexpr size_t kChunk = sizeof(Chunk);
  const unsigned open = prepared.textQueries;
  if (open == 0) return 0;
  const std::array<QueryScreen, kFindFields>& f = prepared.field;
  // The chunks every query can screen, then each query's own last ones: its
  // last chunk ends where its furthest screened byte meets the end of the
  // text (the chunks may overlap).
  const size_t shared = (kTextBytes - kChunk - prepared.reach) / kChunk + 1;
  auto eachTailChunk = [&](size_t k, auto&& visit) {
    const size_t last = kTextBytes - kChunk - f[k].furthest;
    for (size_t start = shared * kChunk; start < last + kChunk; start += kChunk)
      if (!visit(std::min(start, last))) return;
  };
  const Chunk fold = Chunk{} + kFold;

  // The queries with a start that passed somewhere.
  unsigned passed = 0;
  {
    // (Kept in registers: the sweep writes nothing.)
    const ChunkScreen<Chunk> q0(f[0]), q1(f[1]), q2(f[2]);
    Chunk least0 = Chunk{} + 0xFF, least1 = least0, least2 = least0, s0, s1, s2;
    for (size_t i = 0; i < shared; ++i) {
      Screen(text, i * kChunk, q0, fold, s0);
      Screen(text, i * kChunk, q1, fold, s1);
      Screen(text, i * kChunk, q2, fold, s2);
      TakeLeast(least0, s0);
      TakeLeast(least1, s1);
      TakeLeast(least2, s2);
    }
    eachTailChunk(0, [&](size_t at) { Screen(text, at, q0, fold, s0); TakeLeast(least0, s0); return true; });
    eachTailChunk(1, [&](size_t at) { Screen(text, at, q1, fold, s1); TakeLeast(least1, s1); return true; });
    eachTailChunk(2, [&](size_t at) { Screen(text, at, q2, fold, s2); TakeLeast(least2, s2); return true; });
    Chunk least = least0;  // most cards end here
    TakeLeast(least, least1);
    TakeLeast(least, least2);
    if (!AnyZero(least)) return 0;
    passed = (AnyZero(least0) ? 1u : 0u) | (AnyZero(least1) ? 2u : 0u) | (AnyZero(least2) ? 4u : 0u);
  }

  // Each query whose screen passed somewhere is screened again, its result
  // kept for every start; the starts that passed are then compared whole,
  // in order, up to the first that holds the query.
  unsigned found = 0;
  std::array<unsigned char, kTextBytes> screened;
  for (size_t k = 0; k < kTextFields; ++k) {
    if ((passed & (1u << k)) == 0) continue;
    const ChunkScreen<Chunk> qk(f[k]);
    Chunk s;
    for (size_t i = 0; i < shared; ++i) {
      Screen(text, i * kChunk, qk, fold, s);
      std::memcpy(screened.data() + i * kChunk, &s, kChunk);
    }
    eachTailChunk(k, [&](size_t at) {
      Screen(text, at, qk, fold, s);
      std::memcpy(screened.data() + at, &s, kChunk);
      return true;
    });
    const size_t starts = kTextBytes - f[k].furthest;  // every one screened above
    for (const unsigned char* at = screened.data(); at < screened.data() + starts; ++at) {
      at = static_cast<const unsigned char*>(std::memchr(at, 0, static_cast<size_t>(screened.data() + starts - at)));
      if (at == nullptr) break;
      if (StandsAt(text, static_cast<size_t>(at - screened.data()), f[k].text)) {
        found |= 1u << k;
        break;
      }
    }
  }
  return found;
}

// The search is built for the wider vector units as well, each with chunks
// as wide as its registers; the one the processor has is chosen once, when
// the first card is searched.
using RulesTextSearch = unsigned (*)(const unsigned char* text, const PreparedFind& p);
unsigned InRulesText16(const unsigned char* text, const PreparedFind& p) { return SearchRulesText<Chunk16>(text, p); }
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx512f,avx512bw"))) unsigned InRulesText64(const unsigned char* text, const PreparedFind& p) {
  return SearchRulesText<Chunk64>(text, p);
}
__attribute__((target("avx2"))) unsigned InRulesText32(const unsigned char* text, const PreparedFind& p) {
  return SearchRulesText<Chunk32>(text, p);
}
// The search for chunks of width bytes, or none where the processor lacks
// the vector unit.
RulesTextSearch RulesTextSearchOf(int width) {
  __builtin_cpu_init();
  if (width == 64) return __builtin_cpu_supports("avx512bw") ? InRulesText64 : nullptr;
  if (width == 32) return __builtin_cpu_supports("avx2") ? InRulesText32 : nullptr;
  return width == 16 ? InRulesText16 : nullptr;
}
#else
RulesTextSearch RulesTextSearchOf(int width) { return width == 16 ? InRulesText16 : nullptr; }
#endif

RulesTextSearch WidestRulesTextSearch() {
  for (int width : {64, 32})
    if (RulesTextSearch search = RulesTextSearchOf(width)) return search;
  return InRulesText16;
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
// tables have no room for it. firstRow holds the first deck row of every
// name, as FindInDeck would find it, and learns the rows added here.
bool AcceptCard(const Settings& s, CardTable& t, const CardRecord& record, int k,
                std::unordered_map<std::string_view, int>& firstRow) {
  if (const auto found = firstRow.find(t.Names[k].view()); found != firstRow.end()) {
    t.Rows[found->second].Tagged = true;
    return true;
  }
  if (t.DeckCount >= t.CardCount && !AddTableEntry(t)) return false;
  DeckRow& row = t.Rows[t.DeckCount + 1];
  const DeckRow& fresh = t.NewCardRow();
  FillRowFromRecord(row, record, k, s);
  row.Count = fresh.Count.view();
  if (!fresh.Comment.empty() || s.OnlyOwnComments) row.Comment = fresh.Comment.view();
  row.Tagged = true;
  ++t.DeckCount;
  firstRow.emplace(t.Names[k].view(), t.DeckCount);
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
  p.textQueries = 0;
  p.reach = 0;
  for (size_t i = 0; i < kFindFields; ++i) {
    QueryScreen& screen = p.field[i];
    screen = QueryScreen{};
    screen.text = q.text[i];
    const size_t m = screen.text.size();
    if (m == 0) continue;
    if (i < kTextFields) p.anyText = true;
    // The last byte, the rarest of the others (the first of equals), and the
    // rarest of those more than three bytes from both (bytes close together
    // tend to come from one word, and pass together), or else of the rest.
    const size_t end = m - 1;
    size_t rarest = 0;
    for (size_t j = 1; j < end; ++j)
      if (ByteWeight(screen.text[j]) < ByteWeight(screen.text[rarest])) rarest = j;
    auto apart = [&](size_t j) { return std::max(j, rarest) - std::min(j, rarest) > 3 && end - j > 3; };
    size_t next = rarest;
    for (int pass = 0; pass < 2 && next == rarest; ++pass)
      for (size_t j = 0; j < end; ++j)
        if (j != rarest && (pass == 1 || apart(j)) &&
            (next == rarest || ByteWeight(screen.text[j]) < ByteWeight(screen.text[next])))
          next = j;
    screen.at = {rarest, next, end};
    screen.furthest = m - 1;
    for (size_t k = 0; k < screen.at.size(); ++k)
      screen.want[k] = static_cast<unsigned char>(screen.text[screen.at[k]] | kFold);
  }
  // A query longer than a line is never found in the rules text, and never screened.
  for (size_t i = 0; i < kTextFields; ++i) {
    QueryScreen& screen = p.field[i];
    const std::string_view text = screen.text;
    if (text.size() > kTextLineWidth) screen = QueryScreen{};
    screen.text = text;
    if (!text.empty() && text.size() <= kTextLineWidth) p.textQueries |= 1u << i;
    p.reach = std::max(p.reach, screen.furthest);
  }
}

namespace {

// The score with the given search of the rules text.
int ScoreWith(RulesTextSearch search, const PreparedFind& p, const CardRecord& record, bool allFields,
              FindCounts& counts) {
  int score = 0;
  auto field = [&](size_t i, bool matches) {
    if (matches) {
      ++counts[i];
      ++score;
    } else if (allFields && p.field[i].text.empty()) {
      ++score;
    }
  };
  field(3, InField(record.Comment, p.field[3].text, FieldAsTyped(4)));
  field(4, InField(record.Name, p.field[4].text, FieldAsTyped(5)));
  field(5, InField(record.CardType, p.field[5].text, FieldAsTyped(6)));
  field(6, InField(record.Cost, p.field[6].text, FieldAsTyped(7)));
  field(7, InField(record.Rarity, p.field[7].text, FieldAsTyped(8)));

  if (!p.anyText) {
    for (size_t i = 0; i < kTextFields; ++i) field(i, false);
    return score;
  }
  const unsigned found = search(reinterpret_cast<const unsigned char*>(&record.TextLines), p);
  for (size_t i = 0; i < kTextFields; ++i) field(i, (found >> i & 1u) != 0);
  return score;
}

}  // namespace

int FindScore(const PreparedFind& p, const CardRecord& record, bool allFields, FindCounts& counts) {
  static const RulesTextSearch search = WidestRulesTextSearch();
  return ScoreWith(search, p, record, allFields, counts);
}

bool FindScoreWithWidth(int width, const PreparedFind& p, const CardRecord& record, bool allFields,
                        FindCounts& counts, int& score) {
  const RulesTextSearch search = RulesTextSearchOf(width);
  if (search == nullptr) return false;
  score = ScoreWith(search, p, record, allFields, counts);
  return true;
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
    std::unordered_map<std::string_view, int> firstRow = FirstSlotOfEachName(t);
    bool stop = false;
    // The counter is written every 16 records (writing it is dearer than
    // searching a card, and it shows at most once a frame anyway), and with
    // the number of the last card searched before a card found is handled and
    // at the end.
    int searched = 0, counted = 0;
    auto showCounter = [&] {
      if (searched == counted) return;
      ShowCounter(c, searched);
      counted = searched;
    };
    for (int first = 0; first < t.DatabaseSize && !stop; first += kBlockRecords) {
      const int n = std::min(kBlockRecords, t.DatabaseSize - first);
      ReadCardRecords(db, first, n, block.data());
      for (int i = 0; i < n && !stop; ++i) {
        const CardRecord& card = block[static_cast<size_t>(i)];
        const int k = first + i + 1;
        const int score = FindScore(prepared, card, allFields, counts);
        showCounts();
        if (Found(score, allFields)) {
          showCounter();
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
            if (AcceptCard(s, t, card, k, firstRow)) {
              accepted = true;
            } else {
              ShowStatus(c, status, kTableFullNotice);
              Delay(c, 2000);
              stop = true;
            }
          }
        }
        searched = k;
        if (k % 16 == 0) showCounter();
      }
    }
    showCounter();
  }

  if (!deckScope && !s.PromptOnFind && t.DeckCount != savedCount) RedrawFindPanel(c, q, counts);
  if (ShowStatus(c, status, "?Find: add/tag cards found?") != kAnswerYes) {
    t.DeckCount = savedCount;
    for (int k = 1; k <= savedCount; ++k) t.Rows[k].Tagged = savedTags[static_cast<size_t>(k)];
  }
  return accepted;
}

}  // namespace cv
