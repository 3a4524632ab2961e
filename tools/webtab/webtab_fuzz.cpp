// Fuzzes the exchange file reader and the HTML it writes. Beyond memory
// faults it checks that no input can change the structure of the page: the
// output is ASCII and every cell, row and table that is opened is closed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/webtab/webtab.h"

namespace {

std::size_t countOf(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static char empty[1];
  void* input = size == 0 ? static_cast<void*>(empty) : const_cast<uint8_t*>(data);
  webtab::Conversion conv;
  conv.instream = fmemopen(input, size == 0 ? 1 : size, "rb");
  if (conv.instream == nullptr) return 0;
  if (size == 0) conv.inputEnded = true;
  char* out = nullptr;
  std::size_t outSize = 0;
  conv.outstream = open_memstream(&out, &outSize);
  if (conv.outstream == nullptr) {
    std::fclose(conv.instream);
    return 0;
  }
  webtab::convertFile(conv);
  std::fclose(conv.instream);
  std::fclose(conv.outstream);

  std::string_view html(out, outSize);
  for (unsigned char c : html) {
    if (c >= 128) std::abort();
  }
  if (countOf(html, "<td>") != countOf(html, "</td>")) std::abort();
  if (countOf(html, "<table ") != countOf(html, "</table>")) std::abort();
  if (countOf(html, "<caption>") != countOf(html, "<table ")) std::abort();
  if (countOf(html, "</tr>") != countOf(html, "<tr>")) std::abort();
  std::free(out);
  return 0;
}
