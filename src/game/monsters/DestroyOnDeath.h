#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

// Destroys, with its own object, the objects that live elsewhere in the scene but belong to it
// (markers, effects). Nothing happens while the application quits.
class DestroyOnDeath : public NVBehaviour {
    ENGINE_COMPONENT(DestroyOnDeath)
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void OnDestroyNotQuitting() override;
};
