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
// here yet: the gift bag (GiftBagButton). The scene builder (or a test)
// installs the link and points each call at what exists; once a feature exists in the tree its call
// moves to the feature.
//
// An unset query answers as if the feature said no (no gift bag dates).
class MenuLinks final : public engine::Subsystem {
public:
    static MenuLinks& Install(engine::Engine& engine);
    // The link of the scene's engine, or null when none is installed.
    static MenuLinks* Find(const engine::Scene* scene);

    // --- gift bag ---
    std::function<bool()> isGiftBagInLimitDate;  // GiftBagButton.IsInLimitDate

    bool IsGiftBagInLimitDate() const;
};
