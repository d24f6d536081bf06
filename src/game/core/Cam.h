#pragma once

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

// Records which virtual camera the scene camera follows. The engine's camera rig moves `Camera`
// to the live virtual camera; Cam makes `nvCamera` the live one by giving it the top priority.
//
// Lifecycle: Awake points the rig at `Camera`. The level's virtual camera sits inside the player's
// character, so every new character calls ResetCam.
class Cam : public NVBehaviour {
    ENGINE_COMPONENT(Cam)
public:
    static constexpr int IdlePriority = 10;  // a virtual camera that is not followed
    static constexpr int LivePriority = 20;  // the one that is

    engine::Ref<engine::VirtualCamera> nvCamera;  // the virtual camera followed
    engine::Ref<engine::Camera> Camera;           // the scene camera

    // Follows the virtual camera inside the player's character.
    void ResetCam();
    // Follows the given virtual camera (the home land's, an evolution display's).
    void SetCam(engine::VirtualCamera* camera);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
};
