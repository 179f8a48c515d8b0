#pragma once
// One seedable generator for the whole game, so replays and tests repeat exactly.

#include <cstdint>
#include <random>

namespace engine {

class RandomGen {
 public:
  explicit RandomGen(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  int range(int minInclusive, int maxExclusive);  // min when max <= min
  float range(float minInclusive, float maxInclusive);
  float value();  // [0, 1]

 private:
  std::mt19937_64 gen_;
};

class Random {
 public:
  static int range(int minInclusive, int maxExclusive);
  static float range(float minInclusive, float maxInclusive);
  static float value();
  static void seed(uint64_t s);
};

}  // namespace engine
