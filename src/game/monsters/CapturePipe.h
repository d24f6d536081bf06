#pragma once

#include "game/monsters/CaptureCube.h"

class Monster;

// A display variant of the capture cube: a miniature of the held species spins above it.
//
// Every frame, after the cube's own step: once `tMonster` is active and the cube holds a species,
// a miniature is instantiated under it, scaled by its ScaleOnSpawn, frozen (SetIdle, no agent, no
// collider) and set turning about the vertical axis, 360 degrees every 5 s, forever. OnDestroy (not
// while quitting) stops the miniature's tweens.
class CapturePipe : public CaptureCube {
    ENGINE_COMPONENT(CapturePipe)
public:
    static constexpr float TurnPeriod = 5.0f;  // seconds per turn

    engine::Ref<engine::GameObject> tMonster;  // where the miniature stands

    Monster* GetMonsterDisplay() const { return _monsterDisplay.Get(); }
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Update() override;
    void OnDestroyNotQuitting() override;

private:
    engine::Ref<Monster> _monsterDisplay;
};
