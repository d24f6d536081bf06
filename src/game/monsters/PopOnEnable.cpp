/*
 * Chains three linear tweens on a panel's anchored x, each started by the completion of the one
 * before, and stops them on hiding. Without a TweenManager or a RectTransform, SlideTo does
 * nothing and the chain ends there.
 */
#include "game/monsters/PopOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

void PopOnEnable::OnEnable()
{
    NVBehaviour::OnEnable();
    const engine::RectTransform* rect = engine::RectTransform::Of(*GetGameObject());
    if (!rect || rect->anchoredPosition.x > RestX) return;
    SlideTo(OvershootX, 0.5f, [this] { SlideTo(BounceX, 0.25f, [this] { SlideTo(RestX, 0.15f, {}); }); });
}

void PopOnEnable::OnDisable()
{
    NVBehaviour::OnDisable();
    // Stopped before parking, since a tween still running would write its own x over ParkedX.
    if (auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>()) tweens->KillAll(*this);
    if (engine::RectTransform* rect = engine::RectTransform::Of(*GetGameObject())) rect->anchoredPosition.x = ParkedX;
}

void PopOnEnable::SlideTo(float to, float duration, std::function<void()> then)
{
    auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    engine::RectTransform* rect = engine::RectTransform::Of(*GetGameObject());
    if (!tweens || !rect) return;
    // The Ref lets the setter skip a rect that is gone.
    engine::Ref<engine::RectTransform> target = rect;
    engine::Tween slide = tweens->FloatTo(this, rect->anchoredPosition.x, to, duration, [target](float x) {
        if (target) target->anchoredPosition.x = x;
    });
    slide.SetEase(engine::Ease::Linear);
    if (then) slide.OnComplete(std::move(then));
}
