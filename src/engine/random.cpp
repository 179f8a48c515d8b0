#include "engine/random.h"

#include "engine/engine.h"

namespace engine {

// Our own mapping from the raw 64-bit stream, so a seed gives the same game on every standard
// library (the std distributions are implementation-defined).
int RandomGen::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(gen_() % span));
}

float RandomGen::value() { return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1); }

float RandomGen::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::range(int minInclusive, int maxExclusive) {
  return Engine::current()->random().range(minInclusive, maxExclusive);
}
float Random::range(float minInclusive, float maxInclusive) {
  return Engine::current()->random().range(minInclusive, maxInclusive);
}
float Random::value() { return Engine::current()->random().value(); }
void Random::seed(uint64_t s) { Engine::current()->random().seed(s); }

}  // namespace engine
