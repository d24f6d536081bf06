#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

using Matrix3 = glm::mat3;  // 2D affine transforms in homogeneous form

// An axis-aligned rectangle: (x, y) is its minimum corner. In canvas and local units y points up,
// so the minimum corner is the bottom left; in screen pixels y points down and it is the top left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const Rect& o) const { return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height; }
    static Rect FromMinMax(const Vector2& min, const Vector2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Rect Intersect(const Rect& o) const
    {
        const Vector2 lo = glm::max(Min(), o.Min());
        const Vector2 hi = glm::max(lo, glm::min(Max(), o.Max()));
        return FromMinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

inline Vector2 TransformPoint(const Matrix3& m, const Vector2& p)
{
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0], m[0][1] * p.x + m[1][1] * p.y + m[2][1]};
}

}  // namespace engine
