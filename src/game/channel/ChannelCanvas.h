#pragma once

#include <filesystem>

namespace engine {
class Canvas;
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine
namespace ulm {
class AndroidManager;
}
class PopupExitGame;
class QvCanvas;
class SDKManager;

// Builds the channel's part of the main scene, for the scene builder: the "AndroidManager" and
// "SDKManager" singletons (so that the facade initialises at start-up and sends its loading event),
// and the top canvas "QvCanvas" (above the game's canvases, below the channel SDK's own overlays)
// holding every channel element, named after the fields that refer to them:
//   QvCanvas                                 the `other` element (Instance)
//     miniVideoRect                          where the SDK draws the mini-video entry
//     btnFeedBack, btnOppoCenter             unless Options::buttonsParent puts them elsewhere
//     feedBackWin (txtFeedBackInfo, btnFeedBackClose)
//     Loading                                the launch splash
//       imgLoadingBg, LoadingBar/imgLoading, tLoading, btnPrivacy, btnUserAgreement
//     PopupExitGame                          the exit element and popup
//       Window (tTitle, btnSure, btnCancel, btnClose, nativeRect)
//     objTips (txtTips)                      the toast, over everything of the canvas
// so that driver scripts click "PopupExitGame/btnSure" and read "QvCanvas/objTips/txtTips".
//
// The game reaches these through QvCanvas's statics. Build once per engine, after the engine's
// services (input, UI, routines, the channel SDK, resources) are installed; before or after the
// main scene's own objects.
class ChannelCanvas {
public:
    // Above every canvas of the game, its panels included (platform::SettingsPanel::SortingOrder), so
    // that the toasts and the exit popup are never hidden; below platform::ChannelOverlays::SortingOrder.
    static constexpr int SortingOrder = 20000;

    struct Options {
        // The packaged data folder (assets/) holding SplashConfig.txt; empty: the default splash.
        std::filesystem::path dataFolder;
        // The element the mini-video entry covers (targetMiniVideoRect); unset: its own place at the
        // right edge of the screen.
        engine::RectTransform* miniVideoTarget = nullptr;
        // Where the feedback and more-games buttons go (e.g. the home menu); unset: the channel canvas.
        engine::GameObject* buttonsParent = nullptr;
    };

    struct Parts {
        SDKManager* sdkManager = nullptr;
        ulm::AndroidManager* androidManager = nullptr;
        engine::Canvas* canvas = nullptr;
        QvCanvas* other = nullptr;
        QvCanvas* tips = nullptr;
        QvCanvas* loading = nullptr;
        QvCanvas* exit = nullptr;
        PopupExitGame* exitGame = nullptr;
    };

    static Parts Build(engine::Engine& engine, const Options& options);
};
