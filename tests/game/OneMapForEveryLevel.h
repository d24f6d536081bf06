#pragma once

#include "game/core/Map.h"
#include "game/data/ResourcesManager.h"

// Makes `map` the resource manager's choice on every level, for a test scene that plays one map:
// the only ordinary map (so every random choice too) and each special level's map. The choice
// already made is forgotten.
inline void OneMapForEveryLevel(ResourcesManager& resources, const Map& map)
{
    resources.AddMap(0, map);
    resources.stadiumMap = &map;
    resources.tradeMap = &map;
    resources.captureMap = &map;
    resources.mapLast(nullptr);
}
