#pragma once
// The one thing the round draws at random: a whole number in [minInclusive, maxExclusive). The
// program hands in the engine's generator, so a seeded run deals the same cards in the same
// order as the rest of the program draws its numbers; a test hands in a fixed sequence.
namespace RoundModel {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // minInclusive when the range is empty, without drawing.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace RoundModel
