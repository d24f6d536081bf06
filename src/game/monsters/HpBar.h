#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/monsters/LookAtPlayer.h"

namespace engine {
class BillboardRenderer;
}
class ADamageable;

// The health bar over a monster: a fill (the first billboard under `hpBar`) that shows hp / maxHp,
// red for an enemy and green for an ally, with a tick mark every HP_STEP hit points.
//
// Lifecycle: Awake (after LookAtPlayer's) deactivates the bar when no Monster is among its
// parents; otherwise it finds the monster's ADamageable and the fill and builds the tick marks
// from the monster's maxHp as its own creation set it (the monster's Awake runs first, being a
// parent): one mark per HP_STEP, placed where that many hit points end along the bar, the last one
// hidden. Later boosts do not change the marks. Start colours the fill by side; Update follows hp.
class HpBar : public LookAtPlayer {
    ENGINE_COMPONENT(HpBar)
public:
    static constexpr int HP_STEP = 1;  // hit points per tick mark

    engine::Ref<engine::GameObject> hpBar;  // the bar; its first billboard is the fill
    // Where tick marks go: the first if it is active in the scene, otherwise the second.
    std::array<engine::Ref<engine::GameObject>, 2> layout;
    engine::Ref<const engine::GameObject> step;  // one tick mark (template)
    float barWidth = 1.0f;  // world units from the bar's left edge to its right edge, in the layout's space

    engine::BillboardRenderer* GetFillBar() const { return _fillBar.Get(); }
    ADamageable* GetDamageable() const { return _damageable.Get(); }
    int GetMarkCount() const { return _markCount; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BuildMarks();

    engine::Ref<ADamageable> _damageable;
    engine::Ref<engine::BillboardRenderer> _fillBar;
    int _markCount = 0;
};
