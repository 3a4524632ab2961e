/*
 * Keeps one anonymous mapping that Reserve creates or enlarges and the destructor unmaps; growing
 * may move it, so pointers from data() must be fetched again afterwards.
 */
#include "platform/growable_memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace cv {

GrowableMemory::~GrowableMemory() {
  if (map_ != nullptr) ::munmap(map_, size_);
}

bool GrowableMemory::Reserve(size_t capacity) {
  if (capacity <= size_) return true;
  size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192.
  size_t total = (capacity + page - 1) / page * page;
  void* area = map_ == nullptr ? ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                               : ::mremap(map_, size_, total, MREMAP_MAYMOVE);
  if (area == MAP_FAILED) return false;
  map_ = area;
  size_ = total;
  return true;
}

}  // namespace cv
