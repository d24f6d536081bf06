#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture. uvMin/uvMax are in [0, 1] with v = 0 at the top row.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture)
    {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        return s;
    }
};

}  // namespace engine
