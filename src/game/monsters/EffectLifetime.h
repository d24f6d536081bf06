#pragma once

#include "engine/core/Component.h"

// Destroys a one-shot effect once it is spent: when none of its particle systems has a particle
// left (at the earliest `minSeconds` after it started), or at the latest after `maxSeconds` of game
// time. Effects that their owner destroys itself (the beam, the capture effect) do not carry it.
class EffectLifetime final : public engine::Component {
    ENGINE_COMPONENT(EffectLifetime)
public:
    float minSeconds = 0.2f;
    float maxSeconds = 5.0f;

protected:
    void Update() override;

private:
    float _age = 0;
};
