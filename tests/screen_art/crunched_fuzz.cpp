// Fuzzes the crunched screen decoder: any bytes, any destination on the
// screen, must stay inside the text buffer.
#include <cstddef>
#include <cstdint>

#include "platform/headless.h"
#include "screen/crunched.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  cv::HeadlessDevice dev;
  cv::Console c(dev);
  int row = 1 + data[0] % cv::kScreenRows;
  int col = 1 + data[1] % cv::kScreenCols;
  cv::DrawCrunched(c, cv::CrunchedScreen{data + 2, size - 2}, row, col);
  return 0;
}
