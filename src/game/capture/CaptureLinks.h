#pragma once

#include <functional>
#include <memory>

#include "engine/core/Context.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine
class Capture;
class Monster;
class MonsterDataContent;

// The slot buttons' and the monsters' calls on services not reachable from here yet, which the scene
// builder (or a test) points at their owner: the monster table for the monsters (ReadDataManager).
// Once a service exists in the tree its call moves to the service itself.
//
// An unset query answers as if the service said no (no table row).
class CaptureLinks final : public engine::Subsystem {
public:
    static CaptureLinks& Install(engine::Engine& engine);
    // The link of the scene's engine, or null when none is installed.
    static CaptureLinks* Find(const engine::Scene* scene);

    // ReadDataManager.GetContent(monster): the monster table's row of a species.
    std::function<const MonsterDataContent*(const Monster& monster)> getMonsterRow;

    const MonsterDataContent* GetMonsterRow(const Monster& monster) const;
};
