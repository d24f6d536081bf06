#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/channel/QvCanvasType.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class PopupExitGame;

// The channel canvas: one component class placed on several UI elements; CanvasType decides what an
// element does (see QvCanvasType). It owns the static entry points through which the game shows the
// toast and shows and hides the native ad, the mini-video entry and the banner.
//
// What each kind does when it is created (Awake, at its first activation):
// - other: becomes Instance, publishes its mini-video, target and native rectangles in the statics
//   and starts a run (the statics below are reset). Toasts and ad rectangles need it. While any
//   panel of the PanelStack is open it keeps the mini-video entry hidden (the channel draws it over
//   every game view), and shows it again after the last one closed if it was showing before.
// - feedbackBtn: active only when the channel has a feedback text (AndroidManager::GetFeedBackInfo);
//   a press opens feedBackWin (an error line when none is assigned). Adds a Button when it has none.
// - feedbackWin: its close button hides it; its text shows the feedback text.
// - oppoCenter: active only when the channel asks for a more-games button; a press opens the page.
//   Adds a Button when it has none.
// - tips: records its object as the toast object and the first Text below it as the toast text.
// - exit: records the PopupExitGame on its object.
// - privacy / userAgreement: a press of the Button it carries opens the channel's page.
// - miniVideo: shows the mini-video entry over itself whenever it becomes active, hides it whenever
//   it becomes inactive.
// - loading: the launch splash (below).
//
// Every frame: the exit element takes the back key (engine::Key::Back), which goes to the first that
// wants it of: the channel's own screen (a full-screen ad, a page, its exit dialog:
// SDKManager::TakeBackKey); the exit popup when open (it stays); the panel on top of the PanelStack,
// which closes; else the exit popup opens. The tips element, while the toast is visible, adds the
// frame's game time to curTipsShowTimes; the loading element runs the splash.
//
// Launch splash. The game has one scene: the main scene is built before the splash, and the splash
// covers it until its progress bar is full. imgLoadingBg shows the picture named by splashConfigFile
// (SplashConfig: a resource path inside the resources folder; anything else keeps the default flat
// colour and logs one line). After SplashDelaySeconds of game time the main scene "starts loading";
// as it is already loaded, targetProgress grows by the frame's game time x ProgressSpeed each frame
// and imgLoading shows it as its fill amount. When it reaches 1 the splash hides, and then the banner
// and the mini-video entry show, the home statistics event is sent and IsLoadingSceneFinish is set.
//
// Toast and splash count game time: a paused game (time scale 0) freezes both.
class QvCanvas final : public engine::Component {
    ENGINE_COMPONENT(QvCanvas)
public:
    static constexpr float TipsShowSeconds = 2.0f;
    static constexpr float SplashDelaySeconds = 2.0f;
    static constexpr float ProgressSpeed = 0.5f;  // per second of game time
    static constexpr std::string_view FeedbackWindowMissing = "can't find FeedBack Window";

    QvCanvasType CanvasType = QvCanvasType::other;

    // --- element references (scene data; each used by one kind) ---
    // The mini-video rectangle and the element it should cover. The UI is laid out in screen space,
    // so no UI camera is needed to place one over the other.
    engine::Ref<engine::RectTransform> miniVideoRect;
    engine::Ref<engine::RectTransform> targetMiniVideoRect;
    engine::Ref<engine::RectTransform> nativeRect;
    engine::Ref<PopupExitGame> exitGame;
    engine::Ref<engine::Text> txtTips;
    engine::Ref<engine::GameObject> objTips;
    engine::Ref<engine::Button> btnFeedBack;
    engine::Ref<engine::GameObject> feedBackWin;
    engine::Ref<engine::Button> btnFeedBackClose;
    engine::Ref<engine::Text> txtFeedBackInfo;
    engine::Ref<engine::Button> btnOppoCenter;
    engine::Ref<engine::Button> btnPrivacy;
    engine::Ref<engine::Button> btnUserAgreement;
    engine::Ref<engine::Image> imgLoading;    // progress fill
    engine::Ref<engine::Image> imgLoadingBg;  // splash background
    std::string loadingSceneName;             // the main scene's name, for the log
    std::filesystem::path splashConfigFile;   // the packaged data folder's SplashConfig.txt
    float targetProgress = 0;                 // shown progress, 0..1

    // --- statics, reset when an `other` element starts a run ---
    static inline engine::Ref<QvCanvas> Instance;
    static inline engine::Ref<engine::RectTransform> s_miniVideoRect;
    static inline engine::Ref<engine::RectTransform> s_targetMiniRect;
    static inline engine::Ref<engine::RectTransform> s_nativeRect;
    static inline bool miniVideoRectInit = false;
    static inline bool IsShowingMiniVideo = false;
    static inline bool IsLoadingSceneFinish = false;  // the launch splash has finished
    static inline float curTipsShowTimes = 0;         // seconds of game time the toast has shown

    // The toast: nothing without Instance. Replaces the text at once; the toast hides once
    // TipsShowSeconds of game time have passed since the latest call.
    static void ShowTips(std::string_view tip);
    // Records `target` when no target is recorded yet. Nothing without a mini-video rectangle. On the
    // first call after start or ResetRect the rectangle takes the recorded target's size and screen
    // place. Then marks IsShowingMiniVideo and opens the mini video in the rectangle.
    static void ShowMiniVideo(engine::RectTransform* target = nullptr);
    static void HideMiniVideo();
    // The next ShowMiniVideo measures the target again.
    static void ResetRect();
    // The native ad in s_nativeRect (the exit popup's frame for it).
    static void ShowNative();
    // The native ad in `rect`, the frame a menu keeps for it clear of its buttons; it shows only while
    // that frame does. Null: the channel's own place in the lower half of the screen.
    static void ShowNative(engine::RectTransform* rect);
    static void HideNative();
    static void ShowBanner();
    static void HideBanner();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void AwakeOther();
    void OnPanelsOpen(bool open);
    void OnBackKey();
    void AwakeFeedbackButton();
    void AwakeFeedbackWindow();
    void AwakeOppoCenter();
    void AwakeTips();
    void AwakeLoading();
    void OpenFeedbackWindow();
    void StartTips(std::string_view tip);
    engine::Routine TipsRoutine();
    void UpdateLoading();
    void FinishLoading();
    engine::RoutineScheduler* GetRoutines() const;
    engine::Button* EnsureButton();

    engine::RoutineHandle _tipsRoutine;
    bool _miniVideoUnderPanels = false;  // the mini video showed when the first panel opened
    bool _loadingStarted = false;
};
