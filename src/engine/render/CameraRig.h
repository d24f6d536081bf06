#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Engine;
class Scene;
class Time;
class VirtualCamera;

// Drives the scene camera from the virtual cameras (headless too: game code reads the camera's
// pose). After every LateUpdate it updates each active virtual camera, picks the live one (highest
// priority; among equals the one activated last) and moves the output camera to it. When the live
// camera changes, the output blends from where it was (or from the previous camera, while that one
// stays active) over the new camera's blend time, eased in and out; the first live camera is a cut.
// With no active virtual camera the rig does nothing and the camera stays where it is.
class CameraRig final : public Subsystem {
public:
    static constexpr float DefaultBlendTime = 1.0f;

    CameraRig(Scene& scene, Time& time);
    // Emplaces the rig into the engine's context, takes in the virtual cameras already active and
    // runs the rig in FramePhase::AfterLateUpdate.
    static CameraRig& Install(Engine& engine);

    void SetDefaultBlendTime(float seconds) { _defaultBlendTime = seconds; }
    float GetDefaultBlendTime() const { return _defaultBlendTime; }
    // The camera moved by the rig; by default (or once it is gone) the scene's main camera.
    void SetOutputCamera(Camera* camera);
    Camera* GetOutputCamera();

    VirtualCamera* GetLiveCamera() const;
    bool IsBlending() const { return _blending; }
    float GetBlendProgress() const;  // 0..1, 1 when not blending

    // Raised when the live camera changes: (previous or null, new or null).
    Event<VirtualCamera*, VirtualCamera*> liveCameraChanged;

    // One rig step of `deltaTime` seconds (the frame phase calls it with the game's frame time).
    void Update(float deltaTime);

    // Virtual camera use, from OnEnable / OnDisable.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

private:
    struct Pose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float fieldOfView = 60.0f;
    };
    static Pose PoseOf(const VirtualCamera& camera);
    VirtualCamera* ChooseLive() const;

    Scene& _scene;
    Time& _time;
    std::vector<VirtualCamera*> _cameras;  // active ones; each removes itself in OnDisable
    Ref<VirtualCamera> _live;
    Ref<Camera> _output;
    float _defaultBlendTime = DefaultBlendTime;
    bool _blending = false;
    float _blendElapsed = 0;
    float _blendDuration = 0;
    Pose _blendFrom;
    Ref<VirtualCamera> _blendFromCamera;
    std::uint64_t _nextStamp = 0;
};

}  // namespace engine
