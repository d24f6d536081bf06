#pragma once

#include <functional>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/NVBehaviour.h"

class AThrowable;

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The trainer model of the current map: holds the item in hand under `captureCubePos` and throws
// it when the throw animation reaches its release event ("Launch").
//
// Lifecycle: created by Player.InitCharacter for every map, so the hand is empty and the aim
// straight on each new level. Awake finds the animator. A pending item change is a delayed call
// on this component: it dies with it, and a new change cancels it.
class Character : public NVBehaviour, public engine::AnimationEventReceiver {
    ENGINE_COMPONENT(Character)
public:
    static constexpr float FORCE_FORWARD = 950.0f;
    static constexpr float FORCE_UP = 150.0f;
    static constexpr float ChangeItemDelay = 0.5f;  // seconds of game time

    // Called with the new item once it is in hand.
    using ItemSpawned = std::function<void(AThrowable*)>;

    engine::Ref<engine::GameObject> captureCubePos;                // the hand anchor
    engine::Ref<const engine::GameObject> pfCaptureCube;           // the ordinary cube template
    engine::Ref<const engine::GameObject> pfSuperCaptureCube;      // the super cube template
    engine::Ref<engine::Animator> animator;
    engine::Ref<AThrowable> throwable;                             // the item in hand

    // Ends any capture, drops the item in hand, fires "change", and 0.5 s later puts a copy of
    // `newItem` in hand for `captureId` (-1 for a cube of no capture) and calls `onItemSpawned`.
    void ChangeItem(const engine::GameObject& newItem, int captureId, ItemSpawned onItemSpawned = {});
    // The throw animation's release: launches the item in hand along up x 150 + forward x 950. The
    // hand lets go of it: in flight it is no longer `throwable` (a cube that comes back takes the
    // hand again if the hand is still free then).
    void Launch();
    // Launches the item in hand towards a point and empties the hand (trade maps).
    void LaunchAt(const engine::Vector3& position);
    void StartCapture();
    void EndCapture();
    bool IsChangingItem() const;
    // Nothing in hand and nothing on its way into it.
    bool IsHandEmpty() const;

    void OnAnimationEvent(std::string_view functionName, int intParameter) override;
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    engine::RoutineHandle _pendingChange;
};
