#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Screen-space geometry of one frame's UI, built by the UI and drawn by the renderer's back end
// (or ignored by the null back end when headless). Positions are in window pixels, origin at the
// top left, y down. Commands draw in order.
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    std::uint32_t color;  // 0xAABBGGRR, as the GPU reads four bytes r, g, b, a
};

struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;  // width 0: no clipping
};

struct DrawCommand2D {
    std::shared_ptr<Texture> texture;  // null: the white texture
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
    ClipRect clip;
    bool alphaTexture = false;  // texture holds coverage only (glyphs): colour comes from vertices
};

class DrawList2D {
public:
    void Clear()
    {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    static std::uint32_t PackColor(const Color& c)
    {
        auto b = [](float v) { return static_cast<std::uint32_t>(math::Clamp01(v) * 255.0f + 0.5f); };
        return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
    }

    // A quad given by its four corners (top left, top right, bottom right, bottom left).
    void AddQuad(const std::shared_ptr<Texture>& texture, bool alphaTexture, const ClipRect& clip, const Vector2 corners[4],
                 const Vector2& uvMin, const Vector2& uvMax, std::uint32_t color)
    {
        if (commands.empty() || commands.back().texture != texture || commands.back().alphaTexture != alphaTexture ||
            !SameClip(commands.back().clip, clip))
            commands.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0, clip, alphaTexture});
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({corners[0], {uvMin.x, uvMin.y}, color});
        vertices.push_back({corners[1], {uvMax.x, uvMin.y}, color});
        vertices.push_back({corners[2], {uvMax.x, uvMax.y}, color});
        vertices.push_back({corners[3], {uvMin.x, uvMax.y}, color});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        commands.back().indexCount += 6;
    }

    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

private:
    static bool SameClip(const ClipRect& a, const ClipRect& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

}  // namespace engine
