/*
 * Turns an item held in the hand into a thrown one. Both launches share _Launch for the growth,
 * the new parent and the collider; Launch then leaves the flight to physics, while LaunchAt moves
 * the object with a jump tween.
 */
#include "game/monsters/AThrowable.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"

void AThrowable::Awake()
{
    NVBehaviour::Awake();
    _rigidbody = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
}

void AThrowable::RemapRefs(const engine::RefRemap& remap)
{
    remap(_rigidbody);
    remap(_collider);
}

void AThrowable::OnDestroyNotQuitting()
{
    if (engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>())
        tweens->KillAll(*GetGameObject());
}

engine::GameObject* AThrowable::CurrentMapObject() const
{
    const Game* theGame = game();
    return theGame && theGame->map ? theGame->map->GetGameObject() : nullptr;
}

void AThrowable::_Launch()
{
    engine::Transform& t = GetTransform();
    if (engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>())
        tweens->Scale(t, t.GetLocalScale() * LaunchScale, LaunchScaleDuration);
    GetGameObject()->SetParent(CurrentMapObject(), true);
    if (_collider) _collider->SetEnabled(true);
}

void AThrowable::Launch(const engine::Vector3& throwDirection)
{
    _Launch();
    if (!_rigidbody) return;
    // The body must be dynamic before the force is added, since a kinematic body does not respond
    // to forces.
    _rigidbody->SetIsKinematic(false);
    _rigidbody->AddForce(throwDirection);
}

void AThrowable::LaunchAt(const engine::Vector3& position, float launchTime)
{
    _Launch();
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
    if (engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>())
        tweens->Jump(GetTransform(), position, LaunchAtHeight, 1, launchTime);
}
