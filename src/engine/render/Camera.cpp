/*
 * Converts points between world, viewport and screen, and builds the view the renderer draws.
 * Projection, rays and MakeView take their matrices from CurrentMatrices, which keeps the last set
 * in _matrices and rebuilds it when the transform, lens, rect or target size has changed. Screen
 * conversions go through viewport space. Enabling the component adds it to the scene's renderer,
 * if there is one, and disabling removes it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The engine's world is left-handed (+z forward, +y up, +x right); GL's view space looks down -z.
const Matrix4 FlipZ = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));

// Searches depth first, an object before its children. An inactive object ends the search of its
// whole subtree, while a disabled or untagged camera is passed over and the children are still
// searched.
Camera* FindCamera(const GameObject& object, bool wantTag)
{
    if (!object.IsActiveInHierarchy()) return nullptr;
    if (Camera* c = object.GetComponent<Camera>(); c && c->IsActiveAndEnabled() &&
                                                   (!wantTag || object.GetTag() == "MainCamera"))
        return c;
    for (const auto& child : object.GetChildren())
        if (Camera* c = FindCamera(*child, wantTag)) return c;
    return nullptr;
}

}  // namespace

int Camera::GetTargetWidth() const
{
    if (targetTexture) return std::max(targetTexture->GetWidth(), 1);
    if (Scene* scene = GetScene())
        if (Screen* screen = scene->GetContext().Get<Screen>()) return screen->GetWidth();
    return Screen::DefaultWidth;
}

int Camera::GetTargetHeight() const
{
    if (targetTexture) return std::max(targetTexture->GetHeight(), 1);
    if (Scene* scene = GetScene())
        if (Screen* screen = scene->GetContext().Get<Screen>()) return screen->GetHeight();
    return Screen::DefaultHeight;
}

// Rounds to the nearest pixel and never goes below 1, so GetAspect can't divide by zero even when
// the rect or window has no size.
int Camera::GetPixelWidth() const
{
    return std::max(1, static_cast<int>(rect.width * static_cast<float>(GetTargetWidth()) + 0.5f));
}

int Camera::GetPixelHeight() const
{
    return std::max(1, static_cast<int>(rect.height * static_cast<float>(GetTargetHeight()) + 0.5f));
}

float Camera::GetAspect() const
{
    return static_cast<float>(GetPixelWidth()) / static_cast<float>(GetPixelHeight());
}

const Camera::Matrices& Camera::CurrentMatrices() const
{
    const Transform& t = GetTransform();
    const std::uint64_t version = t.GetVersion();
    const int targetWidth = GetTargetWidth(), targetHeight = GetTargetHeight();
    const Scene* scene = GetScene();
    Matrices& m = _matrices;
    // Without a scene this test fails every time, so each call rebuilds. Any new value that shapes
    // the matrices has to be compared here and stored below, or a stale set is returned.
    if (scene && m.scene == scene && m.transformVersion == version && m.fieldOfView == fieldOfView && m.nearClipPlane == nearClipPlane &&
        m.farClipPlane == farClipPlane && m.rect.x == rect.x && m.rect.y == rect.y && m.rect.width == rect.width &&
        m.rect.height == rect.height && m.targetWidth == targetWidth && m.targetHeight == targetHeight)
        return m;
    m = {scene, version, fieldOfView, nearClipPlane, farClipPlane, rect, targetWidth, targetHeight, GetPixelWidth(),
         GetPixelHeight(), t.GetPosition(), t.Forward()};
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), m.position) * glm::mat4_cast(t.GetRotation());
    // The inverse gives camera space with +z ahead; flipping z afterwards puts a point 5 units
    // ahead at z -5, where the projection expects it.
    m.view = FlipZ * glm::inverse(cameraToWorld);
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near so that the projection's depth range can't be zero: near 0.3 with far
    // 0.2 gives a far plane at 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    m.projection = glm::perspective(std::clamp(fieldOfView, 1e-3f, 179.0f) * math::Deg2Rad, GetAspect(), nearPlane, farPlane);
    m.viewProjection = m.projection * m.view;
    return m;
}

Matrix4 Camera::GetViewMatrix() const
{
    return CurrentMatrices().view;
}

Matrix4 Camera::GetProjectionMatrix() const
{
    return CurrentMatrices().projection;
}

// Undoes ViewportToScreen and passes z through. On a target 1280 wide, a rect with x 0.5 and width
// 0.5 starts at pixel 640 and is 640 wide, so screen x 960 becomes 0.5.
Vector3 Camera::ScreenToViewport(const Vector3& screen) const
{
    const float x0 = rect.x * static_cast<float>(GetTargetWidth());
    const float y0 = rect.y * static_cast<float>(GetTargetHeight());
    return {(screen.x - x0) / static_cast<float>(GetPixelWidth()), (screen.y - y0) / static_cast<float>(GetPixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreen(const Vector3& viewport) const
{
    const Matrices& m = CurrentMatrices();
    const float x0 = rect.x * static_cast<float>(m.targetWidth);
    const float y0 = rect.y * static_cast<float>(m.targetHeight);
    return {x0 + viewport.x * static_cast<float>(m.pixelWidth), y0 + viewport.y * static_cast<float>(m.pixelHeight),
            viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Matrices& m = CurrentMatrices();
    const Vector4 clip = m.viewProjection * Vector4(world, 1.0f);
    // w is near zero for a point level with the camera, where the divide would blow up. Behind the
    // camera w is negative and x and y come out mirrored, so a caller has to look at the sign of
    // the returned z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vector3 ndc = Vector3(clip) / w;
    // NDC y points up and viewport y down, so the top, 1, becomes 0. z is the distance along
    // forward, not NDC depth, because ViewportToWorldPoint takes it back in that form.
    return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, glm::dot(world - m.position, m.forward)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreen(WorldToViewportPoint(world));
}

// Unprojects the same NDC point on the near plane (-1) and the far plane (1); each needs its own
// divide by w before they can be subtracted.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    const Matrix4 inverse = glm::inverse(CurrentMatrices().viewProjection);
    const float x = viewport.x * 2.0f - 1.0f, y = 1.0f - viewport.y * 2.0f;
    const Vector4 nearPoint = inverse * Vector4(x, y, -1.0f, 1.0f);
    const Vector4 farPoint = inverse * Vector4(x, y, 1.0f, 1.0f);
    const Vector3 origin = Vector3(nearPoint) / nearPoint.w;
    return {origin, glm::normalize(Vector3(farPoint) / farPoint.w - origin)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const
{
    return ViewportPointToRay(ScreenToViewport(screen));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    const Ray ray = ViewportPointToRay(viewport);
    const Transform& t = GetTransform();
    const Vector3 forward = t.Forward();
    // The ray starts on the near plane; walk it to the requested distance in front of the camera.
    const float along = glm::dot(ray.direction, forward);
    const float startDepth = glm::dot(ray.origin - t.GetPosition(), forward);
    // Dividing by the cosine between ray and forward turns depth into length along the ray: for
    // depth 10, a start depth of 0.3 and a cosine of 0.8, that is 9.7 / 0.8 = 12.125.
    return ray.GetPoint((viewport.z - startDepth) / along);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewport(screen));
}

RenderView Camera::MakeView() const
{
    RenderView v;
    const Transform& t = GetTransform();
    const Matrices& m = CurrentMatrices();
    v.view = m.view;
    v.projection = m.projection;
    v.viewProjection = m.viewProjection;
    v.position = m.position;
    v.forward = m.forward;
    v.right = t.Right();
    v.up = t.Up();
    v.target = targetTexture;
    v.targetWidth = GetTargetWidth();
    v.targetHeight = GetTargetHeight();
    v.viewportX = static_cast<int>(rect.x * static_cast<float>(v.targetWidth) + 0.5f);
    v.viewportY = static_cast<int>(rect.y * static_cast<float>(v.targetHeight) + 0.5f);
    v.viewportWidth = GetPixelWidth();
    v.viewportHeight = GetPixelHeight();
    v.clear = clearFlags;
    v.background = backgroundColor;
    v.cullingMask = cullingMask;
    v.ComputeFrustum();
    return v;
}

Camera* Camera::FindMain(const Scene& scene)
{
    for (bool wantTag : {true, false})
        for (const auto& root : scene.GetRoots())
            if (Camera* c = FindCamera(*root, wantTag)) return c;
    return nullptr;
}

void Camera::OnEnable()
{
    if (Renderer* renderer = GetScene()->GetContext().Get<Renderer>()) renderer->Add(*this);
}

void Camera::OnDisable()
{
    if (Renderer* renderer = GetScene()->GetContext().Get<Renderer>()) renderer->Remove(*this);
}

}  // namespace engine
