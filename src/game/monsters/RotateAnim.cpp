#include "game/monsters/RotateAnim.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

void RotateAnim::OnEnable()
{
    auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    if (!tweens) return;
    // Added about the object's own axes: each loop turns a full 360 degrees and starts over.
    tween = tweens->LocalRotate(GetTransform(), {0, 0, 360}, TurnSeconds, engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
}

void RotateAnim::OnDisable()
{
    tween.Kill();
    tween = {};
}
