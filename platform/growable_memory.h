#pragma once
// Memory for a buffer whose final size is not known beforehand (a file being
// unpacked): an anonymous mapping that grows in place, the system moving its
// pages rather than copying them, so that growing never holds the old and the
// new buffer at once and only the pages written cost memory. The bytes past
// what was written read as zeros.
#include <cstddef>

namespace cv {

class GrowableMemory {
 public:
  GrowableMemory() = default;
  ~GrowableMemory();
  GrowableMemory(const GrowableMemory&) = delete;
  GrowableMemory& operator=(const GrowableMemory&) = delete;

  // Makes room for at least capacity bytes, keeping what the memory holds.
  // False when the system has no room for it (the memory stays as it was).
  bool Reserve(size_t capacity);
  char* data() const { return static_cast<char*>(map_); }
  size_t capacity() const { return size_; }

 private:
  void* map_ = nullptr;
  size_t size_ = 0;
};

}  // namespace cv
