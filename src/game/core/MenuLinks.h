#pragma once

#include <functional>
#include <string>

#include "engine/core/Context.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

// The home, level and result menus' calls on features of other folders that are not reachable from
// here yet: the tutorial (TutoManager: its first steps; the home land's step starts from
// TutoManager itself once it is written). The scene builder (or a test) installs the link and points
// each call at what exists; once a feature exists in the tree its call moves to the feature.
//
// An unset query answers as if the feature said no (no tutorial); an unset action is skipped.
class MenuLinks final : public engine::Subsystem {
public:
    static MenuLinks& Install(engine::Engine& engine);
    // The link of the scene's engine, or null when none is installed.
    static MenuLinks* Find(const engine::Scene* scene);

    // --- tutorial: each start hands back the action that the menu runs, once, on the highlighted press ---
    std::function<bool()> isTutoing;                               // TutoManager.IsTutoing
    std::function<void(std::function<void()>& action)> firstSelect;     // TutoManager.FirstSelect
    std::function<void(std::function<void()>& action)> monsterCapture;  // TutoManager.MonsterCapture

    bool IsTutoing() const;
    void FirstSelect(std::function<void()>& action) const;
    void MonsterCapture(std::function<void()>& action) const;
};
