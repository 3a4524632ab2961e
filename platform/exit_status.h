#pragma once
// The exit statuses of every program, one number for one kind of failure.
// An I/O failure a program cannot handle itself ends it with the number of
// its "Runtime error N" report instead (platform/io_error.h).

namespace cv {

enum ExitStatus : int {
  kExitDone = 0,          // also the user's own "Aborted!", --help and --version
  kExitBadInput = 1,      // a file missing, a folder, or not what it should be
  kExitUsage = 2,         // a wrong command line: unknown option, missing value, argument count
  kExitSomeNotFound = 3,  // deckconv: some lines found no card
  kExitNotLegal = 4,      // deckcheck: the deck is not legal
  kExitNoMemory = 8,      // not enough memory for the tables (DOS's number for it)
  kExitNoSpace = 101,     // too little disk space, as Runtime error 101
};

}  // namespace cv
