/*
 * Manages the item in the trainer's hand, from the delayed swap to the throw. ChangeItem empties
 * the hand at once and fills it from a delayed call; Launch and LaunchAt hand the item its motion
 * and let go of it. The `throwable` reference and the pending handle together tell whether the
 * hand is free.
 */
#include "game/core/Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Player.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/CaptureCube.h"

void Character::Awake()
{
    NVBehaviour::Awake();
    if (!animator) animator = GetGameObject()->GetComponentInChildren<engine::Animator>(true);
}

void Character::RemapRefs(const engine::RefRemap& remap)
{
    remap(captureCubePos);
    remap(pfCaptureCube);
    remap(pfSuperCaptureCube);
    remap(animator);
    remap(throwable);
}

void Character::ChangeItem(const engine::GameObject& newItem, int captureId, ItemSpawned onItemSpawned)
{
    Player* p = player();
    if (p) p->EndCapture();
    // A second change restarts the wait: calls at 0 s and 0.3 s put only the second item in hand,
    // at 0.8 s.
    StopRoutine(_pendingChange);
    _pendingChange = {};
    if (AThrowable* held = throwable.Get()) GetScene()->Destroy(held->GetGameObject());
    throwable.Reset();
    if (p) p->state = Player::States::ChangingItem;
    if (animator) animator->SetTrigger("change");

    // Held as a Ref because the template may be gone when the delay ends; the call then leaves the
    // hand empty.
    engine::Ref<const engine::GameObject> item(&newItem);
    _pendingChange = InvokeCallback(ChangeItemDelay, [this, item, captureId, onItemSpawned = std::move(onItemSpawned)] {
        // Cleared before the callback runs, so a ChangeItem made from onItemSpawned keeps its own
        // new handle.
        _pendingChange = {};
        if (!item) return;
        engine::GameObject* anchor = captureCubePos ? captureCubePos.Get() : GetGameObject();
        engine::GameObject* spawned = GetScene()->Instantiate(*item, anchor);
        AThrowable* spawnedItem = spawned->GetComponent<AThrowable>();
        if (spawnedItem) spawnedItem->SetCaptureId(captureId);
        throwable = spawnedItem;
        if (onItemSpawned) onItemSpawned(spawnedItem);
    });
}

bool Character::IsChangingItem() const
{
    // A handle alone is not proof, so the scheduler is asked whether the call is still running.
    return static_cast<bool>(_pendingChange) && GetRoutines() && GetRoutines()->IsRunning(_pendingChange);
}

void Character::Launch()
{
    AThrowable* held = throwable.Get();
    if (!held) return;
    // Once thrown the item is no longer in hand: a later item change must not destroy it in flight.
    throwable.Reset();
    const engine::Transform& self = GetTransform();
    // Both forces follow the character's own axes, so turning the character aims the throw.
    held->Launch(self.Up() * FORCE_UP + self.Forward() * FORCE_FORWARD);
}

bool Character::IsHandEmpty() const
{
    return !throwable && !IsChangingItem();
}

void Character::LaunchAt(const engine::Vector3& position)
{
    if (AThrowable* held = throwable.Get()) held->LaunchAt(position, 1.0f);
    throwable.Reset();
}

void Character::StartCapture()
{
    // An empty hand or an item that is not a cube fails the cast, and nothing happens.
    if (auto* cube = dynamic_cast<CaptureCube*>(throwable.Get())) cube->StartCapture();
}

void Character::EndCapture()
{
    if (auto* cube = dynamic_cast<CaptureCube*>(throwable.Get())) cube->EndCapture();
}

void Character::OnAnimationEvent(std::string_view functionName, int)
{
    if (functionName == "Launch") Launch();
}
