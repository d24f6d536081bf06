#pragma once

namespace engine {

// How a map's walkable surface is baked. Lengths in metres, angles in degrees. The agent values
// describe the largest walker the surface is made for: walls and obstacles are kept agentRadius
// away, spaces lower than agentHeight are dropped, steps up to agentMaxClimb and slopes up to
// agentMaxSlope are walkable. The cell size trades precision for bake time (the bake grows with
// the square of area / cellSize): 0.3 suits the game's compact maps, large maps want 0.5.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // Walkable patches smaller than this (square metres) are dropped as noise.
    float minRegionArea = 2.0f;
};

}  // namespace engine
