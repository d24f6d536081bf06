/*
 * Turns an image's settings into textured quads for the draw context. Populate first settles the
 * texture and its coordinates, then the rectangle, then the fill, because each step uses the one
 * before. Straight fills trim the rectangle and the texture coordinates by the same fraction, so
 * the picture is cut off and not squeezed. Partial radial fills go to PopulateRadial, which adds
 * up to five quads.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIDrawContext.h"

namespace engine {

void Image::Populate(UIDrawContext& context, const Rect& rect)
{
    std::shared_ptr<Texture> texture;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite) {
        if (sprite->texture && sprite->texture->HasPixels()) {
            texture = sprite->texture;
            uvMin = sprite->uvMin;
            uvMax = sprite->uvMax;
        } else {
            texture = context.GetPlaceholder();
        }
    }
    Rect r = rect;
    if (preserveAspect && sprite && sprite->texture && sprite->texture->HasPixels() && r.width > 0 && r.height > 0) {
        // The size in pixels of the sprite's part of the texture; abs allows for mirrored
        // coordinates. A 50 x 50 sprite in a 200 x 100 rectangle gets scale min(4, 2) = 2 and is
        // drawn 100 x 100 in the middle.
        const float w = std::abs(uvMax.x - uvMin.x) * static_cast<float>(sprite->texture->GetWidth());
        const float h = std::abs(uvMax.y - uvMin.y) * static_cast<float>(sprite->texture->GetHeight());
        if (w > 0 && h > 0) {
            const float scale = std::min(r.width / w, r.height / h);
            const Vector2 c = r.Center();
            r = {c.x - w * scale * 0.5f, c.y - h * scale * 0.5f, w * scale, h * scale};
        }
    }
    const Color c = GetDrawColor();
    if (type == Type::Simple) {
        context.AddRect(texture, false, r, uvMin, uvMax, c);
        return;
    }
    const float a = math::Clamp01(fillAmount);
    if (a <= 0) return;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        // For a width of 200 filled to 0.25 the cut is 150. Origin 1 also moves the left edge by
        // the cut, which keeps the right edge in place; other values keep the left edge.
        const float cut = r.width * (1 - a);
        const float uvCut = (uvMax.x - uvMin.x) * (1 - a);
        if (fillOrigin == 1) {
            r.x += cut;
            uvMin.x += uvCut;
        } else {
            uvMax.x -= uvCut;
        }
        r.width -= cut;
        context.AddRect(texture, false, r, uvMin, uvMax, c);
        return;
    }
    case FillMethod::Vertical: {
        // Texture v grows downwards, local y upwards.
        const float cut = r.height * (1 - a);
        const float uvCut = (uvMax.y - uvMin.y) * (1 - a);
        // Filling from the top removes the bottom part, whose texture edge is uvMax.y.
        if (fillOrigin == 1) {
            r.y += cut;
            uvMax.y -= uvCut;
        } else {
            uvMin.y += uvCut;
        }
        r.height -= cut;
        context.AddRect(texture, false, r, uvMin, uvMax, c);
        return;
    }
    case FillMethod::Radial360:
        if (a >= 1) context.AddRect(texture, false, r, uvMin, uvMax, c);
        else PopulateRadial(context, r, texture, uvMin, uvMax, c);
        return;
    }
}

// The filled sector is cut into the four quarters around the centre; each quarter's part is a
// fan from the centre through at most one corner, so one quad (or a triangle as a quad with a
// repeated corner). Angles are measured in the rectangle's normalised square, anticlockwise
// from the right, as the fill origins are named.
void Image::PopulateRadial(UIDrawContext& context, const Rect& r, const std::shared_ptr<Texture>& texture, const Vector2& uvMin,
                           const Vector2& uvMax, const Color& color) const
{
    static constexpr float originAngle[4] = {270, 0, 90, 180};
    const float start = originAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = math::Clamp01(fillAmount) * 360.0f;
    float s = fillClockwise ? start - sweep : start;
    // Brings the start into 0 to 360; adding 720 first keeps fmod's argument positive. Origin 0,
    // clockwise, filled to 0.25: 270 - 90 = 180, so the sector runs from 180 to 270, bottom to
    // left.
    s = std::fmod(s + 720.0f, 360.0f);
    const float e = s + sweep;

    // Normalised square [-1, 1]^2 -> local point and texture coordinate.
    const auto edgePoint = [](float degrees) {
        const float t = degrees * math::Deg2Rad;
        const Vector2 d{std::cos(t), std::sin(t)};
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 45 degrees becomes (1, 1).
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    const auto toLocal = [&](const Vector2& n) { return Vector2{r.x + (n.x + 1) * 0.5f * r.width, r.y + (n.y + 1) * 0.5f * r.height}; };
    const auto toUv = [&](const Vector2& n) {
        return Vector2{uvMin.x + (n.x + 1) * 0.5f * (uvMax.x - uvMin.x), uvMax.y - (n.y + 1) * 0.5f * (uvMax.y - uvMin.y)};
    };

    // The sector can run past 360, so the quarters are tried a second time one turn later. With s
    // = 270 and e = 450, the first turn yields 270 to 360 and the second 0 to 90.
    for (float wrap : {0.0f, 360.0f})
        for (int q = 0; q < 4; ++q) {
            const float lo = std::max(s, q * 90.0f + wrap);
            const float hi = std::min(e, (q + 1) * 90.0f + wrap);
            if (hi <= lo) continue;
            const float a0 = lo - wrap, a1 = hi - wrap, corner = q * 90.0f + 45.0f;
            Vector2 n[4] = {{0, 0}, edgePoint(a0), {}, edgePoint(a1)};
            // From 30 to 60 degrees the corner at 45 lies inside and becomes the third point; from
            // 0 to 30 it does not, and the end point is repeated.
            n[2] = (a0 < corner && corner < a1) ? edgePoint(corner) : n[3];
            Vector2 corners[4], uvs[4];
            for (int i = 0; i < 4; ++i) {
                corners[i] = toLocal(n[i]);
                uvs[i] = toUv(n[i]);
            }
            context.AddQuad(texture, false, corners, uvs, color);
        }
}

}  // namespace engine
