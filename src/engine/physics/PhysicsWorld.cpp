/*
 * Runs a Bullet dynamics world on behalf of the engine's objects: a fixed step calls Flush, copies
 * changed transforms into Bullet, advances the simulation once, writes moved poses back and turns
 * contact manifolds into enter and exit callbacks. The order matters, because the callbacks report
 * velocities saved before the solver changed them. Bullet objects lead back to a Rigidbody or
 * Collider through their user index and user pointer, and pair filtering, contacts and queries
 * share that lookup. Raycasts and sphere overlaps also call Flush first, then filter by layer and
 * trigger state.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConversion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorldDetail.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet's contact-added hook, for objects flagged CF_CUSTOM_MATERIAL_CALLBACK (triangle meshes):
// a contact on an inner edge of a mesh takes the face's normal. Bullet's helper expects the mesh
// as the second object of the contact; when it is the first, the point is mirrored around the call.
bool AdjustMeshEdgeContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart, int firstIndex,
                           const btCollisionObjectWrapper* second, int secondPart, int secondIndex)
{
    // During a mesh test the wrapper's own shape is the single triangle being tested, so the type
    // is read from the collision object, which holds the whole scaled mesh.
    const auto isMesh = [](const btCollisionObjectWrapper* w) {
        return w->getCollisionObject()->getCollisionShape()->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
    };
    // Mirroring swaps the two sides and flips the normal, so applying it twice restores the point
    // except for what the helper changed in between.
    const auto mirror = [](btManifoldPoint& p) {
        std::swap(p.m_positionWorldOnA, p.m_positionWorldOnB);
        std::swap(p.m_localPointA, p.m_localPointB);
        p.m_normalWorldOnB = -p.m_normalWorldOnB;
    };
    if (isMesh(second)) {
        btAdjustInternalEdgeContacts(point, second, first, secondPart, secondIndex);
    } else if (isMesh(first)) {
        // The second mirror must follow the helper: without it the solver would get a normal
        // pointing the wrong way and swapped contact positions.
        mirror(point);
        btAdjustInternalEdgeContacts(point, first, second, firstPart, firstIndex);
        mirror(point);
    }
    return false;  // Bullet ignores the result
}

}  // namespace

// Decides which pairs of objects Bullet examines at all: the layer matrix, and only the pairs
// that can produce a collision or a trigger event.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    // Bullet asks this when two bounds start to overlap, and the answer holds for as long as that
    // pair exists. A later change of layers therefore needs new proxies, which RefreshFilters
    // makes.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        // Both sides must accept each other: with group 1 and mask 2 against group 2 and mask 2,
        // the first accepts the second but not the reverse, so the pair is dropped.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a && b && ShouldPair(*a, *b);
    }
};

// The handler holds references to the world and the clock, so both must live as long as the engine
// can run its fixed-step phase. The step length is read at each call, so a changed value counts
// from the next step.
PhysicsWorld& PhysicsWorld::Install(Engine& engine)
{
    Time& time = engine.GetTime();
    PhysicsWorld& world = engine.GetContext().Emplace<PhysicsWorld>(time);
    engine.AddPhaseHandler(FramePhase::FixedStep, [&world, &time] { world.Step(time.GetFixedDeltaTime()); });
    return world;
}

// Bullet keeps bare pointers to the configuration, dispatcher, broadphase, solver and pair filter.
// They are created before the world that uses them and have to outlive it.
PhysicsWorld::PhysicsWorld(Time& time) : _time(time)
{
    _layerMasks.fill(AllLayers);
    _pairFilter = std::make_unique<PairFilter>();
    // Bullet's pools hold 4096 contact manifolds and as many pair algorithms (about 4 MB, all
    // touched when the free lists are made); a crowded fight has some hundreds of touching pairs,
    // and a pair beyond the pool is allocated on the heap instead.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    _configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(ToBt(_gravity));
    // Bounds of static and sleeping objects are refreshed when they move, not every step.
    _world->setForceUpdateAllAabbs(false);
    // A process-wide hook of Bullet; the function keeps no state, so every world may set it.
    gContactAddedCallback = &AdjustMeshEdgeContact;
}

// Detaching happens in the destructor's body because the Bullet world and its parts still exist
// there; the members are destroyed afterwards.
PhysicsWorld::~PhysicsWorld()
{
    DetachAll();
}

float PhysicsWorld::GetFixedDeltaTime() const
{
    return _time.GetFixedDeltaTime();
}

std::size_t PhysicsWorld::GetCollisionObjectCount() const
{
    return static_cast<std::size_t>(_world->getNumCollisionObjects());
}

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    // Bullet's setGravity overwrites the gravity of awake bodies and passes over sleeping ones, so
    // the settings of every listed body are applied again.
    for (Rigidbody* body : _bodies) ApplyBodySettings(*body);
}

// ---------------------------------------------------------------- what Bullet objects stand for

Rigidbody* PhysicsWorld::OwnerBody(const btCollisionObject& object)
{
    // The user index tells which type the user pointer has, so it must be checked before the cast.
    // A collider with its own Bullet object may still belong to a body; for plain static colliders
    // the result is null.
    switch (object.getUserIndex()) {
    case BodyObject: return static_cast<Rigidbody*>(object.getUserPointer());
    case ColliderObject: return static_cast<Collider*>(object.getUserPointer())->_body;
    default: return nullptr;
    }
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject& object, int childIndex)
{
    switch (object.getUserIndex()) {
    case BodyObject: {
        const auto& children = static_cast<Rigidbody*>(object.getUserPointer())->_children;
        // With a single collider the index does not matter, so even -1 or a triangle number finds
        // it. With several, the index picks the child, which requires _children to have the same
        // order as the children of the compound shape.
        if (children.size() == 1) return children[0];
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size())
            return children[static_cast<std::size_t>(childIndex)];
        return nullptr;
    }
    case ColliderObject: return static_cast<Collider*>(object.getUserPointer());
    default: return nullptr;
    }
}

// A body's own object is not a trigger here: triggers are separate collider objects, even when
// they belong to a body.
bool PhysicsWorld::IsTriggerObject(const btCollisionObject& object)
{
    return object.getUserIndex() == ColliderObject && static_cast<Collider*>(object.getUserPointer())->_isTrigger;
}

// The object must carry one of the two known user indices, since anything that is not a body is
// cast to a collider. For a body the layer is that of the body's object, even if the collider that
// touches sits on a child object with another layer.
GameObject& PhysicsWorld::LayerObject(const btCollisionObject& object)
{
    if (object.getUserIndex() == BodyObject) return *static_cast<Rigidbody*>(object.getUserPointer())->GetGameObject();
    return *static_cast<Collider*>(object.getUserPointer())->GetGameObject();
}

// A dynamic body pairs with anything but its own parts. A kinematic body against a wall gives no
// pair, a kinematic body against a trigger does, and a trigger without a body against a wall does
// not.
bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b)
{
    Rigidbody* bodyA = OwnerBody(a);
    Rigidbody* bodyB = OwnerBody(b);
    if (bodyA && bodyA == bodyB) return false;  // a body and its own triggers
    // The user index is tested before the body is read: BodyObject guarantees a non-null body,
    // while a collider object may have none. A trigger attached to a dynamic body does not count
    // as dynamic itself.
    const bool dynamicA = a.getUserIndex() == BodyObject && !bodyA->_isKinematic;
    const bool dynamicB = b.getUserIndex() == BodyObject && !bodyB->_isKinematic;
    if (dynamicA || dynamicB) return true;
    // Kinematic and static things only meet through triggers, and a trigger needs a body.
    return (IsTriggerObject(a) || IsTriggerObject(b)) && (bodyA || bodyB);
}

// Objects with an unknown user index are refused first, because LayerObject could not cast them. A
// layer outside 0..31 has no bit, so such an object is not found even with AllLayers.
bool PhysicsWorld::AcceptsQuery(const btCollisionObject& object, LayerMask layerMask, bool includeTriggers)
{
    if (object.getUserIndex() != BodyObject && object.getUserIndex() != ColliderObject) return false;
    if (!(LayerBit(LayerObject(object).GetLayer()) & layerMask)) return false;
    return includeTriggers || !IsTriggerObject(object);
}

Vector3 PhysicsWorld::VelocityBeforeStep(const Collider& collider)
{
    return collider._body ? collider._body->_velocityBeforeStep : Vector3(0);
}

// ---------------------------------------------------------------- layers

namespace {

// For pair filtering a layer outside 0..31 counts as layer 0, which keeps the index into
// _layerMasks in bounds.
int LayerIndex(const GameObject& object)
{
    const int layer = object.GetLayer();
    return layer >= 0 && layer < 32 ? layer : 0;
}

}  // namespace

int PhysicsWorld::GroupOf(const GameObject& object) const
{
    return static_cast<int>(LayerBit(LayerIndex(object)));
}

// Bullet stores masks as int. The cast keeps all 32 bits, so AllLayers becomes -1, which still
// matches every group.
int PhysicsWorld::MaskOf(const GameObject& object) const
{
    return static_cast<int>(_layerMasks[static_cast<std::size_t>(LayerIndex(object))]);
}

// Both masks change together, which keeps the matrix symmetric: ignoring layers 3 and 5 clears bit
// 5 in mask 3 and bit 3 in mask 5. Equal layers work too and change one mask twice with the same
// result.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        log::Error("PhysicsWorld::IgnoreLayerCollision: layers {} and {} are not both in 0..31", a, b);
        return;
    }
    auto& maskA = _layerMasks[static_cast<std::size_t>(a)];
    auto& maskB = _layerMasks[static_cast<std::size_t>(b)];
    if (ignore) {
        maskA &= ~LayerBit(b);
        maskB &= ~LayerBit(a);
    } else {
        maskA |= LayerBit(b);
        maskB |= LayerBit(a);
    }
    RefreshFilters();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const
{
    // Layers out of range are reported as not ignored, in line with IgnoreLayerCollision, which
    // refuses to store anything for them.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !(_layerMasks[static_cast<std::size_t>(a)] & LayerBit(b));
}

void PhysicsWorld::RefreshFilters()
{
    // New proxies: Bullet filters pairs only when they are created.
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!proxy || (object->getUserIndex() != BodyObject && object->getUserIndex() != ColliderObject)) continue;
        const GameObject& owner = LayerObject(*object);
        // The new group and mask go into the old proxy first, because refreshBroadphaseProxy
        // copies them from there into the proxy that replaces it.
        proxy->m_collisionFilterGroup = GroupOf(owner);
        proxy->m_collisionFilterMask = MaskOf(owner);
        _world->refreshBroadphaseProxy(object);
        // A sleeping body would otherwise stay at rest on something it no longer collides with.
        if (object->getUserIndex() == BodyObject) object->activate();
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float dt)
{
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    Flush();
    SyncBeforeStep();
    _world->stepSimulation(dt, 0);  // no sub-stepping: exactly one step of dt
    SyncAfterStep();
    DispatchContacts();
}

void PhysicsWorld::SyncBeforeStep()
{
    for (Rigidbody* body : _bodies) SyncBody(*body);
    // Backwards: a collider whose shape can no longer be built leaves the list by swap-and-pop.
    for (std::size_t i = _staticColliders.size(); i-- > 0;)
        if (i < _staticColliders.size()) SyncStatic(*_staticColliders[i]);
}

// Brings one body's Bullet state up to date: first its colliders' shapes and placements, then its
// pose, and last the velocity and wakefulness that SyncAfterStep and Deliver need from before the
// step.
void PhysicsWorld::SyncBody(Rigidbody& body)
{
    btRigidBody& rigid = *body._body;
    bool reshape = false;
    bool placementsMoved = false;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // freed once the body let go of them
    for (Collider* c : body._colliders) {
        const std::uint64_t version = c->GetTransform().GetVersion();
        // The version is compared with the one recorded at the last sync, so an unchanged collider
        // costs one comparison.
        if (version == c->_syncedVersion) continue;
        c->_syncedVersion = version;
        // A changed scale needs a new shape, while a mere move or turn is handled by the cheaper
        // branches below.
        if (AbsScale(c->GetTransform().GetLossyScale()) != c->_shapeScale) {
            std::unique_ptr<btCollisionShape> shape = MakeShape(*c);
            if (c->_object) {
                SwapOwnShape(*c, std::move(shape));
            } else {
                // The body's shape may still refer to the old child shape, so it is kept in
                // retired until the function ends, after BuildBodyShape has run.
                retired.push_back(std::move(c->_shape));
                c->_shape = std::move(shape);
                reshape = true;
            }
        } else if (c->_object) {
            c->_object->setWorldTransform(ColliderPose(*c));
        } else {
            placementsMoved = true;
        }
    }
    if (reshape)
        BuildBodyShape(body);
    else if (placementsMoved)
        UpdateChildPlacements(body);

    const Transform& transform = body.GetTransform();
    const std::uint64_t version = transform.GetVersion();
    if (body._movePosition || body._moveRotation) {
        // Starting from Bullet's current pose lets a request for position alone keep the rotation,
        // and the reverse. Such a request takes precedence over a transform edited since the last
        // step.
        btTransform target = rigid.getWorldTransform();
        if (body._movePosition) target.setOrigin(ToBt(*body._movePosition));
        if (body._moveRotation) target.setRotation(ToBt(*body._moveRotation));
        body._movePosition.reset();
        body._moveRotation.reset();
        if (body._isKinematic)
            rigid.setWorldTransform(target);  // the step derives the body's velocity from the move
        else
            rigid.setCenterOfMassTransform(target);
        rigid.activate(true);
        // A kinematic body is not normally written back, so this flag makes SyncAfterStep copy the
        // requested pose into its transform.
        body._moved = true;
    } else if (version != body._syncedVersion) {
        const btTransform pose = PoseOf(transform);
        if (body._isKinematic) {
            rigid.setWorldTransform(pose);
            rigid.setInterpolationWorldTransform(pose);  // a teleport: no velocity
        } else {
            rigid.setCenterOfMassTransform(pose);
        }
        rigid.activate(true);
    }
    body._syncedVersion = version;
    // Saved before the solver runs, because after the step a body that hit a wall has already lost
    // or reversed its speed; relativeVelocity is computed from this value.
    body._velocityBeforeStep = FromBt(rigid.getLinearVelocity());
    body._awakeBeforeStep = rigid.isActive();
}

// Covers colliders in _staticColliders, which have a Bullet object of their own. One whose
// transform version is unchanged costs a single comparison.
void PhysicsWorld::SyncStatic(Collider& collider)
{
    const std::uint64_t version = collider.GetTransform().GetVersion();
    if (version == collider._syncedVersion) return;
    collider._syncedVersion = version;
    if (AbsScale(collider.GetTransform().GetLossyScale()) != collider._shapeScale) {
        RebuildShape(collider);
    } else {
        collider._object->setWorldTransform(ColliderPose(collider));
        // Bullet does not refresh the bounds of inactive objects here, as setForceUpdateAllAabbs
        // is off, so without this call the broadphase would keep looking for the collider at its
        // old place.
        _world->updateSingleAabb(collider._object.get());
    }
    // Bodies asleep on it would not notice that it moved.
    _contacts.ForEachPartner(collider._serial, [](Collider& other) {
        if (other._body && other._body->_body) other._body->_body->activate();
    });
}

void PhysicsWorld::SyncAfterStep()
{
    for (Rigidbody* body : _bodies) {
        btRigidBody& rigid = *body->_body;
        // Awake before the step: the step that puts a body to sleep still moved it.
        const bool write = body->_moved || (!body->_isKinematic && (body->_awakeBeforeStep || rigid.isActive()));
        body->_moved = false;
        // Sleeping bodies and kinematic ones without a requested move keep their transforms
        // untouched, so their versions do not change for nothing.
        if (!write) continue;
        Transform& transform = body->GetTransform();
        const btTransform& pose = rigid.getWorldTransform();
        transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Writing the transform changes its version. Recording the new one keeps the next SyncBody
        // from taking the simulation's own result for a teleport.
        body->_syncedVersion = transform.GetVersion();
        for (Collider* c : body->_colliders) {
            // Triggers and other colliders with their own Bullet object are not carried along by
            // the body's shape, so they are moved to the new pose by hand.
            if (c->_object) c->_object->setWorldTransform(ColliderPose(*c));
            // Moving the body also moves colliders on child objects; storing their versions avoids
            // needless placement updates in the next step.
            c->_syncedVersion = c->GetTransform().GetVersion();
        }
    }
}

// ---------------------------------------------------------------- contacts

void PhysicsWorld::DispatchContacts()
{
    _contacts.BeginStep();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        // Bullet keeps a manifold for pairs whose bounds overlap even when nothing touches, so an
        // empty one is no contact.
        if (points == 0) continue;
        const btCollisionObject& first = *manifold.getBody0();
        const btCollisionObject& second = *manifold.getBody1();
        const bool trigger = IsTriggerObject(first) || IsTriggerObject(second);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Compound shapes name the child that touched in the point's index.
            Collider* a = ColliderAt(first, point.m_index0);
            Collider* b = ColliderAt(second, point.m_index1);
            if (!a || !b) continue;
            ContactPoint contact;
            // The two surface points differ by the penetration depth, and their midpoint serves
            // both sides alike. With points at heights 0 and -0.02 the contact lies at -0.01.
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = FromBt(point.m_normalWorldOnB);  // from the second object towards the first
            contact.separation = point.getDistance();
            _contacts.Add(*a, a->_serial, *b, b->_serial, trigger, contact);
        }
    }
    // Events are gathered completely before the first callback, so callbacks that change the world
    // cannot disturb the loop over Bullet's manifolds.
    std::vector<ContactTracker::Event> events;
    _contacts.EndStep(events);
    for (const ContactTracker::Event& event : events) Deliver(event);
}

// Tells both colliders of one event, a first and then b. For each side the listeners on the
// collider's object come before those on its body's object.
void PhysicsWorld::Deliver(const ContactTracker::Event& event)
{
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider>& self = side == 0 ? event.a : event.b;
        const Ref<Collider>& other = side == 0 ? event.b : event.a;
        const std::uint64_t selfSerial = side == 0 ? event.serialA : event.serialB;
        const std::uint64_t otherSerial = side == 0 ? event.serialB : event.serialA;
        // Earlier callbacks may have destroyed either collider or taken it out of the world.
        const auto valid = [&] { return self && other && self->_serial == selfSerial && other->_serial == otherSerial; };
        if (!valid()) return;

        Collision collision;
        if (!event.trigger) {
            collision.contactCount = event.pointCount;
            for (int i = 0; i < event.pointCount; ++i) {
                ContactPoint p = event.points[static_cast<std::size_t>(i)];
                // Stored normals point from b towards a. Flipping them for the second side means
                // every receiver sees normals that point from the other collider towards itself.
                if (side == 1) p.normal = -p.normal;
                collision.contacts[static_cast<std::size_t>(i)] = p;
            }
        }
        // The collider's object, then its body's object when that is another one.
        std::array<Ref<GameObject>, 2> targets{Ref<GameObject>(self->GetGameObject())};
        if (Rigidbody* body = self->_body; body && body->GetGameObject() != self->GetGameObject())
            targets[1] = Ref<GameObject>(body->GetGameObject());
        for (const Ref<GameObject>& target : targets) {
            if (!target) continue;
            // The list is copied into references first, because a callback may add or remove
            // components and so invalidate an iteration over GetAllComponents.
            std::vector<Ref<Component>> listeners;
            for (const auto& component : target->GetAllComponents())
                if (dynamic_cast<ContactListener*>(component.get())) listeners.emplace_back(component.get());
            for (const Ref<Component>& ref : listeners) {
                // Checked again before each listener, since the one before it may have destroyed a
                // collider; the rest of the event is then dropped.
                if (!valid()) return;
                Component* component = ref.Get();
                // An earlier listener may also have destroyed or disabled this component, so the
                // state is read at the moment of the call.
                if (!component || !component->IsActiveAndEnabled()) continue;
                auto* listener = dynamic_cast<ContactListener*>(component);
                if (event.trigger) {
                    if (event.began)
                        listener->OnTriggerEnter(*other);
                    else
                        listener->OnTriggerExit(*other);
                    continue;
                }
                collision.collider = other.Get();
                collision.rigidbody = other->_body;
                // This is the other's velocity as seen from the receiver: if self moves at 5 along
                // x and other at -2, the result is -7. The second side gets the opposite sign.
                collision.relativeVelocity = VelocityBeforeStep(*other) - VelocityBeforeStep(*self);
                if (event.began)
                    listener->OnCollisionEnter(collision);
                else
                    listener->OnCollisionExit(collision);
            }
        }
    }
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask layerMask, bool includeTriggers)
{
    Flush();
    const float length = glm::length(direction);
    // A direction too short to normalise, a non-finite one, and a distance that is zero, negative
    // or NaN all give no hit. Infinity passes and is handled below.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance > 0)) return std::nullopt;
    const Vector3 unit = direction / length;
    float reach = maxDistance;
    if (!std::isfinite(reach)) {
        // Unlimited: as far as the farthest corner of everything in the world.
        btVector3 low, high;
        _broadphase->getBroadphaseAabb(low, high);
        reach = 0;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose low or high per axis, so 0 is the low corner, 5
            // takes high x, low y and high z, and 7 is the high corner.
            const Vector3 p(corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(), corner & 4 ? high.z() : low.z());
            reach = std::max(reach, glm::length(p - origin));
        }
        // The extra unit keeps a surface at the very farthest corner inside the ray; it also gives
        // the ray a length when the bounds collapse onto the origin.
        reach += 1;
    }

    struct ClosestHit final : btCollisionWorld::RayResultCallback {
        LayerMask mask = AllLayers;
        bool triggers = false;
        int childIndex = -1;
        btVector3 normal{0, 1, 0};

        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object && AcceptsQuery(*object, mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
        {
            // Bullet calls this only for hits closer than the closest so far.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            // For a compound shape Bullet puts the child's number into the triangle index, which
            // ColliderAt needs. For a mesh it is a real triangle number, which ColliderAt ignores
            // because the mesh is a collider object.
            childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            // Depending on the shape, Bullet gives the normal in local or world space; a local one
            // is turned by the object's rotation.
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
    };
    ClosestHit callback;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    Collider* collider = ColliderAt(*callback.m_collisionObject, callback.childIndex);
    if (!collider) return std::nullopt;

    RaycastHit hit;
    // The fraction is relative to the length of the ray cast, not to maxDistance: a reach of 50
    // and a fraction of 0.2 give a distance of 10.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(FromBt(callback.normal));
    hit.collider = collider;
    hit.rigidbody = collider->_body;
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                                  bool includeTriggers)
{
    Flush();
    std::vector<Collider*> found;
    // Negative and NaN radii find nothing. Zero is allowed and is raised to a tiny sphere on the
    // next line, so it works as a point test.
    if (!(radius >= 0)) return found;
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe and its shape live on the stack and are not added to the world; contactTest just
    // compares them with the objects there, so no later step sees them.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Overlaps final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        LayerMask mask = AllLayers;
        bool triggers = false;
        std::vector<Collider*>* out = nullptr;

        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object && object != probe && AcceptsQuery(*object, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                                 const btCollisionObjectWrapper* second, int, int secondIndex) override
        {
            // Bullet also reports near misses within its contact margin: only overlaps count.
            if (point.getDistance() > 0) return 0;
            // Bullet may pass the probe as either object, so the other one is identified first and
            // its index taken from the same side.
            const bool probeFirst = first->getCollisionObject() == probe;
            const btCollisionObject& object = *(probeFirst ? second : first)->getCollisionObject();
            Collider* collider = ColliderAt(object, probeFirst ? secondIndex : firstIndex);
            // One collider can give several contact points, and a body several colliders, so
            // duplicates are removed per collider. The search is linear, which suits small
            // results.
            if (collider && std::find(out->begin(), out->end(), collider) == out->end()) out->push_back(collider);
            return 0;
        }
    };
    Overlaps callback;
    callback.probe = &probe;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    callback.out = &found;
    _world->contactTest(&probe, callback);
    return found;
}

}  // namespace engine
