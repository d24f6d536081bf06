/*
 * Binds a bar to the monster above it in the hierarchy, then copies that monster's health into the
 * fill each frame. Awake gathers the references and lays out the marks, Start picks the colour
 * once, and Update only writes the fill amount. A bar without a monster leaves the references
 * null, which the later steps check.
 */
#include "game/monsters/HpBar.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/BillboardRenderer.h"
#include "game/core/Game.h"
#include "game/monsters/ADamageable.h"
#include "game/monsters/Monster.h"

void HpBar::Awake()
{
    LookAtPlayer::Awake();
    engine::GameObject* parent = GetGameObject()->GetParent();
    Monster* monster = parent ? parent->GetComponentInParent<Monster>() : nullptr;
    if (!monster) {
        GetGameObject()->SetActive(false);
        return;
    }
    _damageable = parent->GetComponentInParent<ADamageable>();
    if (hpBar) _fillBar = hpBar->GetComponentInChildren<engine::BillboardRenderer>(true);
    BuildMarks();
}

void HpBar::RemapRefs(const engine::RefRemap& remap)
{
    LookAtPlayer::RemapRefs(remap);
    remap(hpBar);
    for (auto& container : layout) remap(container);
    remap(step);
    remap(_damageable);
    remap(_fillBar);
}

void HpBar::BuildMarks()
{
    ADamageable* damageable = _damageable.Get();
    if (!damageable || !step) return;
    engine::GameObject* container = layout[0] && layout[0]->IsActiveInHierarchy() ? layout[0].Get() : layout[1].Get();
    if (!container) return;
    const float maxHp = damageable->maxHp;
    engine::GameObject* last = nullptr;
    // The division is in floating point, so a fraction adds a mark: 2.5 hit points give three, at
    // 0.4, 0.8 and 1.2 of the bar. With 4 they stand at -0.25, 0, 0.25 and 0.5 times barWidth.
    // Zero gives none.
    for (int i = 0; maxHp / HP_STEP > i; ++i) {
        engine::GameObject* mark = GetScene()->Instantiate(*step, container);
        mark->SetActive(true);  // the template may be an inactive part of the model
        // A mark stands where (i + 1) x HP_STEP hit points end along the bar.
        const float along = static_cast<float>((i + 1) * HP_STEP) / maxHp;
        mark->GetTransform().SetLocalPosition({(along - 0.5f) * barWidth, 0, 0});
        if (!Game::AbHps())
            for (engine::BillboardRenderer* image : mark->GetComponentsInChildren<engine::BillboardRenderer>(true))
                image->color.a = 0;
        last = mark;
        ++_markCount;
    }
    // The last mark falls on the bar's right end or beyond it, so it is shrunk to nothing, though
    // _markCount still includes it.
    if (last) last->GetTransform().SetLocalScale({0, 0, 0});
}

void HpBar::Start()
{
    LookAtPlayer::Start();
    if (_fillBar && _damageable)
        _fillBar->color = _damageable->isEnemy ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1);
}

void HpBar::Update()
{
    ADamageable* damageable = _damageable.Get();
    // A negative maximum leaves the fill as it was, while zero empties it without dividing by
    // zero.
    if (!damageable || !_fillBar || damageable->maxHp < 0) return;
    _fillBar->fillAmount = damageable->maxHp > 0 ? damageable->hp / damageable->maxHp : 0.0f;
}
