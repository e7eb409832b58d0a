#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform random integers; seedable so that tests can fix a sequence.
class Random {
public:
    Random();
    void Seed(uint32_t seed) { generator_.seed(seed); }
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    float Value();  // [0, 1)

private:
    std::mt19937 generator_;
};

}  // namespace engine
