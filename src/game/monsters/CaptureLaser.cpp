/*
 * Sizes and tints the capture beam's line mesh. Length and colour are stored even while no line is
 * set, and Start applies the stored colour, then the full length unless one was given earlier.
 */
#include "game/monsters/CaptureLaser.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void CaptureLaser::RemapRefs(const engine::RefRemap& remap)
{
    remap(line);
}

void CaptureLaser::Start()
{
    SetColor(laserColor);
    if (_length == 0) SetLength(maxLength);
}

void CaptureLaser::SetLength(float worldLength)
{
    _length = worldLength;
    engine::GameObject* lineObject = line.Get();
    if (!lineObject) return;
    // The line is a child: undo the beam's own scale along its length (the super beam's is 10).
    const engine::Vector3 beamScale = GetTransform().GetLossyScale();
    // With a beam scale of 10 along z, a 5-unit beam needs a local length of 0.5. A zero scale
    // skips the division.
    const float along = beamScale.z != 0 ? worldLength / beamScale.z : worldLength;
    const float across = beamScale.x != 0 ? width / beamScale.x : width;
    lineObject->GetTransform().SetLocalScale({across, across, along});
}

void CaptureLaser::SetColor(const engine::Color& color)
{
    laserColor = color;
    if (!line) return;
    for (engine::MeshRenderer* renderer : line->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->GetMaterial().color = color;
}
