// PhysicsWorld: how bodies and colliders enter and leave the Bullet world, and how their shapes
// are built. The stepping, contacts and queries are in PhysicsWorld.cpp.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConversion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldDetail.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet's damping d multiplies the velocity by (1 - d)^dt; drag divides it by (1 + drag x dt).
float ToDamping(float drag, float dt)
{
    if (drag <= 0 || dt <= 0) return 0;
    return 1 - std::pow(1 / (1 + drag * dt), 1 / dt);
}

float AxisFactor(RigidbodyConstraints set, RigidbodyConstraints axis)
{
    return HasAny(set, axis) ? 0.0f : 1.0f;
}

}  // namespace

// ---------------------------------------------------------------- queue

void PhysicsWorld::Enqueue(Rigidbody& body)
{
    body._world = this;
    if (body._queued || body._body) return;
    body._queued = true;
    _pendingBodies.emplace_back(&body);
}

void PhysicsWorld::Enqueue(Collider& collider)
{
    collider._world = this;
    if (collider._queued || (collider.IsInWorld() && !collider._shapeDirty)) return;
    collider._queued = true;
    _pendingColliders.emplace_back(&collider);
}

void PhysicsWorld::Flush()
{
    // Bodies first, so that each adopts its colliders before they would be made static.
    while (!_pendingBodies.empty() || !_pendingColliders.empty()) {
        std::vector<Ref<Rigidbody>> bodies;
        bodies.swap(_pendingBodies);
        for (auto& ref : bodies) {
            Rigidbody* body = ref.Get();
            if (!body || !body->_queued) continue;
            body->_queued = false;
            AddBody(*body);
        }
        std::vector<Ref<Collider>> colliders;
        colliders.swap(_pendingColliders);
        for (auto& ref : colliders) {
            Collider* collider = ref.Get();
            if (!collider || !collider->_queued) continue;
            collider->_queued = false;
            if (!collider->IsInWorld())
                AddCollider(*collider);
            else if (collider->_shapeDirty)
                RebuildShape(*collider);
        }
    }
}

// ---------------------------------------------------------------- entering

Rigidbody* PhysicsWorld::FindOwner(const Collider& collider) const
{
    if (!collider.CanMoveWithBody()) return nullptr;
    for (const GameObject* o = collider.GetGameObject(); o; o = o->GetParent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->_world == this && IsLive(*body)) return body;
    return nullptr;
}

namespace {

// The colliders a body owns: on its object and below, down to objects with a body of their own.
void CollectColliders(const GameObject& object, const Rigidbody& body, std::vector<Collider*>& out)
{
    if (!object.IsActiveInHierarchy()) return;
    if (const Rigidbody* other = object.GetComponent<Rigidbody>(); other && other != &body && IsLive(*other)) return;
    for (Collider* c : object.GetComponents<Collider>()) out.push_back(c);
    for (const auto& child : object.GetChildren()) CollectColliders(*child, body, out);
}

}  // namespace

void PhysicsWorld::AddBody(Rigidbody& body)
{
    if (body._body || body._world != this || !IsLive(body)) return;
    auto placeholder = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, placeholder.get());
    body._body = std::make_unique<btRigidBody>(info);
    body._ownShape = std::move(placeholder);
    btRigidBody& rigid = *body._body;
    rigid.setUserPointer(&body);
    rigid.setUserIndex(BodyObject);
    const btTransform pose = PoseOf(body.GetTransform());
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    body._syncedVersion = body.GetTransform().GetVersion();
    body._index = _bodies.size();
    _bodies.push_back(&body);

    std::vector<Collider*> found;
    CollectColliders(*body.GetGameObject(), body, found);
    for (Collider* c : found) {
        if (c->_world != this || !IsLive(*c) || !c->CanMoveWithBody() || c->_body == &body) continue;
        if (c->IsInWorld()) Remove(*c);  // static until now, or part of an outer body
        c->_queued = false;
        c->_shape = MakeShape(*c);
        if (c->_shape) Attach(body, *c);
    }
    ConfigureType(body);
    ApplyBodySettings(body);
    BuildBodyShape(body);  // adds the body to the Bullet world
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider.IsInWorld() || collider._world != this || !IsLive(collider)) return;
    Rigidbody* owner = FindOwner(collider);
    if (owner && !owner->_body) {
        owner->_queued = false;
        AddBody(*owner);
        if (collider.IsInWorld()) return;  // adopted
    }
    collider._shape = MakeShape(collider);
    if (!collider._shape) return;  // nothing to collide with; stays registered for a later change
    if (owner && owner->_body) {
        Attach(*owner, collider);
        if (!collider._isTrigger) BuildBodyShape(*owner);
        return;
    }
    collider._serial = ++_nextSerial;
    collider._syncedVersion = collider.GetTransform().GetVersion();
    CreateOwnObject(collider);
    collider._index = _staticColliders.size();
    _staticColliders.push_back(&collider);
}

