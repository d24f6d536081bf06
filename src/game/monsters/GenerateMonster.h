#pragma once

#include "game/core/NVBehaviour.h"

// A marker that places a wild monster in a level step: when created it instantiates the species
// `id` at its own position and rotation under its parent, shows it as wild, and destroys itself at
// once. The step then marks the monster as an enemy.
class GenerateMonster : public NVBehaviour {
    ENGINE_COMPONENT(GenerateMonster)
public:
    int id = 0;  // the species to place

protected:
    void Awake() override;
};
