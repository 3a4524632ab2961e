#pragma once
// The file services of the PC under the program, with the DOS rules kept.
// File names on disk are UTF-8; the text inside files is CP437 bytes. Every
// failure raises IoError (platform/io_error.h) with the number the DOS
// run-time library used.
#include "platform/output_file.h"
#include "platform/path_search.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
