// The file services with the DOS rules: lookup along PATH regardless of case,
// text lines, the error numbers, and replacement that never loses the old file.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "tests/files/temp_folder.h"
#include "tests/support/golden.h"

namespace cv {
namespace {

using testing::CanWriteAnyway;
using testing::InChild;
using testing::LimitFileSize;
using testing::MakeReadOnlyInChild;
using testing::ReadFileText;
using testing::FilesFolder;
using testing::ErrorOf;
using testing::WriteFile;
namespace fs = std::filesystem;


// Checks the file services against real files in a temporary folder that is also the current
// directory, which is why relative names and "." work here. Failures are compared by the error
// number that ErrorOf() catches. Tests that change limits or mounts do so in a child process, so
// that the change ends with it. The replacement tests also count the folder's entries, to show
// that no unfinished file is left. This fixture puts PATH back after each of its tests, since the
// variable belongs to the whole process.
class PathLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    fs::create_directories(dir_ / "first");
    fs::create_directories(dir_ / "second");
  }
  void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }
  void SetPath(const std::string& value) { ::setenv("PATH", value.c_str(), 1); }

  FilesFolder dir_;
  std::string savedPath_;
};

TEST_F(PathLookup, CurrentDirectoryFirstThenPathInOrderIgnoringCase) {
  WriteFile(dir_ / "first/Card.Lst", "one");
  WriteFile(dir_ / "second/card.lst", "two");
  // The first folder on PATH does not exist and must be passed over without an error. The next two
  // both hold a match, and the earlier one wins.
  SetPath(dir_ / "missing" + ":" + (dir_ / "first") + ":" + (dir_ / "second"));
  auto hit = FindDataFile("CARD.LST");
  ASSERT_TRUE(hit);
  EXPECT_EQ(ReadFileText(*hit), "one");

  WriteFile(dir_ / "card.LST", "here");
  hit = FindDataFile("CARD.LST");
  ASSERT_TRUE(hit);
  EXPECT_EQ(ReadFileText(*hit), "here");
  EXPECT_EQ(fs::path(*hit).filename(), "card.LST");
  EXPECT_TRUE(fs::path(*hit).is_absolute());
}

TEST_F(PathLookup, OnlyRegularFilesCountAndMissingIsNothing) {
  fs::create_directories(dir_ / "CARDVLT.CVX");  // a folder of that name is not the file
  WriteFile(dir_ / "second/cardvlt.cvx", "db");
  // The colon sits inside the first literal, so this gives two full folder paths parted by it.
  SetPath(dir_ / "first:" + (dir_ / "second"));
  auto hit = FindDataFile("CARDVLT.CVX");
  ASSERT_TRUE(hit);
  EXPECT_EQ(ReadFileText(*hit), "db");
  EXPECT_FALSE(FindDataFile("PRICE.LST"));
  ::unsetenv("PATH");
  // With PATH unset only the current directory is left, and there the name belongs to a folder.
  EXPECT_FALSE(FindDataFile("CARDVLT.CVX"));
}

TEST_F(PathLookup, CreatedNamesReplaceAnExistingCaseVariant) {
  // Without a variant on disk the asked name comes back unchanged, and for "." no folder is put in
  // front of it.
  EXPECT_EQ(CaseMatchedPath(".", "cardvlt.cvx"), "cardvlt.cvx");
  WriteFile(dir_ / "CardVlt.CVX", "old");
  EXPECT_EQ(CaseMatchedPath(".", "cardvlt.cvx"), "CardVlt.CVX");
  EXPECT_EQ(CaseMatchedPath(dir_.path(), "CARDVLT.cvx"), dir_ / "CardVlt.CVX");
  // Of two variants, writer and reader take the same one, whatever case they ask in.
  WriteFile(dir_ / "cardvlt.cvx", "other");
  // The asked name exists exactly as spelled, yet the other variant is chosen. An exact match must
  // not win, or a reader asking in another case could open a different file than the writer
  // replaced.
  EXPECT_EQ(CaseMatchedPath(".", "cardvlt.cvx"), "CardVlt.CVX");
  auto hit = FindDataFile("CARDVLT.CVX");
  ASSERT_TRUE(hit);
  EXPECT_EQ(fs::path(*hit).filename(), "CardVlt.CVX");
}

