/*
 * Binds the generic record file functions to CardRecord by supplying its fixed size and a pointer
 * to the caller's record. A database is opened or created first, then read or written by record
 * number, and closed last.
 */
#include "common/card_database.h"

#include <type_traits>

namespace cv {

// Records pass to the file layer as plain memory, so a member such as std::string must not be
// added.
static_assert(std::is_trivially_copyable_v<CardRecord>);

void OpenCardDatabase(CardDatabase& db, const std::string& path, bool forWriting) {
  OpenRecordFile(db.file, path, kCardRecordSize, forWriting);
}

void CreateCardDatabase(CardDatabase& db, const std::string& path, WriteMode mode) {
  CreateRecordFile(db.file, path, kCardRecordSize, mode);
}

int RecordCount(const CardDatabase& db) { return RecordCount(db.file); }

void ReadCardRecord(CardDatabase& db, int r, CardRecord& record) {
  ReadRecords(db.file, r, 1, &record);
}

void ReadCardRecords(CardDatabase& db, int first, int count, CardRecord* records) {
  ReadRecords(db.file, first, count, records);
}

void WriteCardRecord(CardDatabase& db, int r, const CardRecord& record) {
  WriteRecord(db.file, r, &record);
}

void AppendCardRecord(CardDatabase& db, const CardRecord& record) {
  AppendRecord(db.file, &record);
}

void CloseCardDatabase(CardDatabase& db) { CloseRecordFile(db.file); }

}  // namespace cv
