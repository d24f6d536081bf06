/*
 * Works out where a camera should stand and look from its targets, and eases a stored pose towards
 * that. Both the snap and the damped step settle the position first, because the aim is taken from
 * it. Enabling drops the stored pose, so the next UpdatePose snaps; until then the getters read
 * the transform.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraRig.h"

namespace engine {

namespace {

// The share of the remaining gap to close in this step. Being exponential, it does not depend on
// the frame rate: with a constant of 0.5 s, one step of 0.5 s closes about 63% of the gap, and two
// steps of 0.25 s close the same.
float DampFactor(float timeConstant, float deltaTime)
{
    return timeConstant > 0 ? 1.0f - std::exp(-deltaTime / timeConstant) : 1.0f;
}

}  // namespace

Vector3 VirtualCamera::GetPosition() const
{
    return _hasPose ? _position : GetTransform().GetPosition();
}

Quaternion VirtualCamera::GetRotation() const
{
    return _hasPose ? _rotation : GetTransform().GetRotation();
}

Vector3 VirtualCamera::DesiredPosition() const
{
    GameObject* target = follow.Get();
    if (!target) return GetTransform().GetPosition();
    const Transform& t = target->GetTransform();
    return t.GetPosition() + (followSpace == FollowSpace::Target ? t.GetRotation() * followOffset : followOffset);
}

Quaternion VirtualCamera::DesiredRotation(const Vector3& from) const
{
    // Aimed from where the camera is (damped), so that a lagging camera still frames its target.
    if (GameObject* target = lookAt.Get()) {
        const Vector3 toTarget = target->GetTransform().GetPosition() + lookAtOffset - from;
        // Within about 1e-6 units of the aim point there is no usable direction to normalize, so
        // the object's own rotation serves.
        if (glm::dot(toTarget, toTarget) > 1e-12f) return math::LookRotation(glm::normalize(toTarget));
    }
    return GetTransform().GetRotation();
}

void VirtualCamera::SnapToTargets()
{
    _position = DesiredPosition();
    _rotation = DesiredRotation(_position);
    _hasPose = true;
    // Without targets the transform is the input of the pose, so it is not written.
    if (follow || lookAt) GetTransform().SetPositionAndRotation(_position, _rotation);
}

void VirtualCamera::UpdatePose(float deltaTime)
{
    if (!_hasPose) {
        SnapToTargets();
        return;
    }
    _position = glm::mix(_position, DesiredPosition(), DampFactor(positionDamping, deltaTime));
    _rotation = glm::slerp(_rotation, DesiredRotation(_position), DampFactor(rotationDamping, deltaTime));
    if (follow || lookAt) GetTransform().SetPositionAndRotation(_position, _rotation);
}

void VirtualCamera::OnEnable()
{
    _hasPose = false;  // a camera that goes live again starts where its targets are
    if (CameraRig* rig = GetScene()->GetContext().Get<CameraRig>()) rig->Add(*this);
}

void VirtualCamera::OnDisable()
{
    if (CameraRig* rig = GetScene()->GetContext().Get<CameraRig>()) rig->Remove(*this);
}

}  // namespace engine
