#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

enum class FollowSpace : std::uint8_t {
    World,   // the follow offset is in world axes
    Target,  // the follow offset turns with the follow target
};

// A camera pose that the scene camera can take: the CameraRig moves the real camera to the live
// virtual camera with the highest priority (among equals, the one activated last) and blends when
// that changes. Switching cameras is switching objects on and off, or changing priorities.
//
// Without targets the pose is the object's own transform. With a follow target the position is
// the target's plus `followOffset`; with a look-at target the camera turns to face it. Damping
// values are exponential time constants in seconds (0: no lag). The rig writes the damped pose
// back into the object's transform, so children and readers see where the camera is.
class VirtualCamera : public Component {
    ENGINE_COMPONENT(VirtualCamera)
public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Vector3 followOffset{0, 5, -10};
    FollowSpace followSpace = FollowSpace::World;
    Vector3 lookAtOffset{0, 0, 0};
    float positionDamping = 0;
    float rotationDamping = 0;
    float fieldOfView = 60.0f;  // vertical, degrees
    float blendInTime = -1;     // seconds of the blend to this camera; below 0, the rig's default

    void RemapRefs(const RefRemap& remap) override
    {
        remap(follow);
        remap(lookAt);
    }

    // The pose of the latest rig update (the transform's before the first).
    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    // Moves to where the targets want the camera, with no damping (after a cut or a teleport).
    void SnapToTargets();

    // Rig use: advances the damped pose by `deltaTime` seconds of game time.
    void UpdatePose(float deltaTime);
    std::uint64_t GetActivationStamp() const { return _activationStamp; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    Vector3 DesiredPosition() const;
    Quaternion DesiredRotation(const Vector3& from) const;

    Vector3 _position{0, 0, 0};
    Quaternion _rotation{1, 0, 0, 0};
    bool _hasPose = false;
    std::uint64_t _activationStamp = 0;
};

}  // namespace engine
