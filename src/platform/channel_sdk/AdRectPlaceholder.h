#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace platform {

// Keeps a placeholder rectangle of the channel overlay over the screen rectangle of a UI element of
// the game (the native ad's and the mini video's frames), so that it follows the element when the
// game moves it. Thinks only while the placeholder shows. Without a target, or before the target
// was first laid out, the placeholder keeps the place it was built with.
//
// The placeholder must sit directly on a full-screen element of a root canvas; it takes its place
// from the target's rectangle of the previous layout pass.
class AdRectPlaceholder final : public engine::Component {
    ENGINE_COMPONENT(AdRectPlaceholder)
public:
    engine::Ref<engine::RectTransform> target;

    void RemapRefs(const engine::RefRemap& remap) override { remap(target); }

protected:
    void LateUpdate() override;
};

}  // namespace platform
