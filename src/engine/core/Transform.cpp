/*
 * Stores local position, rotation and scale, and works out world values only when asked. Setters
 * write local values and mark the subtree dirty; getters refresh a dirty cache after bringing the
 * parents up to date. World setters convert through the parent and end in the local setters.
 * Version stamps from the scene let callers notice a change without comparing matrices.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::GetParent() const
{
    GameObject* parent = _owner->GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkDirty()
{
    if (Scene* scene = _owner->GetScene()) _stamp = scene->NextTransformStamp();
    MarkWorldDirty();
}

void Transform::MarkWorldDirty()
{
    _dirty = true;
    _rotationDirty = true;
    // The getters refresh parents first, so a clean cache implies clean ancestors. A child with
    // both flags set thus has nothing clean below it, and the walk can stop there.
    for (auto& child : _owner->GetChildren())
        if (Transform& t = child->GetTransform(); !t._dirty || !t._rotationDirty) t.MarkWorldDirty();
}

std::uint64_t Transform::GetVersion() const
{
    // Only the changed transform is stamped, so a parent's change shows through the maximum: own
    // stamp 5 and parent stamp 9 give 9.
    std::uint64_t version = _stamp;
    for (const Transform* t = GetParent(); t; t = t->GetParent()) version = std::max(version, t->_stamp);
    return version;
}

void Transform::SetLocalPosition(const Vector3& p)
{
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q)
{
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s)
{
    _localScale = s;
    MarkDirty();
}

const Matrix4& Transform::GetLocalToWorld() const
{
    if (_dirty) {
        // Scale acts first, then rotation, then translation, and the parent's matrix last.
        Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
        local = glm::scale(local, _localScale);
        const Transform* parent = GetParent();
        _localToWorld = parent ? parent->GetLocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Vector3 Transform::GetPosition() const
{
    return Vector3(GetLocalToWorld()[3]);
}

Quaternion Transform::GetRotation() const
{
    if (_rotationDirty) {
        const Transform* parent = GetParent();
        // Cached apart from the matrix, whose axes also carry scale. Normalizing keeps rounding
        // errors from growing down the chain.
        _worldRotation = parent ? glm::normalize(parent->GetRotation() * _localRotation) : _localRotation;
        _rotationDirty = false;
    }
    return _worldRotation;
}

Vector3 Transform::GetLossyScale() const
{
    const Transform* parent = GetParent();
    // Multiplied per axis without rotation, so it is approximate for a rotated child of an
    // unevenly scaled parent.
    return parent ? parent->GetLossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& p)
{
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q)
{
    const Transform* parent = GetParent();
    // World rotation is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q)
{
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space space)
{
    // In Self space the step is turned by the world rotation but not scaled.
    SetPosition(GetPosition() + (space == Space::Self ? GetRotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space)
{
    const Quaternion r = math::FromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * GetRotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up)
{
    const Vector3 forward = worldPoint - GetPosition();
    // A point at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::dot(forward, forward) > 1e-12f) SetRotation(math::LookRotation(forward, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    return Vector3(GetLocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    // The inverse is computed on each call and needs a non-zero scale on each axis up the chain.
    return Vector3(glm::inverse(GetLocalToWorld()) * Vector4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const
{
    // Rotation alone is undone, so scale has no effect and the length is kept.
    return glm::inverse(GetRotation()) * world;
}

void Transform::CopyLocalFrom(const Transform& other)
{
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    // Stamp and caches are not copied; they depend on this transform's own scene and parents.
    MarkDirty();
}

}  // namespace engine
