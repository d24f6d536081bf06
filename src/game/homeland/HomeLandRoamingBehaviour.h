#pragma once

#include "game/monsters/RoamingBehaviour.h"

// The mind of a monster wandering the home land: it walks from spawn point to spawn point without
// pausing. On arrival it turns to a new point at once, and a random 0.5 to 4 s later (game time)
// picks yet another (the re-targets may overlap; each just picks a point).
//
// Arrival: the monster's navigation agent stops at its stopping distance from the point, so the
// monster has arrived within ArrivalDistance beyond that distance (on the ground plane).
//
// Lifecycle: created by the map in place of the model's behaviour; Start calls Aggro(). The delayed
// re-targets die with the monster.
class HomeLandRoamingBehaviour final : public RoamingBehaviour {
    ENGINE_COMPONENT(HomeLandRoamingBehaviour)
public:
    bool roaming = true;

    void Aggro() override;
    void Action() override;

private:
    float ArrivalRadius() const;
};
