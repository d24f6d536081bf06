#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"

// The walkable surface of a map, baked from the map's ground and solid props when the map is
// created and removed when it goes. The boxes are in the map root's frame; the bake places them
// where the map stands.
//
// Lifecycle: Awake (before the other components of the map, so that monsters placed while the map
// is created find the surface) bakes into the scene's NavMesh service and makes the surface the
// active one; OnDestroy removes it (also while quitting: the service outlives the scene). Without a
// NavMesh service nothing is baked (one log line).
class MapNavigation final : public engine::Component {
    ENGINE_COMPONENT(MapNavigation)
public:
    static constexpr int ExecutionOrder = -100;

    struct Box {
        engine::Vector3 center{0, 0, 0};
        engine::Vector3 size{1, 1, 1};
        engine::Quaternion rotation{1, 0, 0, 0};
        bool walkable = false;  // a walkable ground slab (its top face); otherwise a solid obstacle
    };

    engine::NavMeshBuildSettings settings;
    std::vector<Box> boxes;

    engine::NavMeshSurfaceId GetSurfaceId() const { return _surface; }
    int GetExecutionOrder() const override { return ExecutionOrder; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::NavMeshSurfaceId _surface;
};
