#pragma once
// Runs one of the console programs as a process in a folder, with its input
// from a string, and returns its exit status and what it printed.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/golden.h"

namespace cv::testing {

struct Outcome {
  int status = -1;  // the exit code, -1 when the program did not exit
  std::string out;  // standard output
  std::string err;  // standard error
};

struct ProgramRun {
  std::string program;             // "dbbuild", "valmerge" or another tool
  std::vector<std::string> args;   // the arguments after the program name
  std::string folder;              // the current directory of the run
  std::string input;               // standard input
  std::string path = "/nonexistent";  // PATH of the run
  std::function<void()> prepare;   // runs in the child before the program starts
};

// A name with a "/" is the program's path; any other is one of the programs built here.
inline std::string ProgramPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  if (name == "CardVault") return BinaryDir() + "/app/CardVault";
  return BinaryDir() + "/tools/" + name + "/" + name;
}

inline Outcome RunProgram(const ProgramRun& run) {
  std::string inFile = run.folder + "/../" + "stdin.txt";
  std::string outFile = run.folder + "/../" + "stdout.txt";
  std::string errFile = run.folder + "/../" + "stderr.txt";
  {
    int fd = ::open(inFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, run.input.data(), run.input.size()) < 0) ::close(fd);
    ::close(fd);
  }
  std::string program = ProgramPath(run.program);
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(inFile.c_str(), O_RDONLY);
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (::chdir(run.folder.c_str()) != 0) ::_exit(90);
    ::setenv("PATH", run.path.c_str(), 1);
    if (run.prepare) run.prepare();
    if (::chdir(run.folder.c_str()) != 0) ::_exit(90);  // again, into what prepare mounted
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> args = run.args;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(91);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome o;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = ReadFileText(outFile);
  o.err = ReadFileText(errFile);
  ::unlink(inFile.c_str());
  ::unlink(outFile.c_str());
  ::unlink(errFile.c_str());
  return o;
}

}  // namespace cv::testing
