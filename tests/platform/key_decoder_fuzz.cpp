// Fuzz target: any terminal input, split into reads anywhere, with the ESC
// timeout between some of them. The decoder must give only real key codes
// and pointer cells on the screen, and keep nothing back after the timeout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cv::KeyDecoder k;
  size_t i = 0;
  while (i < size) {
    // The first byte of each piece gives its length and whether time passes after it.
    uint8_t ctl = data[i++];
    size_t len = std::min<size_t>(ctl & 0x3F, size - i);
    k.Feed(std::string_view(reinterpret_cast<const char*>(data + i), len));
    i += len;
    if (ctl & 0x80) k.Expire();
    while (std::optional<cv::DecodedInput> d = k.Next()) {
      if (d->kind != cv::DecodedInput::Kind::Input) continue;
      const cv::InputEvent& ev = d->input;
      if (ev.kind == cv::InputEvent::Kind::Key && (ev.key == 0 || ev.key > cv::kKeyAlt3))
        std::abort();
      if (ev.kind == cv::InputEvent::Kind::Mouse &&
          (ev.col < 1 || ev.col > cv::kScreenCols || ev.row < 1 || ev.row > cv::kScreenRows))
        std::abort();
    }
  }
  k.Expire();
  if (k.Incomplete()) std::abort();
  return 0;
}
