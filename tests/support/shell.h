#pragma once
// Helpers of the tests that drive real programs in a real terminal: a shell
// word, a shell command's output and a bounded poll.
#include <stdio.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace cv::testing {

// A word for the shell: in single quotes, a quote inside written '\''.
inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char ch : s) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

// Runs a shell command and returns its standard output without the last line ends.
inline std::string RunShell(const std::string& cmd) {
  std::string out;
  FILE* f = ::popen(cmd.c_str(), "r");
  if (f == nullptr) return out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, f)) out.append(buf, n);
  ::pclose(f);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Polls in steps of 20 ms until the condition holds, at most five seconds.
inline bool Eventually(const std::function<bool()>& cond) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace cv::testing
