#pragma once
// A file of fixed-size records without header or trailer (the card
// database): the number of records is the file size divided by the record
// size, a trailing partial record is ignored. Every failure raises IoError.
#include <cstddef>
#include <string>

#include "platform/output_file.h"

namespace cv {

struct RecordFile {
  RecordFile() = default;
  ~RecordFile();  // a new file that was never closed is thrown away
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int fd = -1;
  std::string path;
  size_t recordSize = 1;
  bool writable = false;
  std::string tempPath;  // a new file written beside path; renamed over it on close
  std::string pending;   // appended records not yet written
};

// Opens an existing file for reading, or for reading and writing in place.
void OpenRecordFile(RecordFile& f, const std::string& path, size_t recordSize, bool forWriting);
// Creates an empty file for appending (and reading back). Create truncates
// path at once; Replace leaves the old file as it is until CloseRecordFile
// renames the complete new one over it.
void CreateRecordFile(RecordFile& f, const std::string& path, size_t recordSize, WriteMode mode);

int RecordCount(const RecordFile& f);
// Reads count records from record first (from 0) into data, in one
// sequential read; a record behind the end is a read error (100).
void ReadRecords(RecordFile& f, int first, int count, void* data);
// Rewrites record r in place.
void WriteRecord(RecordFile& f, int r, const void* data);
// Writes a record behind the last one.
void AppendRecord(RecordFile& f, const void* data);
// Writes what is pending and closes; a new file made with Replace takes the
// place of the old one only now.
void CloseRecordFile(RecordFile& f);

}  // namespace cv
