#pragma once
// The program's random numbers: a 32-bit linear congruential generator,
// seeded from the clock (or by a test).
#include <cstdint>

namespace cv {

struct RandomSource {
  uint32_t seed = 0;
};

// A number 0 .. range - 1 (0 when range is 0 or less).
inline int Random(RandomSource& rs, int range) {
  rs.seed = rs.seed * 134775813u + 1u;
  if (range <= 0) return 0;
  return static_cast<int>((static_cast<uint64_t>(rs.seed) * static_cast<uint32_t>(range)) >> 32);
}

}  // namespace cv
