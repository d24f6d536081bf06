#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

class AMonster;

// A monster's mind: what it goes for, and what it does each frame (Action). The base does nothing.
//
// Lifecycle: Awake (after the registry step) finds the monster on the same object; every frame
// while enabled, Update calls Action(). AMonster.SetIdle and AMonster.Victory disable it.
class AMonsterBehaviour : public NVBehaviour {
public:
    engine::Ref<AMonster> aMonster;

    // What the monster goes for; a destroyed object reads as none.
    engine::GameObject* target() const { return _target.Get(); }
    void target(engine::GameObject* value) { _target = value; }

    virtual void OnDamageTaken() {}
    virtual void OnDamageInflicted() {}
    virtual void Aggro() {}
    virtual void Action() {}

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override { Action(); }

private:
    engine::Ref<engine::GameObject> _target;
};
