/*
 * Turns the configured amounts into a drawn number or a label, treating an empty list before any
 * indexing.
 */
#include "game/core/BonusData.h"

#include <fmt/format.h>

#include "engine/core/Random.h"

int BonusData::AddCount(engine::Random& random) const
{
    if (addCount.empty()) return 0;
    if (addCount.size() == 1) return addCount[0];
    return addCount[static_cast<std::size_t>(random.Range(0, static_cast<int>(addCount.size())))];
}

std::string BonusData::AddDes() const
{
    if (addCount.empty()) return {};
    if (addCount.size() == 1) return fmt::format("+{}", addCount[0]);
    // The list is not sorted here: {2, 6, 4} gives "+2~4".
    return fmt::format("+{}~{}", addCount.front(), addCount.back());
}
