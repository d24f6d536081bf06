/*
 * Recomputes a child camera's world pose in each late update from its parent's pose and the local
 * pose stored in Awake. The parent's rotation is split into a heading and a pitch so that each can
 * be applied differently.
 */
#include "game/core/TrainerCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

TrainerCamera::Pose TrainerCamera::Place(const engine::Vector3& parentPosition,
                                         const engine::Quaternion& parentRotation, const Pose& local)
{
    const engine::Vector3 forward = parentRotation * engine::Vector3(0, 0, 1);
    // The aim's pitch stays within 40 degrees of level, so the forward axis always has a heading.
    const float yaw = std::atan2(forward.x, forward.z) * engine::math::Rad2Deg;
    const engine::Quaternion heading = engine::math::AngleAxis(yaw, {0, 1, 0});
    // The parent's rotation is heading * pitch, so undoing the heading leaves the pitch alone.
    const engine::Quaternion pitch = glm::inverse(heading) * parentRotation;
    // Slerping from the identity takes a share of the pitch: with AimTilt 0.5, 30 degrees become
    // 15.
    const engine::Quaternion tilt = glm::slerp(engine::Quaternion(1, 0, 0, 0), pitch, AimTilt);
    return {parentPosition + heading * local.position, heading * tilt * local.rotation};
}

void TrainerCamera::Awake()
{
    // Read once, before LateUpdate starts to overwrite the local pose.
    _placed = {GetTransform().GetLocalPosition(), GetTransform().GetLocalRotation()};
}

void TrainerCamera::LateUpdate()
{
    engine::Transform& transform = GetTransform();
    const engine::Transform* parent = transform.GetParent();
    if (!parent) return;
    const Pose pose = Place(parent->GetPosition(), parent->GetRotation(), _placed);
    transform.SetPositionAndRotation(pose.position, pose.rotation);
}
