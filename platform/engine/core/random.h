#pragma once
// Random numbers with the engine's range rules: integer ranges exclude the top,
// float ranges include both ends. Seeded, so tests are repeatable.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static constexpr uint64_t kDefaultSeed = 12345;
    explicit Random(uint64_t seed = kDefaultSeed) : gen_(seed) {}
    /// The seed of a stream of its own, `stream`, kept beside the stream seeded with
    /// `seed`: `stream` itself for the default seed (the tests' fixed streams), another
    /// for every other seed, so that a seed from the system varies every stream.
    static constexpr uint64_t StreamSeed(uint64_t stream, uint64_t seed) {
        return stream ^ seed ^ kDefaultSeed;
    }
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
