#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture.h"

namespace engine {

class Scene;

// The part of a camera's target it draws into, as fractions of the target, origin at the top left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// A perspective camera. It looks along its transform's forward axis (+z) with +y up; the scale of
// its transform is ignored.
//
// Screen points are pixels of the camera's target (the window, or `targetTexture`) with the origin
// at the top left and y down, the space of input events and of the UI's draw list; z of a screen or
// viewport point is the distance in front of the camera along its forward axis, in world units.
// Viewport points are screen points divided by the camera's pixel size (0..1 across its rect).
// All of this works headless: the size of the window comes from the Screen service, and without one
// is Screen::DefaultWidth x DefaultHeight.
//
// Cameras draw, by ascending depth, after every camera that renders into a texture, only the
// objects whose layer is in their culling mask.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;  // bit n: layer n is drawn
    float depth = 0;
    std::shared_ptr<Texture> targetTexture;  // a render target (Texture::CreateRenderTarget), or null
    ViewportRect rect;

    static constexpr std::uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
    bool SeesLayer(int layer) const { return (cullingMask & LayerBit(layer)) != 0; }

    // Size of the whole target, and of the camera's rect in it, in pixels.
    int GetTargetWidth() const;
    int GetTargetHeight() const;
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    float GetAspect() const;

    Matrix4 GetViewMatrix() const;
    Matrix4 GetProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the point; a screen point's z is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The view this camera draws this frame (matrices, rect, clear, frustum); lighting is the
    // renderer's to fill in.
    RenderView MakeView() const;

    // The first active camera tagged "MainCamera", else the first active camera, else null.
    static Camera* FindMain(const Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The matrices as last made, with what they were made of: the transform's version (stamped by
    // its scene: outside one nothing is kept), the lens and the target's size. Labels and bars
    // project through the camera many times a frame, and the camera seldom moves between two of them.
    struct Matrices {
        const Scene* scene = nullptr;  // null: not made
        std::uint64_t transformVersion = 0;
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0;
        ViewportRect rect;
        int targetWidth = 0, targetHeight = 0;
        int pixelWidth = 1, pixelHeight = 1;  // of the rect
        Vector3 position{0, 0, 0}, forward{0, 0, 1};
        Matrix4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    };
    // Made again when anything they depend on differs from what they were made of.
    const Matrices& CurrentMatrices() const;

    Vector3 ScreenToViewport(const Vector3& screen) const;
    Vector3 ViewportToScreen(const Vector3& viewport) const;

    mutable Matrices _matrices;
};

}  // namespace engine