TEST(FindFiles, AnyCaseOfTheExtensionRegularAndVisibleOnly) {
  FilesFolder dir;
  for (const char* name : {"b.tek", "A.TEK", "c.Tek", ".hidden.tek", "d.tek.bak", "e.txt", "tek"})
    WriteFile(dir / name, "x");
  fs::create_directories(dir / "folder.tek");
  // The plain name "tek" has no dot and "d.tek.bak" ends otherwise, so neither matches. The result
  // must come in this order, whatever order the folder lists its entries in.
  EXPECT_EQ(FindFiles(".", ".tek"), (std::vector<std::string>{"A.TEK", "b.tek", "c.Tek"}));
  EXPECT_EQ(ErrorOf([&] { FindFiles(dir / "none", ".tek"); }), kIoFileNotFound);
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextReader, ReadsLinesWithTheDosRules) {
  // 260 characters: 255 are kept, and "bcdef" must be dropped without turning into a line of its
  // own.
  const std::string longLine = std::string(255, 'a') + "bcdef";
  const std::vector<LineCase> cases = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF alone", "one\ntwo\n", {"one", "two"}},
      {"last line without end", "one\r\ntwo", {"one", "two"}},
      {"empty lines stay", "\r\n\nx\r\n", {"", "", "x"}},
      {"a lone CR is a character", "a\rb\r\n", {"a\rb"}},
      {"255 characters, the rest skipped", longLine + "\r\nnext\r\n", {std::string(255, 'a'), "next"}},
      {"exactly 255", std::string(255, 'z') + "\n", {std::string(255, 'z')}},
      {"Ctrl+Z ends the file", "one\r\ntw\x1ao\r\nthree\r\n", {"one", "tw"}},
      {"Ctrl+Z at a line start", "one\r\n\x1a\r\n", {"one"}},
      {"CP437 bytes pass", "Ifh-B\xa1" "ff\r\n", {"Ifh-B\xa1" "ff"}},
      {"empty file", "", {}},
  };
  FilesFolder dir;
  for (const LineCase& c : cases) {
    WriteFile(dir / "t.txt", c.bytes);
    // Each case is read from disk and from memory, which must give the same lines.
    for (bool fromFile : {true, false}) {
      TextReader reader;
      if (fromFile)
        reader.Open(dir / "t.txt");
      else
        reader.OpenBytes(c.bytes);
      std::vector<std::string> lines;
      std::string line;
      // Whenever AtEnd() is false, ReadLine() must deliver a line. That is why Ctrl+Z at a line
      // start has to count as the end already, with no empty line before it.
      while (!reader.AtEnd()) {
        ASSERT_TRUE(reader.ReadLine(line)) << c.name;
        lines.push_back(line);
      }
      EXPECT_FALSE(reader.ReadLine(line)) << c.name;
      EXPECT_EQ(lines, c.lines) << c.name << (fromFile ? " (file)" : " (memory)");
    }
  }
}

TEST(TextReader, LinesAcrossTheReadBuffer) {
  FilesFolder dir;
  std::string bytes;
  // The lines grow from 6 to 10 characters, about 229,000 bytes in all, so line ends do not fall
  // at one fixed spacing.
  for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  WriteFile(dir / "big.txt", bytes);
  TextReader reader(dir / "big.txt");
  std::string line;
  int n = 0;
  while (reader.ReadLine(line)) ASSERT_EQ(line, "line " + std::to_string(n++));
  EXPECT_EQ(n, 20000);
}

TEST(TextWriter, WritesCrLf) {
  FilesFolder dir;
  // The second round finds the file of the first one in place, so Replace is tested over existing
  // content.
  for (WriteMode mode : {WriteMode::Create, WriteMode::Replace}) {
    TextWriter out(dir / "out.txt", mode);
    out.WriteLine("CARDVAULT");
    out.Write("a\xa1");
    out.WriteLine();
    out.Close();
    EXPECT_EQ(ReadFileText(dir / "out.txt"), "CARDVAULT\r\na\xa1\r\n");
  }
}

