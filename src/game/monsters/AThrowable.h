#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// The item the character holds in its hand and throws: a capture cube or a potion.
//
// Lifecycle: Awake finds the body and the collider of the object. In hand the body is kinematic
// and the collider off; a launch re-parents the object to the current map, makes the body dynamic,
// enables the collider and grows the item to 3 times its size over 1 s. OnDestroy (not while
// quitting) stops the tweens of the object.
class AThrowable : public NVBehaviour {
public:
    static constexpr float LaunchScale = 3.0f;          // times the size in hand
    static constexpr float LaunchScaleDuration = 1.0f;  // seconds
    static constexpr float LaunchAtHeight = 3.0f;       // of the arc of LaunchAt

    // One application of `throwDirection` as a force in the default mode (velocity change =
    // force x fixed step / mass), after _Launch().
    virtual void Launch(const engine::Vector3& throwDirection);
    // An arc of height 3 to `position` taking `launchTime` seconds, after _Launch().
    virtual void LaunchAt(const engine::Vector3& position, float launchTime);

    // The capture slot this item was handed out for; -1 for none. Set by the character.
    int GetCaptureId() const { return _captureId; }
    void SetCaptureId(int captureId) { _captureId = captureId; }

    engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
    engine::Collider* GetCollider() const { return _collider.Get(); }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    // Grows the item, re-parents it to the current map and enables its collider.
    virtual void _Launch();
    void Awake() override;
    void OnDestroyNotQuitting() override;
    // The current map's object, or null outside a level.
    engine::GameObject* CurrentMapObject() const;

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    int _captureId = -1;
};
