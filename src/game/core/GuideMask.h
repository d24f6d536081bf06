#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// The tutorial's dark overlay: it covers the whole screen and takes every press, except inside a
// rectangular hole kept over the highlighted control, where presses reach that control. The mask's
// own object carries a clear full-screen image (what presses land on, refused inside the hole by
// this component as a raycast filter); four dim pieces around the hole draw the darkness, a gold
// frame marks the hole.
//
// The hole follows the target's rectangle from the last layout pass, every frame while the mask is
// on (a control laid out or moved after Play is still framed); presses are let through wherever the
// target itself is hit. Without a target the hole is moved out of sight and every press is taken.
//
// The UI is drawn in screen space without a camera of its own, so Init takes none.
// Lifecycle: Init before the first Play; the mask's object starts inactive (closed).
class GuideMask final : public engine::Component, public engine::RaycastFilter {
    ENGINE_COMPONENT(GuideMask)
public:
    static inline engine::Ref<GuideMask> Self;  // the scene's mask, set by Init

    engine::Ref<engine::RectTransform> _targetArea;           // the hole's frame, a child of the mask
    std::array<engine::Ref<engine::RectTransform>, 4> dims;  // below, above, left and right of the hole

    void Init();
    // Activates the mask around `target` (null: no hole).
    void Play(engine::RectTransform* target);
    void Close();
    bool IsOpen() const;
    engine::RectTransform* Target() const { return _target.Get(); }

    bool IsRaycastLocationValid(const engine::Vector2& screenPoint) const override;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void LateUpdate() override;

private:
    // Copies the target's laid-out rectangle into the mask's space and lays the pieces around it.
    void PlaceHole();

    engine::Ref<engine::RectTransform> _target;
    engine::Vector2 _targetMin{0, 0}, _targetMax{0, 0};  // the hole's corners, mask-local units (none: equal)
};
