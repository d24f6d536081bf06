#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType : std::uint8_t {
    Directional,  // shines along its transform's forward axis
    Ambient,      // lights every surface evenly
};

// A light of the scene. The renderer uses the brightest active directional light and the sum of
// the active ambient lights. A scene without any light shows the materials' own colours; a scene
// with lights but no ambient one gets a dim default ambient so that faces turned away stay visible.
class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    static constexpr Color DefaultAmbient{0.25f, 0.25f, 0.25f, 1.0f};

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
