#pragma once

namespace engine {

class Collider;
struct Collision;

// The contact callbacks of a component. A component that wants them inherits this interface next
// to its component base; the physics world finds it among the components of the collider's object
// and of the object of the collider's Rigidbody.
//
// Delivery rules:
// - Callbacks run after the physics step, in the engine's fixed step, never inside the physics
//   library. Only active and enabled components are called.
// - Enter fires once when two colliders start to touch (within Bullet's contact margin, about
//   2 cm), Exit once when they stop. Collisions need at least one non-kinematic body; triggers need
//   a body (kinematic counts) on at least one side.
// - A collider that leaves the world (disabled, deactivated, destroyed) drops its contacts without
//   Exit callbacks.
// - A listener may destroy objects, deactivate them or disable colliders: callbacks of colliders
//   that left the world meanwhile are not delivered.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
