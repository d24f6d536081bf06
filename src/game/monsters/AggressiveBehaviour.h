#pragma once

#include "game/monsters/AMonsterBehaviour.h"

class Step;

// The mind of every fighting monster of a level: go for the nearest foe, run at it, attack it in
// reach. An ally goes for the nearest enemy of the current step; an enemy for the ally the map
// names while allies are active, otherwise for the player. It retargets on its first frame, on every
// hit given or taken, whenever its target is gone, and when the map refreshes all aggros.
//
// Moving and attacking happen only while the game is Playing, and moving only from saved level 2
// on. When the game enters Win an active ally cheers (Victory), which switches this behaviour off.
//
// Lifecycle: Awake finds the level step among the parents (a wild monster's first target is the
// player); Start calls Aggro().
class AggressiveBehaviour : public AMonsterBehaviour {
    ENGINE_COMPONENT(AggressiveBehaviour)
public:
    void OnDamageTaken() override { Aggro(); }
    void OnDamageInflicted() override { Aggro(); }
    void Aggro() override;
    void Action() override;

    Step* GetStep() const { return _step.Get(); }
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override { Aggro(); }

private:
    engine::Ref<Step> _step;
};