TEST(FileErrors, NumbersOfTheDosRunTimeLibrary) {
  FilesFolder dir;
  EXPECT_EQ(ErrorOf([&] { TextReader r(dir / "missing.txt"); }), kIoFileNotFound);
  // A missing folder is "file not found" for a reader but "path not found" for a writer, as the
  // next two checks show.
  EXPECT_EQ(ErrorOf([&] { TextReader r(dir / "no/such.txt"); }), kIoFileNotFound);
  EXPECT_EQ(ErrorOf([&] { OutputFile f(dir / "no/such.txt", WriteMode::Create); }), kIoPathNotFound);
  EXPECT_EQ(ErrorOf([&] { OutputFile f(dir / "no/such.txt", WriteMode::Replace); }), kIoPathNotFound);
  EXPECT_EQ(ErrorOf([&] { DeleteFile(dir / "missing.txt"); }), kIoFileNotFound);
  EXPECT_EQ(ErrorOf([&] { RenameFile(dir / "missing.txt", dir / "x.txt"); }), kIoFileNotFound);
  fs::create_directories(dir / "folder");
  EXPECT_EQ(ErrorOf([&] { TextReader r(dir / "folder"); }), kIoAccessDenied);
  // Write and Close stand in the same attempt, so the error counts whichever of them raises it.
  EXPECT_EQ(ErrorOf([&] {
              OutputFile f("/dev/full", WriteMode::Create);
              f.Write("x");
              f.Close();
            }),
            kIoWriteError);
  EXPECT_FALSE(FileExists(dir / "folder"));
  EXPECT_FALSE(FileExists(dir / "missing.txt"));
}

TEST(FileErrors, ReadOnlyFileIsRefused) {
  FilesFolder dir;
  const std::string file = dir / "deck.tek";
  WriteFile(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Returns the common error number of both ways to write, 1 when they differ, or 2 when the old
  // content was harmed. A single number is needed because it may have to travel as a child's exit
  // status.
  auto attempts = [&] {
    int create = ErrorOf([&] { OutputFile f(file, WriteMode::Create); });
    int replace = ErrorOf([&] { ReplaceFileContent(file, "new"); });
    if (create != replace) return 1;
    if (ReadFileText(file) != "old") return 2;
    return create;
  };
  if (!CanWriteAnyway(file)) {
    EXPECT_EQ(attempts(), kIoAccessDenied);
    return;
  }
  // Root writes through permissions: a read-only mount shows the refusal instead.
  int code = InChild([&] { return MakeReadOnlyInChild(file) ? attempts() : 77; });
  // 77 is the child's sign that the read-only mount could not be made, so nothing was tested.
  if (code == 77) GTEST_SKIP() << "root can write the file and no read-only mount is possible";
  EXPECT_EQ(code, kIoWriteProtected);
}

TEST(Replace, OldFileStaysUntilTheNewOneIsComplete) {
  FilesFolder dir;
  const std::string file = dir / "deck.tek";
  WriteFile(file, "old content");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    OutputFile out(file, WriteMode::Replace);
    out.Write("new");
    EXPECT_EQ(ReadFileText(file), "old content");
    // The new content is gathered in the target's own folder; a rename cannot cross from one file
    // system to another.
    EXPECT_EQ(fs::path(out.writePath()).parent_path(), fs::path(file).parent_path());
    // Leaves without Close, as an exception would.
  }
  EXPECT_EQ(ReadFileText(file), "old content");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  ReplaceFileContent(file, "new content");
  EXPECT_EQ(ReadFileText(file), "new content");
  // The replaced file must keep the mode set above, 0640, and not take that of a newly created
  // file.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Replace, FullDiskKeepsTheOldFile) {
  FilesFolder dir;
  const std::string file = dir / "cardvlt.cvx";
  WriteFile(file, "old");
  // The limit holds for the rest of a process's life, so it is set in a child. 200,000 bytes
  // against a limit of 1,000 make the write fail.
  int code = InChild([&] {
    LimitFileSize(1000);
    return ErrorOf([&] { ReplaceFileContent(file, std::string(200000, 'x')); });
  });
  EXPECT_EQ(code, kIoWriteError);
  EXPECT_EQ(ReadFileText(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(DiskFree, CurrentDirectoryHasSomeSpace) {
  FilesFolder dir;
  EXPECT_GT(DiskFree(), 0u);
  EXPECT_EQ(ErrorOf([&] { DiskFree(dir / "missing"); }), kIoFileNotFound);
}

}  // namespace
}  // namespace cv
