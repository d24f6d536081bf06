#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to the physics module.

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline Quaternion FromBt(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

// The world placement of a transform without its scale (Bullet's shapes carry the scale).
inline btTransform PoseOf(const Transform& transform)
{
    return btTransform(ToBt(transform.GetRotation()), ToBt(transform.GetPosition()));
}

}  // namespace engine
