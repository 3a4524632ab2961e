// Fuzz target: terminal input with pastes that end by quiet time. Where the
// reads split the bytes must not matter: each stretch between two quiet times
// decodes the same in one read as in the pieces the input gives. After a
// quiet time the paste is over, and a cursor key is a key again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace {

using Events = std::vector<std::string>;

void Take(cv::KeyDecoder& k, Events& out) {
  while (std::optional<cv::DecodedInput> d = k.Next()) {
    const cv::InputEvent& ev = d->input;
    if (d->kind == cv::DecodedInput::Kind::CursorReport)
      out.push_back("cursor " + std::to_string(d->row) + ";" + std::to_string(d->col));
    else if (ev.kind == cv::InputEvent::Kind::Key)
      out.push_back("key " + std::to_string(ev.key));
    else
      out.push_back("input " + std::to_string(static_cast<int>(ev.kind)) + " " + std::to_string(ev.col) + ";" +
                    std::to_string(ev.row) + (ev.left ? " L" : "") + (ev.right ? " R" : ""));
  }
}

// A quiet time: the ESC timeout ran out, and so did the paste's.
void Quiet(cv::KeyDecoder& k, Events& out) {
  k.Expire();
  k.EndPaste();
  Take(k, out);
  if (k.InPaste() || k.Incomplete()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Pieces: a control byte (bits 0-5 the length, bit 7 a quiet time after it),
  // then the bytes. The stretches run from one quiet time to the next.
  std::vector<std::vector<std::string>> stretches(1);
  size_t i = 0;
  while (i < size) {
    const uint8_t ctl = data[i++];
    const size_t len = std::min<size_t>(ctl & 0x3F, size - i);
    stretches.back().emplace_back(reinterpret_cast<const char*>(data + i), len);
    i += len;
    if (ctl & 0x80) stretches.emplace_back();
  }
  cv::KeyDecoder pieces, whole;
  Events inPieces, inOne;
  for (const auto& stretch : stretches) {
    std::string joined;
    for (const std::string& piece : stretch) {
      pieces.Feed(piece);
      Take(pieces, inPieces);
      joined += piece;
    }
    whole.Feed(joined);
    Take(whole, inOne);
    Quiet(pieces, inPieces);
    Quiet(whole, inOne);
    if (inPieces != inOne) __builtin_trap();
  }
  // Whatever came before, Up after a quiet time is the Up key.
  pieces.Feed("\x1b[A");
  pieces.Expire();
  Events last;
  Take(pieces, last);
  if (last != Events{"key " + std::to_string(cv::kKeyUp)}) __builtin_trap();
  return 0;
}
