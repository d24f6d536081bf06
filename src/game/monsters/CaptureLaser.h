#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

// The capture beam's look: a glowing line along the beam's forward, from the cube to what the beam
// touches, in `laserColor`. The cube sets the length every frame from its ray; without a hit the
// line runs `maxLength`.
class CaptureLaser : public NVBehaviour {
    ENGINE_COMPONENT(CaptureLaser)
public:
    engine::Color laserColor{0.35f, 0.9f, 1.0f, 0.85f};
    engine::Ref<engine::GameObject> line;  // a unit-length mesh along +z, scaled to the length
    float maxLength = 30.0f;               // world units
    float width = 0.08f;                   // world units

    // The visible length in world units, measured from the beam's origin.
    void SetLength(float worldLength);
    void SetColor(const engine::Color& color);
    float GetLength() const { return _length; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Start() override;

private:
    float _length = 0;
};
