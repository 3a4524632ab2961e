#pragma once
// Find: cards by text in up to eight fields at once, in the whole card
// database or only among the cards of the deck. Cards found in the database
// join the deck tagged (or, already there, get their first row tagged);
// cards found in the deck are tagged. The user can confirm each database hit
// while reading its text, and undo the whole result at the end.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/card_database.h"
#include "common/card_record.h"
#include "deck/card_table.h"
#include "deck/settings.h"
#include "platform/console.h"
#include "screen/status_line.h"

namespace cv {

// Fields 1-3 search the rules text, 4 the record's own comment, 5 the name,
// 6 the type, 7 the cost, 8 the rarity. Index 0 is field 1.
constexpr int kFindFields = 8;
constexpr size_t kQueryWidth = 36;  // a query is at most its entry field wide

struct FindQueries {
  std::array<std::string, kFindFields> text;
};
using FindCounts = std::array<int, kFindFields>;

// Whether field i (1..8) compares as typed (the comment and the rarity) or
// with both sides upper-cased.
constexpr bool FieldAsTyped(int field) { return field == 4 || field == 8; }

// The queries as the search takes them: every field but the comment and the
// rarity upper-cased (ASCII letters only).
void PrepareQueries(FindQueries& q);

// The score of one card for prepared queries: one for every field that
// matches (a non-empty query inside the compared text; the text fields match
// on any non-empty rules line), and in all-fields mode one for every empty
// field. Every matching field adds one to its count.
int FindScore(const FindQueries& q, const CardRecord& record, bool allFields, FindCounts& counts);

// The queries made ready for the search of many records, once a find: each
// non-empty query with the bytes its quick screening looks at. It refers to
// the texts of the FindQueries it was made from, which must stay unchanged.
struct QueryScreen {
  std::string_view text;
  std::array<size_t, 3> at{};          // offsets of the screened bytes in the query
  std::array<unsigned char, 3> want{};  // those bytes with 0x20 set (0 for a query never screened)
  size_t furthest = 0;                  // the largest offset
};
struct PreparedFind {
  std::array<QueryScreen, kFindFields> field;
  bool anyText = false;  // one of the text fields 1-3 is not empty
  unsigned textQueries = 0;  // bit i set: the query of text field i + 1 is searched for
  size_t reach = 0;          // the furthest screened byte of the text queries
};
void PrepareFind(const FindQueries& q, PreparedFind& p);

// FindScore for queries made ready once; the same score and counts.
int FindScore(const PreparedFind& p, const CardRecord& record, bool allFields, FindCounts& counts);

// The rules text is searched with the widest vectors the processor has. For
// the tests, which hold every width to the same results: FindScore with
// vectors of width bytes (16, 32 or 64); false where the processor has none.
bool FindScoreWithWidth(int width, const PreparedFind& p, const CardRecord& record, bool allFields,
                        FindCounts& counts, int& score);

// A card is found with a score of 8 in all-fields mode, of 1 or more in any-field mode.
constexpr bool Found(int score, bool allFields) { return allFields ? score == kFindFields : score >= 1; }

// The find command (Alt+I): entry, scope and mode questions, the search and
// the final "?Find: add/tag cards found?", which can undo rows and tags.
// True when at least one database card was accepted (even when the final
// answer undid it); false otherwise, and when the entry was cancelled.
bool FindCards(Console& c, const StatusSetup& status, const Settings& s, CardTable& t, CardDatabase& db);

}  // namespace cv
