#pragma once

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace platform {

// The settings panel of the game-utility layer, as UI objects on a canvas "SettingCanvas" above the
// game's menus and below what the channel draws over every game panel (the toasts and the exit
// popup of the game's channel canvas, the SDK's overlays: the privacy pages it opens cover it):
//   SettingPanel/Card: tTitle, the switches bSound, bMusic, bVibration (each with a "Text" child
//   reading 开 or 关), bLanguage (the one language, 中文), bPrivacy, bUserAgreement, bClose.
// A view only: presses go to the actions given at construction; Show and Refresh draw the state.
// Built on first show; rebuilt if the game destroyed it. Needs the engine's UI (nothing is built
// without one; the open flag is still kept).
class SettingsPanel {
public:
    static constexpr std::string_view CanvasName = "SettingCanvas";
    static constexpr std::string_view PanelName = "SettingPanel";
    static constexpr int SortingOrder = 10000;

    struct Actions {
        std::function<void()> toggleSound;
        std::function<void()> toggleMusic;
        std::function<void()> toggleVibration;
        std::function<void()> chooseLanguage;
        std::function<void()> openPrivacy;
        std::function<void()> openUserAgreement;
        std::function<void()> close;
    };
    struct State {
        bool sound = true;
        bool music = true;
        bool vibration = true;
        std::string_view language;
    };

    SettingsPanel(engine::Scene& scene, Actions actions);
    SettingsPanel(const SettingsPanel&) = delete;
    SettingsPanel& operator=(const SettingsPanel&) = delete;

    void Show(const State& state);
    void Refresh(const State& state);
    void Hide();
    bool IsOpen() const { return _open; }
    engine::GameObject* GetPanel() const { return _panel.Get(); }

private:
    engine::GameObject* Ensure();
    engine::GameObject* AddSwitch(engine::GameObject& card, const char* name, const char* caption, float y,
                                  std::function<void()> onPress);

    engine::Scene& _scene;
    Actions _actions;
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::GameObject> _panel;
    bool _open = false;
};

}  // namespace platform
