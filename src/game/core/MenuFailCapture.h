#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

class Capture;

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The dialog of a failed capture: the monster "更喜欢自由的生活". The player accepts the failure,
// which costs the cube one capture life, or forces the capture with the "fast_rnpt" video. The game
// is paused (time scale 0) while it is open and runs at 1 again when it closes.
//
// Show(id, name, closeHandler): shows the dialog, pauses, looks the slot up, titles it with the
// name, keeps the handler, shows bReward only while "fast_rnpt" is ready (no statistics event),
// hides the mini-video entry and shows the native ad. Called by the capture cube when the capture
// rule sends the player here.
// bYes, bCancel -> Cancel(): one capture life consumed (CaptureManager.CounsumeCaptureLife), the
// collection re-checks the cube's repair state (MenuAllCaptures.CheckRepair), the "level_up"
// interstitial (isOppo false), then Hide(false).
// bReward: the "fast_rnpt" video (Vi_ForceCatch); on success Hide(true).
// Hide(sure): hides the dialog and the native ad, time scale 1, then CloseHandler(sure): true forces
// the capture, false lets it fail.
//
// Lifecycle: Awake (first show) wires the three buttons.
class MenuFailCapture : public AMenu {
    ENGINE_COMPONENT(MenuFailCapture)
public:
    static constexpr const char* TitleSuffix = "更喜欢自由的生活";

    engine::Ref<engine::Button> bYes;
    engine::Ref<engine::Button> bReward;
    engine::Ref<engine::Button> bCancel;
    engine::Ref<engine::Text> tTitle;
    engine::Ref<engine::RectTransform> nativeRect;  // where the native ad shows, clear of the buttons
    std::function<void(bool sure)> CloseHandler;
    std::shared_ptr<Capture> capture;

    void Show(int id, const std::string& name, std::function<void(bool sure)> closeHandler);
    void Cancel();
    using AMenu::Hide;
    void Hide(bool sure);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    MenuActionGate _gate;
};
