#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and locks a whole subtree: its alpha multiplies every graphic below; interactable false
// makes every control below non-interactable; blocksRaycasts false lets presses pass through
// everything below. All three combine with the groups above unless ignoreParentGroups is set.
class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