void PhysicsWorld::Attach(Rigidbody& body, Collider& collider)
{
    collider._serial = ++_nextSerial;
    collider._syncedVersion = collider.GetTransform().GetVersion();
    collider._body = &body;
    body._colliders.push_back(&collider);
    if (collider._isTrigger) CreateOwnObject(collider);
}

void PhysicsWorld::CreateOwnObject(Collider& collider)
{
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider._shape.get());
    object->setWorldTransform(ColliderPose(collider));
    object->setUserPointer(&collider);
    object->setUserIndex(ColliderObject);
    int flags = collider._body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Triangle meshes smooth their inner edges in the contact-added hook (PhysicsWorld.cpp).
    if (collider._shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(flags);
    // Static objects sleep, as Bullet's static bodies do, so that pairs of sleeping bodies and
    // static colliders cost nothing. A body's trigger moves with it and stays awake.
    object->forceActivationState(collider._body ? ACTIVE_TAG : ISLAND_SLEEPING);
    const GameObject& owner = *collider.GetGameObject();
    _world->addCollisionObject(object.get(), GroupOf(owner), MaskOf(owner));
    collider._object = std::move(object);
}

// ---------------------------------------------------------------- shapes

std::unique_ptr<btCollisionShape> PhysicsWorld::MakeShape(Collider& collider)
{
    collider._shapeScale = AbsScale(collider.GetTransform().GetLossyScale());
    collider._shapeDirty = false;
    return collider.CreateShape(collider._shapeScale);
}

void PhysicsWorld::RebuildShape(Collider& collider)
{
    std::unique_ptr<btCollisionShape> shape = MakeShape(collider);
    if (!shape) {
        Remove(collider);  // stays registered: a later change of its shape brings it back
        return;
    }
    collider._syncedVersion = collider.GetTransform().GetVersion();
    if (collider._object) {
        SwapOwnShape(collider, std::move(shape));
        return;
    }
    // The body lets go of the old shape before it is freed at the end of this scope.
    std::unique_ptr<btCollisionShape> retired = std::move(collider._shape);
    collider._shape = std::move(shape);
    BuildBodyShape(*collider._body);
}

void PhysicsWorld::SwapOwnShape(Collider& collider, std::unique_ptr<btCollisionShape> shape)
{
    btCollisionObject& object = *collider._object;
    const GameObject& owner = *collider.GetGameObject();
    // Out and in again: Bullet's pairs and their algorithms hold on to the old shape.
    _world->removeCollisionObject(&object);
    object.setCollisionShape(shape.get());
    object.setWorldTransform(ColliderPose(collider));
    _world->addCollisionObject(&object, GroupOf(owner), MaskOf(owner));
    collider._shape.swap(shape);
}

void PhysicsWorld::BuildBodyShape(Rigidbody& body)
{
    btRigidBody& rigid = *body._body;
    body._children.clear();
    for (Collider* c : body._colliders)
        if (!c->_isTrigger) body._children.push_back(c);

    std::unique_ptr<btCollisionShape> own;
    btCollisionShape* shape = nullptr;
    if (body._children.empty()) {
        own = std::make_unique<btEmptyShape>();
        shape = own.get();
    } else if (body._children.size() == 1 && body._children[0]->GetGameObject() == body.GetGameObject() &&
               body._children[0]->GetCenter() == Vector3(0)) {
        // One collider placed at the body's origin: its shape serves as it is.
        body._children[0]->_childIndex = -1;
        shape = body._children[0]->_shape.get();
    } else {
        const int count = static_cast<int>(body._children.size());
        auto compound = std::make_unique<btCompoundShape>(count > 8, count);
        const btTransform toBody = PoseOf(body.GetTransform()).inverse();
        for (int i = 0; i < count; ++i) {
            Collider& c = *body._children[static_cast<std::size_t>(i)];
            compound->addChildShape(toBody * ColliderPose(c), c._shape.get());
            c._childIndex = i;
        }
        shape = compound.get();
        own = std::move(compound);
    }
    if (rigid.getBroadphaseHandle()) _world->removeRigidBody(&rigid);
    rigid.setCollisionShape(shape);
    ApplyMass(body);
    const GameObject& owner = *body.GetGameObject();
    _world->addRigidBody(&rigid, GroupOf(owner), MaskOf(owner));
    body._ownShape.swap(own);  // the previous own shape goes with `own`, now unused
}

void PhysicsWorld::UpdateChildPlacements(Rigidbody& body)
{
    auto* compound = dynamic_cast<btCompoundShape*>(body._ownShape.get());
    if (!compound) return;
    const btTransform toBody = PoseOf(body.GetTransform()).inverse();
    for (Collider* c : body._children)
        compound->updateChildTransform(c->_childIndex, toBody * ColliderPose(*c), false);
    compound->recalculateLocalAabb();
}

// ---------------------------------------------------------------- body settings

void PhysicsWorld::ConfigureType(Rigidbody& body)
{
    btRigidBody& rigid = *body._body;
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
}

