/*
 * Moves one output camera to the pose of the best virtual camera, blending when the choice
 * changes. Virtual cameras enter and leave the list through Add and Remove; once a frame Update
 * refreshes their poses, chooses the live one, starts a blend or cuts, and writes position,
 * rotation and field of view to the output.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"

namespace engine {

CameraRig::CameraRig(Scene& scene, Time& time) : _scene(scene), _time(time) {}

CameraRig& CameraRig::Install(Engine& engine)
{
    CameraRig& rig = engine.GetContext().Emplace<CameraRig>(engine.GetScene(), engine.GetTime());
    // Add ignores a camera it already holds, so taking in the active ones here can't list one
    // twice.
    for (const auto& root : engine.GetScene().GetRoots())
        for (VirtualCamera* camera : root->GetComponentsInChildren<VirtualCamera>())
            if (camera->IsActiveAndEnabled()) rig.Add(*camera);
    engine.AddPhaseHandler(FramePhase::AfterLateUpdate, [&rig] { rig.Update(rig._time.GetDeltaTime()); });
    return rig;
}

void CameraRig::SetOutputCamera(Camera* camera)
{
    _output = camera;
}

Camera* CameraRig::GetOutputCamera()
{
    if (!_output) _output = Camera::FindMain(_scene);
    return _output.Get();
}

VirtualCamera* CameraRig::GetLiveCamera() const
{
    return _live.Get();
}

float CameraRig::GetBlendProgress() const
{
    return _blending && _blendDuration > 0 ? std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f) : 1.0f;
}

void CameraRig::Add(VirtualCamera& camera)
{
    if (std::find(_cameras.begin(), _cameras.end(), &camera) != _cameras.end()) return;
    // A camera that is removed and added again gets a newer stamp, so it then wins over others of
    // equal priority.
    camera._activationStamp = ++_nextStamp;
    _cameras.push_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera)
{
    std::erase(_cameras, &camera);
}

CameraRig::Pose CameraRig::PoseOf(const VirtualCamera& camera)
{
    return {camera.GetPosition(), camera.GetRotation(), camera.fieldOfView};
}

VirtualCamera* CameraRig::ChooseLive() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _cameras)
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->GetActivationStamp() > best->GetActivationStamp()))
            best = c;
    return best;
}

void CameraRig::Update(float deltaTime)
{
    // The live camera is tested too because, after the last one is removed, one more step has to
    // run to clear _live and raise the event with null.
    if (_cameras.empty() && !_live) return;  // idle: nothing to drive
    for (VirtualCamera* c : _cameras) c->UpdatePose(deltaTime);

    Camera* output = GetOutputCamera();
    VirtualCamera* next = ChooseLive();
    VirtualCamera* previous = _live.Get();
    if (next != previous) {
        const float blendTime = next ? (next->blendInTime >= 0 ? next->blendInTime : _defaultBlendTime) : 0.0f;
        if (next && output && (previous || _blending) && blendTime > 0) {
            // Blend from the output as it is now, or live from the previous camera if it stays
            // active (so that a moving camera hands over smoothly).
            const Transform& t = output->GetTransform();
            _blendFrom = {t.GetPosition(), t.GetRotation(), output->fieldOfView};
            // A blend that interrupts another starts from the stored output pose: the output is
            // then between two cameras, and starting from the previous one would make it jump.
            _blendFromCamera = (!_blending && previous && previous->IsActiveAndEnabled()) ? previous : nullptr;
            _blending = true;
            _blendElapsed = 0;
            _blendDuration = blendTime;
        } else {
            _blending = false;
        }
        // Set before the event so that listeners calling GetLiveCamera get the new camera.
        _live = next;
        liveCameraChanged.Invoke(previous, next);
    }
    if (!next || !output) return;

    Pose pose = PoseOf(*next);
    if (_blending) {
        _blendElapsed += deltaTime;
        const float t = GetBlendProgress();
        // Eases in and out: at t = 0.25 the weight is 0.0625 * 2.5 = 0.156, at 0.5 it is 0.5.
        const float eased = t * t * (3.0f - 2.0f * t);
        // If the previous camera is disabled during the blend, the pose saved at its start takes
        // over.
        const Pose from = _blendFromCamera && _blendFromCamera->IsActiveAndEnabled() ? PoseOf(*_blendFromCamera)
                                                                                   : _blendFrom;
        pose.position = glm::mix(from.position, pose.position, eased);
        pose.rotation = glm::slerp(from.rotation, pose.rotation, eased);
        pose.fieldOfView = from.fieldOfView + (pose.fieldOfView - from.fieldOfView) * eased;
        if (t >= 1.0f) {
            _blending = false;
            _blendFromCamera.Reset();
        }
    }
    output->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    output->fieldOfView = pose.fieldOfView;
}

}  // namespace engine
