#pragma once
#include <cstdint>

namespace eng {

// The game's one source of randomness. Seeding it makes a run repeatable: the same seed and the
// same input give the same run. The generator is xoshiro128**, written here so that sequences
// do not depend on the standard library's distributions.
class Random {
 public:
  static void seed(uint64_t seed);
  // A float in [a, b] with both ends reachable.
  static float range(float a, float b);
  // An integer in [a, b): a is reachable, b never is. Returns a when b <= a.
  static int range(int a, int b);
  // Next raw 32-bit draw.
  static uint32_t next();
};

}  // namespace eng
