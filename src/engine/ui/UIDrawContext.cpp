#include "engine/ui/UIDrawContext.h"

#include <cmath>

namespace engine {

void UIDrawContext::Begin(const Matrix3& localToScreen, const ClipRect& clip, float alpha)
{
    _toScreen = localToScreen;
    _clip = clip;
    _clipRect = {clip.x, clip.y, clip.width, clip.height};
    _alpha = alpha;
    _pixelsPerUnit = std::sqrt(std::abs(localToScreen[0][0] * localToScreen[1][1] - localToScreen[1][0] * localToScreen[0][1]));
    ClearEffect();
}

void UIDrawContext::SetEffect(const Vector2& offset, const Color* colorOverride, bool multiplyAlpha)
{
    _offset = offset;
    _hasOverride = colorOverride != nullptr;
    if (colorOverride) _override = *colorOverride;
    _overrideTakesAlpha = multiplyAlpha;
}

void UIDrawContext::AddQuad(const std::shared_ptr<Texture>& texture, bool alphaTexture, const Vector2 corners[4], const Vector2 uvs[4],
                            const Color& color)
{
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = TransformPoint(_toScreen, corners[i] + _offset);
    Emit(texture, alphaTexture, screen, uvs, color);
}

void UIDrawContext::AddRect(const std::shared_ptr<Texture>& texture, bool alphaTexture, const Rect& r, const Vector2& uvMin,
                            const Vector2& uvMax, const Color& color)
{
    // Local y points up and texture v down: the bottom of the rectangle takes uvMax.y.
    const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}};
    Vector2 screen[4];
    if (_toScreen[1][0] == 0 && _toScreen[0][1] == 0) {
        // Not rotated (nearly always): two corners give all four.
        const Vector2 lo = TransformPoint(_toScreen, r.Min() + _offset), hi = TransformPoint(_toScreen, r.Max() + _offset);
        screen[0] = lo;
        screen[1] = {lo.x, hi.y};
        screen[2] = hi;
        screen[3] = {hi.x, lo.y};
    } else {
        const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        for (int i = 0; i < 4; ++i) screen[i] = TransformPoint(_toScreen, corners[i] + _offset);
    }
    Emit(texture, alphaTexture, screen, uvs, color);
}

void UIDrawContext::Emit(const std::shared_ptr<Texture>& texture, bool alphaTexture, const Vector2 screen[4], const Vector2 uvs[4],
                         const Color& color)
{
    Color c = color;
    if (_hasOverride) c = Color{_override.r, _override.g, _override.b, _override.a * (_overrideTakesAlpha ? color.a : 1.0f)};
    c.a *= _alpha;
    if (c.a <= 0) return;
    if (_clip.width > 0) {
        const Vector2 lo = glm::min(glm::min(screen[0], screen[1]), glm::min(screen[2], screen[3]));
        const Vector2 hi = glm::max(glm::max(screen[0], screen[1]), glm::max(screen[2], screen[3]));
        if (!_clipRect.Overlaps(Rect::FromMinMax(lo, hi))) return;  // scrolled out of view
    }

    // The draw list's own AddQuad takes one texture rectangle; filled images need a coordinate per
    // corner, so the quad is appended here under the same batching rule.
    auto& commands = _list.commands;
    const auto sameClip = [&](const ClipRect& k) { return k.x == _clip.x && k.y == _clip.y && k.width == _clip.width && k.height == _clip.height; };
    if (commands.empty() || commands.back().texture != texture || commands.back().alphaTexture != alphaTexture || !sameClip(commands.back().clip))
        commands.push_back({texture, static_cast<std::uint32_t>(_list.indices.size()), 0, _clip, alphaTexture});
    const std::uint32_t packed = DrawList2D::PackColor(c);
    // Written field by field into grown storage: this runs for every glyph of every frame, and
    // building each vertex on the stack first costs a stalled copy per vertex.
    const std::size_t base = _list.vertices.size();
    _list.vertices.resize(base + 4);
    Vertex2D* v = &_list.vertices[base];
    static constexpr int order[4] = {1, 2, 3, 0};  // draw-list order: top-left, top-right, bottom-right, bottom-left
    for (int k = 0; k < 4; ++k) {
        v[k].position = screen[order[k]];
        v[k].uv = uvs[order[k]];
        v[k].color = packed;
    }
    const std::size_t first = _list.indices.size();
    _list.indices.resize(first + 6);
    std::uint32_t* index = &_list.indices[first];
    const auto b = static_cast<std::uint32_t>(base);
    index[0] = b;
    index[1] = b + 1;
    index[2] = b + 2;
    index[3] = b;
    index[4] = b + 2;
    index[5] = b + 3;
    commands.back().indexCount += 6;
}

}  // namespace engine
