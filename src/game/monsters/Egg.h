#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class Monster;

// The egg of the hatching scene (the prefab "Egg"): it wobbles open ("Open"), and when its shell
// breaks (Explode, at the end of the "Open" clip) the fragments fly apart, a monster drawn from
// pfMonstersPool appears, roars, and both are gone 3 s later. The monster is only shown: nothing
// joins the collection (AddMonster does nothing).
//
// Lifecycle: Awake finds the animator among the children and hangs Explode on the end of its "Open"
// clip (AnimatorEventLoader, on the egg's private copy of the clip).
class Egg : public NVBehaviour {
    ENGINE_COMPONENT(Egg)
public:
    static constexpr float RADIUS = 3.0f;   // of the blast, metres
    static constexpr float POWER = 10.0f;   // impulse of the blast
    static constexpr float UP_FORCE = 2.0f;
    static constexpr float BlastHeight = 2.0f;    // the blast's centre above the egg
    static constexpr float BreakTime = 0.95f;     // normalised time of "Open" at which the shell breaks
    static constexpr float HatchedYaw = 145.0f;   // degrees the hatched monster is turned
    static constexpr float HatchedLifetime = 3.0f;

    engine::Ref<engine::GameObject> fractures;  // the shell fragments, hidden until the egg breaks
    engine::Ref<engine::GameObject> mesh;       // the whole shell
    std::vector<engine::Ref<const Monster>> pfMonstersPool;  // the species an egg can hatch

    void Open();
    void Explode();
    // Shows a monster drawn from the pool (its first form when the draw is a later one) and returns
    // its species id; -1 when the pool is empty.
    int CreateMob();
    void AddMonster(int /*index*/) {}

    engine::Animator* GetAnimator() const { return _animator.Get(); }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void Blast();

    engine::Ref<engine::Animator> _animator;
};
