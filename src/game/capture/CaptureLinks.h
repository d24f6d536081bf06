#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Context.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine
class Capture;
class Monster;
class MonsterDataContent;

// The slot buttons' and the monsters' calls on services not reachable from here yet, which the scene
// builder (or a test) points at their owner: the codex (MenuDrawing). Once a service exists in the tree its call
// moves to the service itself.
//
// An unset action is skipped.
class CaptureLinks final : public engine::Subsystem {
public:
    static CaptureLinks& Install(engine::Engine& engine);
    // The link of the scene's engine, or null when none is installed.
    static CaptureLinks* Find(const engine::Scene* scene);

    // MenuDrawing.ChangeDrawingItemInfo(species name).
    std::function<void(const std::string& name)> changeDrawingItemInfo;

    void ChangeDrawingItemInfo(const std::string& name) const;
};
