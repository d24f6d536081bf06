#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderView.h"

namespace engine {

// The sky of the camera on the same object: drawn behind everything when the camera clears to Sky.
// Data only; it never updates.
class Skybox : public Component {
    ENGINE_COMPONENT(Skybox)
public:
    SkyGradient gradient;
};

}  // namespace engine
