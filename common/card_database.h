#pragma once
// The card database file "cardvlt.cvx": a plain sequence of 1308-byte
// CardRecords, no header, no trailer. The number of cards is the file size
// divided by 1308; a trailing partial record is ignored. Every failure raises
// IoError (platform/io_error.h).
#include <string>

#include "common/card_record.h"
#include "platform/files.h"

namespace cv {

// The file name the programs give the database.
constexpr const char* kCardDatabaseName = "cardvlt.cvx";

struct CardDatabase {
  RecordFile file;
};

// Opens an existing database for reading, or for reading and writing in place.
void OpenCardDatabase(CardDatabase& db, const std::string& path, bool forWriting);

// Creates an empty database for appending (and reading back). Create truncates
// path at once; Replace leaves the old file as it is until CloseCardDatabase
// renames the complete new one over it.
void CreateCardDatabase(CardDatabase& db, const std::string& path, WriteMode mode);

int RecordCount(const CardDatabase& db);
// Reads record r (from 0); a record behind the end is a read error (100).
void ReadCardRecord(CardDatabase& db, int r, CardRecord& record);
// Reads count records from record first in one sequential read.
void ReadCardRecords(CardDatabase& db, int first, int count, CardRecord* records);
// Rewrites record r in place.
void WriteCardRecord(CardDatabase& db, int r, const CardRecord& record);
// Writes a record behind the last one.
void AppendCardRecord(CardDatabase& db, const CardRecord& record);
// Writes what is pending and closes; a new database made with Replace takes
// the place of the old one only now.
void CloseCardDatabase(CardDatabase& db);

}  // namespace cv
