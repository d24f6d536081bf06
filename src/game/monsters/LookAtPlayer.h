#pragma once

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

class LookAtConstraint;

// Turns a label, a health bar or a cross to the player in levels: on its first frame the first
// source of the look-at constraint on the same object becomes the player's object (keeping its
// weight), except on the home land's map, where the template's source stays.
//
// Lifecycle: Awake (after the registry step) finds the constraint; Start retargets it. Subclasses
// that override either call this one first.
class LookAtPlayer : public NVBehaviour {
public:
    engine::Ref<LookAtConstraint> lookAtConstraintHp;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
};
