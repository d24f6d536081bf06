#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"

namespace engine {

class Camera;

// Keeps a UI element over a point of the 3D world: name labels and health bars above monsters.
// Each layout pass projects the target's position (plus worldOffset) with `projector`, which
// returns window pixels (y down) or nothing when the point is behind the camera; the element's
// pivot is put there, moved by screenOffset (canvas units, y up). While the projection gives
// nothing, the element and its children are neither drawn nor hit.
//
// The projector is usually a camera's world-to-screen conversion. The UI lays out after the
// camera rig has moved the camera (AfterLateUpdate, UISystem::LayoutOrder), so labels do not lag.
class WorldFollower final : public Component {
    ENGINE_COMPONENT(WorldFollower)
public:
    using Projector = std::function<std::optional<Vector2>(const Vector3&)>;

    // The camera's world-to-screen conversion: its target's pixels, which are the window's when it
    // draws to the window (the UI's screen size must then match the Screen service's). Nothing for
    // a point at or behind the camera's plane, or once the camera is destroyed.
    static Projector CameraProjector(const Camera& camera);

    Projector projector;
    Ref<GameObject> target;       // never set: worldPoint is used; destroyed: hidden
    Vector3 worldPoint{0, 0, 0};
    Vector3 worldOffset{0, 0, 0};
    Vector2 screenOffset{0, 0};

    void RemapRefs(const RefRemap& remap) override { remap(target); }

    // The screen point for this frame, or nothing (no projector, or behind the camera).
    std::optional<Vector2> Project() const;
};

}  // namespace engine
