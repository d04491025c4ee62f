#pragma once
// Random numbers with the engine's range rules: integer ranges exclude the top,
// float ranges include both ends. Seeded, so tests are repeatable.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 12345) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    /// min <= result < max; min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    /// min <= result <= max.
    float Range(float min, float max) {
        if (max <= min) return min;
        float f = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
        float v = min + (max - min) * f;
        return v > max ? max : v;
    }
    /// 0 <= result <= 1.
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
