#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// What a camera clears its picture to before drawing.
enum class CameraClear : std::uint8_t {
    Sky,          // the Skybox of the camera's object, or the background colour without one
    SolidColor,   // the background colour
    DepthOnly,    // keeps the colour drawn by earlier cameras
    Nothing,
};

// A vertical colour gradient over the view directions: `top` straight up, `horizon` level,
// `bottom` straight down; `exponent` > 1 keeps the horizon colour over a wider band.
struct SkyGradient {
    Color top{0.25f, 0.5f, 0.95f, 1};
    Color horizon{0.75f, 0.87f, 1.0f, 1};
    Color bottom{0.45f, 0.45f, 0.5f, 1};
    float exponent = 1.0f;
};

// The scene's light as a view sees it: one directional light and an ambient term.
struct SceneLighting {
    Vector3 directionToLight{0, 1, 0};  // unit, world space
    Color directional = Color::Clear();  // colour x intensity; black without a directional light
    Color ambient = Color::White();
};

// One camera's view of one frame, as the renderer hands it to drawables and the back end.
// Pixel rectangles have their origin at the top left of the target, y down.
struct RenderView {
    Matrix4 view{1.0f};        // world to a right-handed view space looking down -z
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};

    std::shared_ptr<Texture> target;  // null: the window
    int targetWidth = 1, targetHeight = 1;
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;

    CameraClear clear = CameraClear::Sky;
    Color background = Color::Black();
    bool hasSky = false;
    SkyGradient sky;
    SceneLighting lighting;
    std::uint32_t cullingMask = 0xffffffffu;

    // Planes (normal.xyz, d) with points inside where dot(normal, p) + d >= 0.
    std::array<Vector4, 6> frustum{};

    void ComputeFrustum();
    bool IsSphereVisible(const Vector3& center, float radius) const;
    // Distance in front of the camera along its forward axis.
    float GetDepth(const Vector3& world) const { return glm::dot(world - position, forward); }
};

}  // namespace engine
