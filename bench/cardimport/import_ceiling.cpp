// The floors cardimport is measured against, on the same bulk file: reading
// the file into memory with read(), mapping it and touching every page, and
// simdjson alone (its DOM parser, and On-Demand stepping over each card object
// without reading a field). Usage: import_ceiling FILE; each figure is the best
// of three runs, in seconds. The DOM parse is shown twice: as a fresh process
// pays it (a new mapping and a new parser, whose buffers are allocated and
// touched for the first time) and warm (the same parser and mapping again).
#include <fcntl.h>
#include <unistd.h>

#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/mapped_file.h"

namespace {

double BestOfThree(const std::function<void()>& run) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (t < best) best = t;
  }
  return best;
}

// read() of the whole file into a fresh buffer, as a loader without mmap does.
size_t ReadWhole(const char* path) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  off_t size = ::lseek(fd, 0, SEEK_END);
  ::lseek(fd, 0, SEEK_SET);
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size)]);
  size_t got = 0;
  while (got < static_cast<size_t>(size)) {
    ssize_t n = ::read(fd, buffer.get() + got, static_cast<size_t>(size) - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return got;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: import_ceiling FILE\n");
    return 2;
  }
  const char* path = argv[1];
  volatile size_t sink = 0;
  double readTime = BestOfThree([&] { sink = sink + ReadWhole(path); });
  double mapTime = BestOfThree([&] {
    cv::MappedFile file(path);
    size_t sum = 0;
    for (size_t i = 0; i < file.size(); i += 4096) sum += static_cast<unsigned char>(file.data()[i]);
    sink = sink + sum;
  });
  cv::MappedFile file(path);
  simdjson::padded_string_view view(file.data(), file.size(), file.capacity());
  double freshDomTime = BestOfThree([&] {
    cv::MappedFile mapped(path);
    simdjson::dom::parser fresh;
    simdjson::dom::element doc = fresh.parse(mapped.data(), mapped.size(), false);
    sink = sink + doc.get_array().size();
  });
  simdjson::dom::parser dom;
  double domTime = BestOfThree([&] {
    simdjson::dom::element doc = dom.parse(file.data(), file.size(), false);
    sink = sink + doc.get_array().size();
  });
  simdjson::ondemand::parser od;
  size_t objects = 0;
  double odTime = BestOfThree([&] {
    objects = 0;
    simdjson::ondemand::document doc = od.iterate(view);
    for (simdjson::ondemand::value card : doc.get_array()) {
      (void)card;
      ++objects;
    }
  });
  std::printf("implementation: %s (On-Demand templates: %s)\n",
              simdjson::get_active_implementation()->name().c_str(),
              simdjson::builtin_implementation()->name().c_str());
  std::printf("read():          %.3f s\n", readTime);
  std::printf("mmap + touch:    %.3f s\n", mapTime);
  std::printf("simdjson DOM:    %.3f s as a fresh process (%.2f GB/s), %.3f s warm (%.2f GB/s)\n", freshDomTime,
              file.size() / freshDomTime / 1e9, domTime, file.size() / domTime / 1e9);
  std::printf("On-Demand skip:  %.3f s (%zu objects)\n", odTime, objects);
  return 0;
}
