/*
 * Adds a turning miniature of the held species to the capture cube. Update runs the cube's own
 * step and then, once the mount is active and a species is set, creates the copy a single time and
 * switches off its behaviour. The endless turn it starts has to be stopped by
 * OnDestroyNotQuitting.
 */
#include "game/monsters/CapturePipe.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "game/monsters/AgentController.h"
#include "game/monsters/Monster.h"
#include "game/monsters/ScaleOnSpawn.h"

void CapturePipe::RemapRefs(const engine::RefRemap& remap)
{
    CaptureCube::RemapRefs(remap);
    remap(tMonster);
    remap(_monsterDisplay);
}

void CapturePipe::Update()
{
    CaptureCube::Update();
    const Monster* species = pfMonsterToSpawn.Get();
    if (!tMonster || !tMonster->IsActiveInHierarchy() || _monsterDisplay || !species) return;
    engine::GameObject* copy = GetScene()->Instantiate(*species->GetGameObject(), tMonster.Get());
    Monster* display = copy->GetComponent<Monster>();
    if (!display) return;
    // Remembering the copy makes the check above return on later frames, so no second miniature
    // appears.
    _monsterDisplay = display;
    if (ScaleOnSpawn* pop = copy->GetComponent<ScaleOnSpawn>()) pop->Scale();
    display->SetIdle();
    if (display->agentController) display->agentController->SetEnabled(false);
    engine::Transform& t = copy->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (engine::Collider* collider = copy->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // Linear easing and incremental loops join the turns without a pause or jump, at a steady 360
    // / 5 = 72 degrees a second.
    if (engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>())
        tweens->LocalRotate(t, {0, 360, 0}, TurnPeriod, engine::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
}

void CapturePipe::OnDestroyNotQuitting()
{
    CaptureCube::OnDestroyNotQuitting();
    if (_monsterDisplay)
        if (engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>())
            tweens->KillAll(*_monsterDisplay->GetGameObject());
}
