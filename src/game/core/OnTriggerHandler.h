#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ContactListener.h"

namespace engine {
class Collider;
}

// Forwards each trigger contact to PassHandler with the other collider.
class OnTriggerHandler : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(OnTriggerHandler)
public:
    engine::Event<engine::Collider&> PassHandler;

    void OnTriggerEnter(engine::Collider& other) override { PassHandler.Invoke(other); }
};
