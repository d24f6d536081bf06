#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderView.h"

// The sky of a map: while the map is in the scene, the main camera (engine::Camera::FindMain)
// clears to this gradient. The map's sun and ambient light are Light objects of the map itself.
//
// Lifecycle: OnEnable gives the main camera a Skybox if it has none and sets its gradient; the
// next map's atmosphere replaces it. Nothing happens without a camera.
class MapAtmosphere final : public engine::Component {
    ENGINE_COMPONENT(MapAtmosphere)
public:
    engine::SkyGradient sky;

protected:
    void OnEnable() override;
};
