/*
 * Recognises gzip, xz and bzip2 data by its leading bytes and unpacks it into one growing block of
 * memory. Unpack wraps the caller's memory in an Output and passes it to the loop for the given
 * packing. Each loop makes room, lets the library write behind the bytes already there and
 * advances the size by what was written, until the data ends or an error sets the message.
 */
#include "tools/cardimport/packed_input.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace cv {
namespace {

constexpr std::string_view kGzipMagic = "\x1F\x8B";
// The length is given because the magic ends in a zero byte, which a view of the bare literal
// would drop. The literal is split because 7 is a hex digit and would join the escape.
constexpr std::string_view kXzMagic = std::string_view("\xFD" "7zXZ\0", 6);
constexpr std::string_view kBzip2Magic = "BZh";

// The libraries take at most this much input or output in one call.
constexpr size_t kMostAtOnce = 1u << 30;
// The output grows by at least this much when it is full.
constexpr size_t kLeastRoom = 4u << 20;

// The output memory, grown as the unpacking fills it.
struct Output {
  GrowableMemory& memory;
  size_t padding;
  size_t size = 0;

  // Room for more output; false when memory has none left.
  bool MakeRoom() {
    // With a padding of 64 and nothing written yet, 4194368 bytes are wanted. Doubling keeps the
    // number of growths small for large files.
    size_t wanted = size + padding + kLeastRoom;
    if (memory.capacity() >= wanted) return true;
    return memory.Reserve(std::max(wanted, memory.capacity() * 2));
  }
  char* next() const { return memory.data() + size; }
  // Call only after MakeRoom returned true: with a capacity below the padding the unsigned
  // subtraction would wrap. The cap keeps the result within the 32-bit counters of zlib and bzip2.
  size_t room() const { return std::min(memory.capacity() - padding - size, kMostAtOnce); }
};

const char* kNoMemory = "not enough memory to unpack it";
const char* kEndsEarly = "the packed data ends early";

bool UnpackGzip(std::string_view in, Output& out, std::string& error, const UnpackProgress& progress) {
  z_stream z{};
  if (inflateInit2(&z, 15 + 32) != Z_OK) {  // 15 + 32: a gzip or zlib header
    error = kNoMemory;
    return false;
  }
  size_t used = 0;
  bool ok = true;
  while (ok) {
    if (!out.MakeRoom()) {
      error = kNoMemory;
      ok = false;
      break;
    }
    // Input above 1 GiB goes in by pieces, so 2.5 GiB takes at least three rounds; used marks
    // where the next begins.
    size_t chunk = std::min(in.size() - used, kMostAtOnce);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + used));
    z.avail_in = static_cast<uInt>(chunk);
    z.next_out = reinterpret_cast<Bytef*>(out.next());
    z.avail_out = static_cast<uInt>(out.room());
    uInt roomBefore = z.avail_out;
    int r = inflate(&z, Z_NO_FLUSH);
    used += chunk - z.avail_in;
    out.size += roomBefore - z.avail_out;
    if (progress) progress(used);
    if (r == Z_STREAM_END) {
      // Another member may follow (a file packed in parts).
      if (in.substr(used).starts_with(kGzipMagic)) {
        // The reset keeps the allocated state and out.size runs on, so the members are joined.
        // Bytes after a member that lack the magic are ignored.
        inflateReset(&z);
        continue;
      }
      break;
    }
    // Z_BUF_ERROR means that inflate could make no progress. It is final only with the input used
    // up and output room left; otherwise the next round brings more of either. Empty input ends
    // here at once.
    if (r == Z_BUF_ERROR && used == in.size() && z.avail_out > 0) {
      error = kEndsEarly;
      ok = false;
    } else if (r != Z_OK && r != Z_BUF_ERROR) {
      error = std::string("broken gzip data") + (z.msg != nullptr ? std::string(" (") + z.msg + ")" : "");
      ok = false;
    }
  }
  inflateEnd(&z);
  return ok;
}

