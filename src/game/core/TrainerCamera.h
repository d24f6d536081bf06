#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Keeps the trainer's level camera behind and above the trainer while it aims. It sits on the
// virtual camera inside the character, which turns as a whole when the player aims (yaw and
// pitch, Player). Carried along as a plain child, a camera several metres behind would swing
// under the ground when the aim looks up and high overhead when it looks down, and the view would
// tilt as far as the aim. Here the camera's place follows the trainer's position and heading only,
// and its view turns with the heading and tilts by a part of the aim's pitch: the step stays in
// view with the trainer leaning into the aim.
//
// Lifecycle: Awake records the object's local pose as placed under the character. LateUpdate,
// after the aim and the jumps have moved the trainer and before the camera rig moves the scene
// camera to the live virtual camera, puts the object back at that pose in the trainer's heading.
// An object without a parent is left alone.
class TrainerCamera final : public engine::Component {
    ENGINE_COMPONENT(TrainerCamera)
public:
    static constexpr float AimTilt = 0.5f;  // of the aim's pitch by which the view tilts

    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    // The camera's pose for a parent (the character) at `parentPosition` turned by `parentRotation`
    // (a heading and a pitch, no roll), placed at `local` under it.
    static Pose Place(const engine::Vector3& parentPosition, const engine::Quaternion& parentRotation,
                      const Pose& local);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Pose _placed{{0, 0, 0}, {1, 0, 0, 0}};  // the local pose under the character
};
