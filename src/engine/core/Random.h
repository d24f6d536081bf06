#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Context.h"

namespace engine {

// The one seeded generator of a running engine. Runs with the same seed draw the same numbers.
class Random final : public Subsystem {
public:
    explicit Random(std::uint32_t seed = 1) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // The same over 64-bit integers (ranges wider than an int).
    std::int64_t Range(std::int64_t minInclusive, std::int64_t maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 _engine;
};

}  // namespace engine
