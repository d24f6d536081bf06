#pragma once

#include "engine/core/GameObject.h"
#include "game/core/NVBehaviour.h"

// One step of a level map: its first child is the landing point where the player stands while
// fighting it, every further child an enemy (a wild monster or a trainer) that leaves when
// defeated. On its first frame it marks every monster below it as an enemy.
class Step : public NVBehaviour {
    ENGINE_COMPONENT(Step)
public:
    float jumpPower = 5.0f;     // height of the player's jump onto this step
    float jumpDuration = 2.0f;  // seconds the jump takes

    // The landing point (the first child), or null for a step without children.
    engine::GameObject* GetLandingPoint() const;
    // Whether anything besides the landing point is left.
    bool HasEnemiesLeft() const;
    // Activates every monster below the step.
    void ActivateMonsters() const;

protected:
    void Start() override;
};
