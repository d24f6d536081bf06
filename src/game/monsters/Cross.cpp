/*
 * Start chains the marker's whole life as tweens: the end of the rise starts the fade and the end
 * of the fade destroys the object, so this class needs no Update of its own.
 */
#include "game/monsters/Cross.h"

#include "engine/core/Scene.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/tween/TweenManager.h"

void Cross::Start()
{
    LookAtPlayer::Start();
    engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    engine::GameObject* self = GetGameObject();
    // Without tweens nothing would ever remove the marker, so it goes at once.
    if (!tweens) {
        GetScene()->Destroy(self);
        return;
    }
    engine::Transform& t = GetTransform();
    const engine::Vector3 risen = t.GetLocalPosition() + engine::Vector3(0, RiseHeight, 0);
    engine::Ref<engine::BillboardRenderer> sprite = self->GetComponentInChildren<engine::BillboardRenderer>(true);
    engine::Ref<engine::GameObject> owner = self;
    tweens->LocalMove(t, risen, RiseDuration).SetEase(engine::Ease::OutBack).OnComplete([tweens, sprite, owner] {
        if (!owner) return;
        auto destroy = [owner] {
            if (owner) owner->GetScene()->Destroy(owner.Get());
        };
        if (!sprite) {
            destroy();
            return;
        }
        // The fade starts from the sprite's current alpha, so one drawn at 0.5 does not flash to
        // full first.
        tweens->FloatTo(sprite.Get(), sprite->color.a, 0.0f, FadeDuration, [sprite](float a) {
                   if (sprite) sprite->color.a = a;
               })
            .SetEase(engine::Ease::Linear)
            .OnComplete(destroy);
    });
}
