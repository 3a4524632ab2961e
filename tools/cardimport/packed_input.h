#pragma once
// Compressed downloads (MTGJSON serves its files as .json.gz, .json.xz and
// .json.bz2), told by their first bytes and unpacked whole into memory before
// they are read.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/growable_memory.h"

namespace cv {

enum class Packing { None, Gzip, Xz, Bzip2 };

// The packing told by the first bytes of a file; None for anything else.
Packing PackingOf(std::string_view firstBytes);
// "gzip", "xz", "bzip2".
std::string_view PackingName(Packing packing);

// Told now and then how many packed bytes have been unpacked.
using UnpackProgress = std::function<void(size_t packedOffset)>;

// Unpacks all of packed (every stream, when several follow one another) into
// out; size is what it holds, and at least padding zero bytes follow. False
// with a message when the data is broken, ends early or does not fit memory.
bool Unpack(std::string_view packed, Packing packing, size_t padding, GrowableMemory& out, size_t& size,
            std::string& error, const UnpackProgress& progress = {});

}  // namespace cv
