#include "engine/random.h"

namespace engine {

Random::Random() : generator_(std::random_device{}()) {}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Drawn by hand so that a seed gives the same numbers with every standard library.
    const uint32_t span = uint32_t(int64_t(maxExclusive) - minInclusive);
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do {
        r = uint32_t(generator_());
    } while (r >= limit);
    return int(int64_t(minInclusive) + r % span);
}

float Random::Value() { return float(generator_() >> 8) / float(1u << 24); }

}  // namespace engine
