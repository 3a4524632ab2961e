// The card database file: records by number, the count from the file size,
// and a new database that replaces the old one only when it is complete.
#include "common/card_database.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/io_error.h"
#include "tests/files/temp_folder.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::ReadFileText;
using testing::FilesFolder;
using testing::ErrorOf;
using testing::WriteFile;


// Checks the card database at two levels: through its calls, and through the raw bytes of the file
// they leave behind. Card() makes a record with known fields and Bytes() gives its image in
// memory, which is also the form expected on disk. Records are numbered from 0, and a database
// being created takes its final name only at the close.
CardRecord Card(const std::string& name, uint8_t colour) {
  CardRecord r;
  r.Name = name;
  r.NameColour = colour;
  r.Value = "$0.00";
  r.TextLines[15] = std::string(76, 'z');
  return r;
}

// The image includes bytes that no field value fills, so two records made from the same arguments
// must agree in those too.
std::string Bytes(const CardRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), kCardRecordSize);
}

TEST(CardDatabase, RecordsByNumberAndCountIgnoringAPartialRecord) {
  FilesFolder dir;
  const std::string file = dir / "cardvlt.cvx";
  // Seven bytes follow two whole records. They must not count as a record, and reading number 2
  // must fail rather than return a part.
  WriteFile(file, Bytes(Card("Fog", 10)) + Bytes(Card("Zombie Master", 8)) + "partial");
  CardDatabase db;
  OpenCardDatabase(db, file, true);
  EXPECT_EQ(RecordCount(db), 2);
  CardRecord r;
  ReadCardRecord(db, 1, r);
  EXPECT_EQ(r.Name.view(), "Zombie Master");
  EXPECT_EQ(r.NameColour, 8);
  EXPECT_EQ(r.TextLines[15].view(), std::string(76, 'z'));
  EXPECT_EQ(ErrorOf([&] { ReadCardRecord(db, 2, r); }), kIoReadError);  // the partial record

  r.Value = "$1.50";
  WriteCardRecord(db, 1, r);
  CloseCardDatabase(db);
  std::string bytes = ReadFileText(file);
  // Writing record 1 may touch only its own bytes: the record before it and the partial tail stay
  // as they were.
  EXPECT_EQ(bytes.substr(0, kCardRecordSize), Bytes(Card("Fog", 10)));
  EXPECT_EQ(bytes.substr(kCardRecordSize, kCardRecordSize), Bytes(r));
  EXPECT_EQ(bytes.substr(2 * kCardRecordSize), "partial");
}

TEST(CardDatabase, EmptyFileAndErrors) {
  FilesFolder dir;
  WriteFile(dir / "empty.cvx", "");
  CardDatabase db;
  OpenCardDatabase(db, dir / "empty.cvx", false);
  EXPECT_EQ(RecordCount(db), 0);
  CardRecord r;
  EXPECT_EQ(ErrorOf([&] { WriteCardRecord(db, 0, r); }), kIoAccessDenied);  // opened for reading
  CloseCardDatabase(db);
  // The closed handle must raise an error of its own instead of answering 0, which would look like
  // an empty database.
  EXPECT_EQ(ErrorOf([&] { RecordCount(db); }), kIoFileNotOpen);
  EXPECT_EQ(ErrorOf([&] { OpenCardDatabase(db, dir / "missing.cvx", false); }), kIoFileNotFound);
}

TEST(CardDatabase, NewDatabaseReplacesTheOldOneOnlyWhenClosed) {
  FilesFolder dir;
  const std::string file = dir / "cardvlt.cvx";
  WriteFile(file, "old database");
  {
    CardDatabase db;
    CreateCardDatabase(db, file, WriteMode::Replace);
    for (int i = 0; i < 100; ++i) AppendCardRecord(db, Card("Card " + std::to_string(i), 7));
    EXPECT_EQ(RecordCount(db), 100);
    CardRecord r;
    ReadCardRecord(db, 99, r);  // appended records read back before the close
    EXPECT_EQ(r.Name.view(), "Card 99");
    // Given up without a close: the old database stays.
  }
  EXPECT_EQ(ReadFileText(file), "old database");
  // One entry in the folder means that the abandoned new file was removed along with the handle.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);

  CardDatabase db;
  CreateCardDatabase(db, file, WriteMode::Replace);
  AppendCardRecord(db, Card("Fog", 10));
  CloseCardDatabase(db);
  EXPECT_EQ(ReadFileText(file), Bytes(Card("Fog", 10)));
}

}  // namespace
}  // namespace cv
