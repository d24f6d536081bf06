/*
 * Grows the bubble from zero to its recorded scale through a tween, which is killed on destruction
 * because its callback uses this object.
 */
#include "game/infra/UIBubble.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

void UIBubble::Awake()
{
    NVBehaviour::Awake();
    engine::Transform& transform = GetTransform();
    _initialScale = transform.GetLocalScale();
    transform.SetLocalScale(engine::Vector3(0));
    auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    // With no tween service nothing would grow the bubble, so it gets its full scale at once.
    if (!tweens) {
        transform.SetLocalScale(_initialScale);
        return;
    }
    _popIn = tweens->FloatTo(GetGameObject(), 0.0f, 1.0f, PopInSeconds, [this](float grown) {
                         GetTransform().SetLocalScale(_initialScale * grown);
                     }).SetEase(engine::Ease::OutBounce);
}

void UIBubble::OnDestroyNotQuitting()
{
    _popIn.Kill();
}
