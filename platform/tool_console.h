#pragma once
// The plain console of the command-line tools (dbbuild, valmerge): lines of
// CP437 text on standard output, shown as UTF-8; "\r" returns to column 1 of
// the line for counters that count up in place; a beep is the terminal bell.
#include <span>
#include <string_view>

namespace cv {

// Writes CP437 text (converted to UTF-8).
void ToolWrite(std::string_view cp437);
// Writes CP437 text and ends the line.
void ToolWriteLine(std::string_view cp437 = {});
// Shows what has been written so far, the last counter step included.
void ToolFlush();
// Writes a counter step: return to column 1, then the text. On a terminal a
// step is shown at once, but at most one every 50 ms (about 20 a second, so
// that a slow terminal never holds up the work); a step held back is written
// before the next text or flush, so the last figure always shows. Redirected,
// every step is written.
void ToolCounter(std::string_view cp437);

// The one-key wait of "Press "Enter" to continue or anything else to abort...":
// on a terminal one key is read without waiting for Enter (and not echoed);
// otherwise one byte of standard input. True only for Enter; the end of the
// input counts as any other key.
bool ToolWaitForEnter();

// The start of both tools: the introduction lines, then, unless the tool was
// started with exactly two arguments, the one-key wait. False (after
// "Aborted!") when the user did not press Enter.
bool ToolIntroduce(std::span<const char* const> lines, int argc);

// "ERROR: Missing "name", make sure you are in the right dir."
void ToolReportMissing(std::string_view name);

// The terminal bell.
void ToolBell();
// A pause between two beeps, so that a terminal rings twice; none when the
// output is not a terminal.
void ToolBeepPause(int ms);

// Runs a tool's main part. An IoError that reaches it is the run-time I/O
// error report: "Runtime error N" (and the file and reason) on the console,
// and N as the exit code.
int RunTool(int (*body)(int argc, char** argv), int argc, char** argv);

// The same for the programs whose errors go to standard error (cardimport,
// deckcheck): the report there, its first line as "program: Runtime error N".
int RunToolReportingOnStandardError(const char* program, int (*body)(int argc, char** argv), int argc,
                                    char** argv);

}  // namespace cv