void PhysicsWorld::ApplyMass(Rigidbody& body)
{
    btRigidBody& rigid = *body._body;
    btCollisionShape& shape = *rigid.getCollisionShape();
    const bool empty = shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE;
    if (body._isKinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
    } else {
        // A body without colliders turns like a 1 m cube.
        btVector3 inertia(body._mass / 6, body._mass / 6, body._mass / 6);
        if (!empty) shape.calculateLocalInertia(body._mass, inertia);
        rigid.setMassProps(body._mass, inertia);
    }
    // setMassProps marks a massless body static; a kinematic body must not count as one.
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    rigid.updateInertiaTensor();

    // Continuous collision for fast dynamic bodies, so that a throw does not pass through thin ground.
    btVector3 center;
    btScalar radius = 0;
    if (!empty) shape.getBoundingSphere(center, radius);
    const bool ccd = !body._isKinematic && radius > 0;
    rigid.setCcdMotionThreshold(ccd ? radius * 0.5f : 0);
    rigid.setCcdSweptSphereRadius(ccd ? radius * 0.5f : 0);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body)
{
    btRigidBody& rigid = *body._body;
    // Gravity is set per body rather than by the world, so that a sleeping body keeps it too.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(body._useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
    const float dt = GetFixedDeltaTime();
    rigid.setDamping(ToDamping(body._drag, dt), ToDamping(body._angularDrag, dt));
    const RigidbodyConstraints c = body._constraints;
    rigid.setLinearFactor(btVector3(AxisFactor(c, RigidbodyConstraints::FreezePositionX),
                                    AxisFactor(c, RigidbodyConstraints::FreezePositionY),
                                    AxisFactor(c, RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(AxisFactor(c, RigidbodyConstraints::FreezeRotationX),
                                     AxisFactor(c, RigidbodyConstraints::FreezeRotationY),
                                     AxisFactor(c, RigidbodyConstraints::FreezeRotationZ)));
    rigid.activate(true);
}

void PhysicsWorld::ApplyBodyType(Rigidbody& body)
{
    // Bullet keeps a body's type in the lists of the world: out, change, in again, or the body
    // silently stops moving.
    btRigidBody& rigid = *body._body;
    _world->removeRigidBody(&rigid);
    ConfigureType(body);
    ApplyMass(body);
    ApplyBodySettings(body);
    const GameObject& owner = *body.GetGameObject();
    _world->addRigidBody(&rigid, GroupOf(owner), MaskOf(owner));
}

// ---------------------------------------------------------------- leaving

void PhysicsWorld::ForgetContacts(Collider& collider)
{
    // What rested on it must not sleep on in mid-air.
    _contacts.Forget(collider._serial, [](Collider& other) {
        if (other._body && other._body->_body) other._body->_body->activate();
    });
}

void PhysicsWorld::Remove(Rigidbody& body)
{
    body._queued = false;
    if (!body._body) return;
    btRigidBody& rigid = *body._body;
    _world->removeRigidBody(&rigid);
    Rigidbody* last = _bodies.back();
    _bodies[body._index] = last;
    last->_index = body._index;
    _bodies.pop_back();

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (Collider* c : body._colliders) {
        ForgetContacts(*c);
        if (c->_object) {
            _world->removeCollisionObject(c->_object.get());
            c->_object.reset();
        }
        shapes.push_back(std::move(c->_shape));
        c->_body = nullptr;
        c->_serial = 0;
        c->_childIndex = -1;
        // Still enabled colliders find a new home (an outer body, or static) at the next flush.
        if (c->_world == this) Enqueue(*c);
    }
    body._colliders.clear();
    body._children.clear();
    body._body.reset();
    body._ownShape.reset();
}

void PhysicsWorld::Remove(Collider& collider)
{
    collider._queued = false;
    collider._shapeDirty = false;
    if (!collider.IsInWorld()) return;
    ForgetContacts(collider);
    if (collider._object) {
        _world->removeCollisionObject(collider._object.get());
        collider._object.reset();
    }
    if (Rigidbody* body = collider._body) {
        std::erase(body->_colliders, &collider);
        const bool solid = std::find(body->_children.begin(), body->_children.end(), &collider) != body->_children.end();
        collider._body = nullptr;
        if (solid) BuildBodyShape(*body);  // before the collider's shape is freed below
    } else {
        Collider* last = _staticColliders.back();
        _staticColliders[collider._index] = last;
        last->_index = collider._index;
        _staticColliders.pop_back();
    }
    collider._serial = 0;
    collider._childIndex = -1;
    collider._shape.reset();
}

void PhysicsWorld::DetachAll()
{
    while (!_bodies.empty()) {
        Rigidbody* body = _bodies.back();
        Remove(*body);
        body->_world = nullptr;
    }
    while (!_staticColliders.empty()) {
        Collider* collider = _staticColliders.back();
        Remove(*collider);
        collider->_world = nullptr;
    }
    for (auto& ref : _pendingBodies)
        if (Rigidbody* body = ref.Get()) {
            body->_queued = false;
            body->_world = nullptr;
        }
    for (auto& ref : _pendingColliders)
        if (Collider* collider = ref.Get()) {
            collider->_queued = false;
            collider->_world = nullptr;
        }
    _pendingBodies.clear();
    _pendingColliders.clear();
}

}  // namespace engine