bool UnpackXz(std::string_view in, Output& out, std::string& error, const UnpackProgress& progress) {
  lzma_stream s = LZMA_STREAM_INIT;
  // UINT64_MAX sets no memory limit. With LZMA_CONCATENATED the decoder goes on to following
  // streams itself, so this loop needs no restart.
  if (lzma_stream_decoder(&s, UINT64_MAX, LZMA_CONCATENATED) != LZMA_OK) {
    error = kNoMemory;
    return false;
  }
  s.next_in = reinterpret_cast<const uint8_t*>(in.data());
  s.avail_in = in.size();
  bool ok = true;
  while (true) {
    if (!out.MakeRoom()) {
      error = kNoMemory;
      ok = false;
      break;
    }
    s.next_out = reinterpret_cast<uint8_t*>(out.next());
    s.avail_out = out.room();
    size_t roomBefore = s.avail_out;
    // All the input is given at once, so the decoder may finish with it.
    lzma_ret r = lzma_code(&s, LZMA_FINISH);
    out.size += roomBefore - s.avail_out;
    if (progress) progress(in.size() - s.avail_in);
    if (r == LZMA_STREAM_END) break;
    if (r == LZMA_OK) continue;
    ok = false;
    if (r == LZMA_MEM_ERROR) error = kNoMemory;
    else if (r == LZMA_BUF_ERROR) error = kEndsEarly;
    else error = "broken xz data";
    break;
  }
  lzma_end(&s);
  return ok;
}

bool UnpackBzip2(std::string_view in, Output& out, std::string& error, const UnpackProgress& progress) {
  size_t used = 0;
  while (true) {
    // Each stream gets a fresh decoder state, while used and out carry on from the stream before.
    bz_stream b{};
    if (BZ2_bzDecompressInit(&b, 0, 0) != BZ_OK) {
      error = kNoMemory;
      return false;
    }
    int r = BZ_OK;
    while (r == BZ_OK) {
      if (!out.MakeRoom()) {
        error = kNoMemory;
        break;
      }
      size_t chunk = std::min(in.size() - used, kMostAtOnce);
      b.next_in = const_cast<char*>(in.data() + used);
      b.avail_in = static_cast<unsigned>(chunk);
      b.next_out = out.next();
      b.avail_out = static_cast<unsigned>(out.room());
      unsigned roomBefore = b.avail_out;
      r = BZ2_bzDecompress(&b);
      used += chunk - b.avail_in;
      out.size += roomBefore - b.avail_out;
      if (progress) progress(used);
      // bzip2 returns BZ_OK even when the input has run out, so spare output room is what tells a
      // cut-off stream. Without this test the loop would never end.
      if (r == BZ_OK && used == in.size() && b.avail_out > 0) {
        error = kEndsEarly;
        r = BZ_UNEXPECTED_EOF;
      } else if (r != BZ_OK && r != BZ_STREAM_END) {
        error = r == BZ_MEM_ERROR ? kNoMemory : "broken bzip2 data";
      }
    }
    BZ2_bzDecompressEnd(&b);
    // A failed MakeRoom leaves r at BZ_OK, which fails this test too.
    if (r != BZ_STREAM_END) return false;
    // Another stream may follow (parallel packers write several).
    if (!in.substr(used).starts_with(kBzip2Magic)) return true;
  }
}

}  // namespace

Packing PackingOf(std::string_view firstBytes) {
  if (firstBytes.starts_with(kGzipMagic)) return Packing::Gzip;
  if (firstBytes.starts_with(kXzMagic)) return Packing::Xz;
  // Plain text may start with these three letters, so a digit from 1 to 9 must follow: BZh9 is
  // bzip2, BZhello is not packed.
  if (firstBytes.starts_with(kBzip2Magic) && firstBytes.size() > 3 && firstBytes[3] >= '1' && firstBytes[3] <= '9')
    return Packing::Bzip2;
  return Packing::None;
}

std::string_view PackingName(Packing packing) {
  switch (packing) {
    case Packing::Gzip: return "gzip";
    case Packing::Xz: return "xz";
    case Packing::Bzip2: return "bzip2";
    case Packing::None: break;
  }
  return "not packed";
}

bool Unpack(std::string_view packed, Packing packing, size_t padding, GrowableMemory& out, size_t& size,
            std::string& error, const UnpackProgress& progress) {
  Output output{out, padding};
  bool ok = false;
  switch (packing) {
    case Packing::Gzip: ok = UnpackGzip(packed, output, error, progress); break;
    case Packing::Xz: ok = UnpackXz(packed, output, error, progress); break;
    case Packing::Bzip2: ok = UnpackBzip2(packed, output, error, progress); break;
    case Packing::None: error = "not packed"; break;
  }
  // Set on failure too, when it counts the bytes unpacked before the error.
  size = output.size;
  if (ok && !output.MakeRoom()) {  // the padding after the last byte
    error = kNoMemory;
    ok = false;
  }
  return ok;
}

}  // namespace cv
