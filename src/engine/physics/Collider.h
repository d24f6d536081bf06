#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the collision shapes of a game object: BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider. Sizes are in the object's local units; the object's lossy scale scales them, and
// a change of scale (a scale animation) rebuilds the shape at the next step.
//
// Membership of the physics world:
// - A collider takes part while it is active and enabled in a scene that has a PhysicsWorld. It
//   leaves the world at once on OnDisable (object deactivated, component disabled or destroyed)
//   and is back after OnEnable, from the next physics step or query on.
// - It belongs to the nearest active Rigidbody on its object or its parents and moves with it;
//   the solid colliders of one body make one compound shape. Without a body it is static: it stays
//   where its transform is, and is moved without velocity when the transform changes.
// - The owning body is chosen when the collider enters the world: a collider re-parented under
//   another body follows it after it is disabled and enabled again. Likewise, what it collides
//   with follows the object's layer as it was when it entered the world (or at the last
//   PhysicsWorld::IgnoreLayerCollision); queries read the layer as it is.
// - A trigger collides with nothing; it reports OnTriggerEnter/OnTriggerExit (ContactListener)
//   while another collider starts and stops overlapping it, if either side has a Rigidbody.
// Copies (Instantiate) take the settings only; every copy builds its own physics objects.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the shape in the object's local space.
    const Vector3& GetCenter() const { return _center; }
    void SetCenter(const Vector3& center);

    // The body this collider moves with; null for a static collider and outside the world.
    Rigidbody* GetAttachedRigidbody() const { return _body; }
    bool IsInWorld() const { return _serial != 0; }

protected:
    Collider();
    Collider(const Collider& other);

    // The shape at `scale` (the absolute lossy scale, every component > 0), centred on the origin;
    // null when there is nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) = 0;
    // False for shapes that can only be static (triangle meshes): they never join a body.
    virtual bool CanMoveWithBody() const { return true; }
    // Subclasses call this when a size changes: the shape is rebuilt before the next step or query.
    void OnShapeChanged();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vector3 _center{0, 0, 0};

    // World state: never copied, owned here, managed by the PhysicsWorld.
    PhysicsWorld* _world = nullptr;  // set from OnEnable to OnDisable
    Rigidbody* _body = nullptr;      // the body it belongs to, while in the world
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // own object: a static collider, or a body's trigger
    Vector3 _shapeScale{0, 0, 0};
    std::uint64_t _serial = 0;    // non-zero while in the world, new at every entry
    std::uint64_t _syncedVersion = 0;  // transform version last mirrored into the world
    int _childIndex = -1;         // index in the body's compound shape, -1 when none
    std::size_t _index = 0;       // position in the world's list of static colliders
    bool _queued = false;
    bool _shapeDirty = false;
};

}  // namespace engine
