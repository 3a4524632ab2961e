#pragma once
// A headless device that keeps every frame it was shown and every piece of
// console text with its colour, for tests that look at what happened between
// the calls.
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"

namespace cv::testing {

class RecordingDevice : public HeadlessDevice {
 public:
  std::vector<VideoState> frames;
  std::vector<std::pair<std::string, int>> consoleWrites;

  void Present(const VideoState& video) override {
    HeadlessDevice::Present(video);
    frames.push_back(video);
  }
  void ConsoleWrite(std::string_view cp437, int colour) override {
    HeadlessDevice::ConsoleWrite(cp437, colour);
    consoleWrites.emplace_back(std::string(cp437), colour);
  }
};

}  // namespace cv::testing
