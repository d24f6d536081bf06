#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The confirmation before a monster is let go from its slot button: it shows the cube damage the
// let-go costs. Yes runs the stored action, then hides; no and cancel only hide. While it is open
// the mini-video entry is hidden and the native ad shown; the entry comes back when it closes if it
// was showing, except on a safari map.
//
// Lifecycle: Awake wires the buttons (a confirmation shown in one frame can be pressed at the
// start of the next, before its Start would run).
class FreeCaptiveTips : public AMenu {
    ENGINE_COMPONENT(FreeCaptiveTips)
public:
    engine::Ref<engine::Button> bYes;
    engine::Ref<engine::Button> bNo;
    engine::Ref<engine::Button> bCancel;
    engine::Ref<engine::Text> tTips;
    engine::Ref<engine::RectTransform> nativeRect;  // where the native ad shows, clear of the buttons
    std::function<void()> freeCaptiveHandler;  // run on yes
    bool showMiniVideo = false;                // the mini-video entry showed when it opened

    // "精灵舱损坏度<color=red>damage/total</color>-><color=red>damage+1/total</color>".
    void Show(int damage, int total, std::function<void()> closeHandler);
    void Hide() override;
    void Confirm();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
};
