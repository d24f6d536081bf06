#pragma once

#include "game/monsters/LookAtPlayer.h"

// The marker shown where a monster cannot be captured: on its first frame it faces the player,
// rises 2 units on its local vertical axis over 1 s (out-back ease), fades its sprite out over
// 0.5 s, then destroys itself.
class Cross : public LookAtPlayer {
    ENGINE_COMPONENT(Cross)
public:
    static constexpr float RiseHeight = 2.0f;
    static constexpr float RiseDuration = 1.0f;  // seconds
    static constexpr float FadeDuration = 0.5f;

protected:
    void Start() override;
};
