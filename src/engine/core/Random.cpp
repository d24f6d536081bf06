/*
 * Draws numbers from one seeded generator. An empty range returns its lower bound without drawing,
 * so it does not shift later results.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_engine);
}

std::int64_t Random::Range(std::int64_t minInclusive, std::int64_t maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<std::int64_t> d(minInclusive, maxExclusive - 1);
    return d(_engine);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a 2^24 grid so that both ends can come out.
    const std::uint32_t bits = _engine() >> 8;
    // The largest draw, 16777215, equals the divisor, so t can reach exactly 1.
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
