#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace platform {

// Keeps a placeholder rectangle of the channel overlay over the screen rectangle of a UI element of
// the game (the native ad's and the mini video's frames), so that it follows the element when the
// game moves it. Thinks only while the placeholder shows. Without a target the placeholder keeps
// the place it was given.
//
// While it follows a target, it shows only while the target is active in the hierarchy and laid
// out: a frame the game hid or destroyed takes the ad's picture with it, and the placeholder never
// shows where a frame was before (it shows from the first LateUpdate that has placed it).
//
// The placeholder must sit directly on a full-screen element of a root canvas, with a CanvasGroup;
// it takes its place from the target's rectangle of the previous layout pass.
class AdRectPlaceholder final : public engine::Component {
    ENGINE_COMPONENT(AdRectPlaceholder)
public:
    // `target` null: stop following, shown where it is.
    void Follow(engine::RectTransform* target);
    bool IsFollowing() const { return _following; }

    void RemapRefs(const engine::RefRemap& remap) override { remap(_target); }

protected:
    void LateUpdate() override;

private:
    void SetShown(bool shown);

    engine::Ref<engine::RectTransform> _target;
    bool _following = false;
};

}  // namespace platform
