#pragma once

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class GameObject;
}

// Decorates a map: instantiates `pfDecor` as its child when created.
class Decors : public NVBehaviour {
    ENGINE_COMPONENT(Decors)
public:
    engine::Ref<const engine::GameObject> pfDecor;

protected:
    void Awake() override;
};
