#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a game object relative to its parent. Every game object has
// exactly one, owned by the object. World values are derived from the parent chain and cached.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }
    Transform* GetParent() const;

    const Vector3& GetLocalPosition() const { return _localPosition; }
    const Quaternion& GetLocalRotation() const { return _localRotation; }
    const Vector3& GetLocalScale() const { return _localScale; }
    Vector3 GetLocalEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }

    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    Vector3 GetEulerAngles() const { return math::ToEuler(GetRotation()); }
    Vector3 GetLossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::FromEuler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return GetRotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return GetRotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return GetRotation() * Vector3(0, 1, 0); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& up = {0, 1, 0});

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    const Matrix4& GetLocalToWorld() const;
    Matrix4 GetWorldToLocal() const { return glm::inverse(GetLocalToWorld()); }

    // Increases whenever this transform's world placement may have changed (its own or an
    // ancestor's) while it is in a scene. Systems that mirror transforms (physics, rendering)
    // compare it to skip work. The latest stamp along the parent chain: a change stamps only the
    // transform changed, not its descendants.
    std::uint64_t GetVersion() const;

    void CopyLocalFrom(const Transform& other);

private:
    friend class GameObject;
    friend class Scene;
    // A change of the local values (or of the parent): stamps this transform and marks its world
    // matrix and its descendants' to be computed again.
    void MarkDirty();
    // Marks the world matrix and rotation of this transform and of its descendants stale. A stale
    // matrix (rotation) has only stale ones below it (each is computed after its parent's), so the
    // walk stops where both are stale already.
    void MarkWorldDirty();

    GameObject* _owner;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    mutable Matrix4 _localToWorld{1.0f};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    mutable bool _dirty = true;          // _localToWorld is stale
    mutable bool _rotationDirty = true;  // _worldRotation is stale
    std::uint64_t _stamp = 0;    // the scene's stamp at the last change, 0 before any in a scene
};

}  // namespace engine
