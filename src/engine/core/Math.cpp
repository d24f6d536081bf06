/*
 * Converts packed colours, Euler angles and quaternions, and steps values towards a target.
 * FromEuler and ToEuler rely on one shared rotation order, so a change to either must be matched
 * in the other. Angles are passed in degrees and turned into radians only around the glm and
 * trigonometric calls.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Color Color::FromRgba8(unsigned rgba)
{
    // For example, 0xFF8000FF gives r = 1, g = 128/255 (about 0.5), b = 0 and a = 1.
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
}

Color Color::Lerp(const Color& a, const Color& b, float t)
{
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quaternion FromEuler(const Vector3& degrees)
{
    const Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float degrees)
{
    // fmod keeps the sign, so -30 needs the added turn to become 330. A tiny negative plus 360 can
    // round to exactly 360, which the last test turns into 0.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vector3 ToEuler(const Quaternion& q)
{
    // Inverse of qy * qx * qz, read off the rotation matrix (column-major glm).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this order the third column is (cos x sin y, -sin x, cos x cos y), which yields x here
    // and y below.
    const float sx = -m[2][1];  // row 1, column 2
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold the roll into the yaw
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis)
{
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up)
{
    // A zero forward has no direction and gives the identity; normalizing it would divide by zero.
    if (glm::dot(forward, forward) < 1e-12f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vector3(0, 0, 1), f);  // forward parallel to up
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    // The engine's forward is +Z, right +X, up +Y (a left-handed basis as the game data assumes).
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float DeltaAngle(float from, float to)
{
    // From 350 to 10 the raw difference is -340, which becomes 20. Exactly -180 is turned into
    // 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta)
{
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // Returning the target itself avoids overshooting it, and the zero test guards the division
    // below.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

}  // namespace math
}  // namespace engine
