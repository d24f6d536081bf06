/*
 * Implements the channel's UI elements with one component whose CanvasType selects the branch
 * taken in Awake, Update, OnEnable and OnDisable. The `other` element publishes itself and its
 * rectangles in statics, and the static functions work through those, so it has to wake before
 * toasts or the mini video can work. Ad calls are passed on to SDKManager, with IsShowingMiniVideo
 * remembering the state that panels and the exit popup save and restore. The toast and the splash
 * each combine a scheduler task with time gathered in Update.
 */
#include "game/channel/QvCanvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/channel/AndroidManager.h"
#include "game/channel/PopupExitGame.h"
#include "game/channel/SDKManager.h"
#include "game/channel/SplashConfig.h"
#include "game/core/PanelStack.h"

namespace {

// Without an AndroidManager the result is empty, which also makes the feedback button hide itself.
std::string FeedbackInfo()
{
    const ulm::AndroidManager* android = ulm::AndroidManager::Instance();
    return android ? android->GetFeedBackInfo() : std::string();
}

// Gives `rect` the size and screen place of `target`. Both need a layout pass; one is run when either
// has none yet. False when they still cannot be measured (inactive, or no UI).
bool PlaceOver(engine::RectTransform& rect, const engine::RectTransform& target)
{
    // The anchored position is relative to the parent, so a rectangle without a parent
    // RectTransform cannot be placed.
    const engine::GameObject* parentObject = rect.GetGameObject()->GetParent();
    const engine::RectTransform* parent = parentObject ? engine::RectTransform::Of(*parentObject) : nullptr;
    if (!parent) return false;
    if (!parent->IsLaidOut() || !target.IsLaidOut()) {
        if (auto* ui = rect.GetScene()->GetContext().Get<engine::UISystem>()) ui->UpdateLayout();
        if (!parent->IsLaidOut() || !target.IsLaidOut()) return false;
    }
    // Corners 0 and 2 are used as a diagonal, which is enough to give both the centre and the size
    // in the parent's local space.
    engine::Vector2 corners[4];
    target.GetScreenCorners(corners);
    const engine::Vector2 a = parent->ScreenToLocal(corners[0]);
    const engine::Vector2 b = parent->ScreenToLocal(corners[2]);
    // Anchored at the parent's pivot, the anchored position is measured from the parent's local origin.
    rect.SetAnchors(parent->pivot, parent->pivot);
    rect.pivot = {0.5f, 0.5f};
    // The pivot is the centre, so the midpoint is the position; the anchors coincide, so sizeDelta
    // is the full size. Local corners (100, 200) and (300, 260) give position (200, 230) and size
    // (200, 60). The absolute value keeps the size positive whichever corner comes first.
    rect.anchoredPosition = (a + b) * 0.5f;
    rect.sizeDelta = glm::abs(b - a);
    return true;
}

}  // namespace

// --- statics ---

void QvCanvas::ShowTips(std::string_view tip)
{
    if (QvCanvas* self = Instance.Get()) self->StartTips(tip);
}

void QvCanvas::ShowMiniVideo(engine::RectTransform* target)
{
    // The first target stays recorded and later ones are ignored. ResetRect clears only the
    // measured flag, not the target.
    if (target && !s_targetMiniRect) s_targetMiniRect = target;
    engine::RectTransform* rect = s_miniVideoRect.Get();
    if (!rect) return;
    // A failed PlaceOver leaves the flag false, so the next call measures again. With no target
    // the rectangle keeps its own place and counts as done, so a target recorded afterwards is
    // used only after ResetRect.
    if (!miniVideoRectInit) {
        if (const engine::RectTransform* recorded = s_targetMiniRect.Get())
            miniVideoRectInit = PlaceOver(*rect, *recorded);
        else
            miniVideoRectInit = true;
    }
    IsShowingMiniVideo = true;
    SDKManager::OpenMiniVideo(rect);
}

void QvCanvas::HideMiniVideo()
{
    if (!s_miniVideoRect) return;
    IsShowingMiniVideo = false;
    SDKManager::HideMiniVideo();
}

void QvCanvas::ResetRect()
{
    miniVideoRectInit = false;
}

void QvCanvas::ShowNative()
{
    ShowNative(s_nativeRect.Get());
}

void QvCanvas::ShowNative(engine::RectTransform* rect)
{
    SDKManager::OpenNativeAd(rect);
}

void QvCanvas::HideNative()
{
    SDKManager::HideNativeAd();
}

void QvCanvas::ShowBanner()
{
    SDKManager::ShowBanner();
}

void QvCanvas::HideBanner()
{
    SDKManager::HideBanner();
}

// --- elements ---

void QvCanvas::RemapRefs(const engine::RefRemap& remap)
{
    // The list matches the reference fields declared in the header; a new one belongs here too.
    // The static references are not part of it.
    remap(miniVideoRect);
    remap(targetMiniVideoRect);
    remap(nativeRect);
    remap(exitGame);
    remap(txtTips);
    remap(objTips);
    remap(btnFeedBack);
    remap(feedBackWin);
    remap(btnFeedBackClose);
    remap(txtFeedBackInfo);
    remap(btnOppoCenter);
    remap(btnPrivacy);
    remap(btnUserAgreement);
    remap(imgLoading);
    remap(imgLoadingBg);
}

void QvCanvas::Awake()
{
    switch (CanvasType) {
    case QvCanvasType::other: AwakeOther(); break;
    case QvCanvasType::feedbackBtn: AwakeFeedbackButton(); break;
    case QvCanvasType::feedbackWin: AwakeFeedbackWindow(); break;
    case QvCanvasType::oppoCenter: AwakeOppoCenter(); break;
    case QvCanvasType::tips: AwakeTips(); break;
    case QvCanvasType::exit: exitGame = GetComponent<PopupExitGame>(); break;
    case QvCanvasType::privacy:
        // A button assigned in the scene data takes precedence; the one on this object is only the
        // fallback.
        if (!btnPrivacy) btnPrivacy = GetComponent<engine::Button>();
        if (btnPrivacy)
            btnPrivacy->onClick.AddListener(this, [] { SDKManager::OpenPrivacy(); });
        else
            engine::log::Error("QvCanvas {}: the privacy element has no button", GetGameObject()->GetPath());
        break;
    case QvCanvasType::userAgreement:
        if (!btnUserAgreement) btnUserAgreement = GetComponent<engine::Button>();
        if (btnUserAgreement)
            btnUserAgreement->onClick.AddListener(this, [] { SDKManager::OpenUserAgree(); });
        else
            engine::log::Error("QvCanvas {}: the user-agreement element has no button", GetGameObject()->GetPath());
        break;
    case QvCanvasType::miniVideo: break;
    case QvCanvasType::loading: AwakeLoading(); break;
    }
}

void QvCanvas::AwakeOther()
{
    // Statics outlive the element, so values left by an earlier run are overwritten here before
    // anything uses them.
    Instance = this;
    s_miniVideoRect = miniVideoRect;
    s_targetMiniRect = targetMiniVideoRect;
    s_nativeRect = nativeRect;
    miniVideoRectInit = false;
    IsShowingMiniVideo = false;
    IsLoadingSceneFinish = false;
    curTipsShowTimes = 0;
    PanelStack::Of(*GetScene()).OpenChanged.AddListener(this, [this](bool open) { OnPanelsOpen(open); });
}

void QvCanvas::OnPanelsOpen(bool open)
{
    // While the scene quits, panel changes must not reopen or hide the mini video.
    if (GetScene()->IsQuitting()) return;
    if (open) {
        // Saved before HideMiniVideo clears the flag. This needs `open` to be true only for the
        // first panel: a second true would find the entry hidden and save false.
        _miniVideoUnderPanels = IsShowingMiniVideo;
        if (_miniVideoUnderPanels) HideMiniVideo();
    } else if (_miniVideoUnderPanels) {
        _miniVideoUnderPanels = false;
        ShowMiniVideo();
    }
}

void QvCanvas::OnBackKey()
{
    // On the phone the channel's screens have the key before the game does.
    if (SDKManager::TakeBackKey()) return;
    // An open popup stays: a second back opens nothing more, and closes nothing under it.
    if (PopupExitGame::IsActive) return;
    // CloseTop reports whether a panel took the key; only when none did does the exit popup open.
    if (PanelStack* panels = PanelStack::Find(*GetScene()); panels && panels->CloseTop()) return;
    if (PopupExitGame* popup = exitGame.Get()) popup->Show();
}

void QvCanvas::AwakeFeedbackButton()
{
    engine::Button* button = EnsureButton();
    btnFeedBack = button;
    button->onClick.AddListener(this, [this] { OpenFeedbackWindow(); });
    // Decided once, at Awake: a feedback text that arrives later does not bring the button back.
    GetGameObject()->SetActive(!FeedbackInfo().empty());
}

void QvCanvas::OpenFeedbackWindow()
{
    if (engine::GameObject* window = feedBackWin.Get())
        window->SetActive(true);
    else
        engine::log::Error("{}", FeedbackWindowMissing);
}

void QvCanvas::AwakeFeedbackWindow()
{
    // The window is this element's own object, so closing it deactivates the object that carries
    // this component.
    if (engine::Button* close = btnFeedBackClose.Get())
        close->onClick.AddListener(this, [this] { GetGameObject()->SetActive(false); });
    if (engine::Text* text = txtFeedBackInfo.Get()) text->SetText(FeedbackInfo());
}

void QvCanvas::AwakeOppoCenter()
{
    engine::Button* button = EnsureButton();
    btnOppoCenter = button;
    button->onClick.AddListener(this, [] { SDKManager::ShowOppoCenter(); });
    // Asked once, at Awake, like the feedback button's text.
    GetGameObject()->SetActive(SDKManager::IsShowOppoCenter());
}

void QvCanvas::AwakeTips()
{
    objTips = GetGameObject();
    txtTips = GetGameObject()->GetComponentInChildren<engine::Text>(true);
    // ShowTips reads the toast from Instance, not from this element, so the references are copied
    // there. If this element wakes before Instance is set nothing is copied, and the `other`
    // element then needs them from its scene data.
    if (QvCanvas* canvas = Instance.Get(); canvas && canvas != this) {
        canvas->objTips = objTips;
        canvas->txtTips = txtTips;
    }
}

engine::Button* QvCanvas::EnsureButton()
{
    if (auto* button = GetComponent<engine::Button>()) return button;
    return GetGameObject()->AddComponent<engine::Button>();
}

engine::RoutineScheduler* QvCanvas::GetRoutines() const
{
    return GetScene()->GetContext().Get<engine::RoutineScheduler>();
}

void QvCanvas::OnEnable()
{
    // Offers its own rectangle as the target, which counts only if none has been recorded yet.
    if (CanvasType == QvCanvasType::miniVideo) ShowMiniVideo(engine::RectTransform::Of(*GetGameObject()));
}

void QvCanvas::OnDisable()
{
    if (CanvasType == QvCanvasType::miniVideo) HideMiniVideo();
}

void QvCanvas::Update()
{
    switch (CanvasType) {
    case QvCanvasType::exit:
        if (const auto* input = GetScene()->GetContext().Get<engine::Input>(); input && input->GetKeyDown(engine::Key::Back))
            OnBackKey();
        break;
    // This element advances the counter, while the routine that waits on it belongs to Instance.
    // The two meet only in the static curTipsShowTimes.
    case QvCanvasType::tips: curTipsShowTimes += GetTime().GetDeltaTime(); break;
    case QvCanvasType::loading: UpdateLoading(); break;
    default: break;
    }
}

// --- toast ---

void QvCanvas::StartTips(std::string_view tip)
{
    engine::GameObject* toast = objTips.Get();
    engine::Text* text = txtTips.Get();
    if (!toast || !text) {
        engine::log::Warn("QvCanvas.ShowTips({}): the canvas has no toast", tip);
        return;
    }
    text->SetText(tip);
    // Restarts the count for the new text: a toast replaced after 1.5 seconds still gives the next
    // one its full 2 seconds.
    curTipsShowTimes = 0;
    engine::RoutineScheduler* routines = GetRoutines();
    // One toast routine at a time: a new toast restarts the countdown instead of adding a second one.
    if (routines) routines->Stop(_tipsRoutine);
    toast->SetActive(true);
    if (routines)
        _tipsRoutine = routines->Start(*this, TipsRoutine());
    else
        engine::log::Error("QvCanvas.ShowTips: no routine scheduler; the toast stays up");
}

engine::Routine QvCanvas::TipsRoutine()
{
    // Waits on the counter rather than on a fixed delay, so the toast's time advances only when
    // the tips element updates.
    co_await engine::WaitUntil([] { return curTipsShowTimes >= TipsShowSeconds; });
    curTipsShowTimes = 0;
    if (engine::GameObject* toast = objTips.Get()) toast->SetActive(false);
}

// --- launch splash ---

void QvCanvas::AwakeLoading()
{
    targetProgress = 0;
    if (engine::Image* fill = imgLoading.Get()) fill->fillAmount = 0;
    auto* resources = GetScene()->GetContext().Get<engine::Resources>();
    if (splashConfigFile.empty()) {
        engine::log::Info("splash: no splash configuration; the default splash is shown");
    } else if (!resources) {
        engine::log::Warn("splash: no resources to load the picture of {} from; the default splash is shown",
                          splashConfigFile.string());
    } else if (const std::optional<std::string> path = SplashConfig::ReadPicturePath(splashConfigFile, resources->GetRoot())) {
        // The background is touched only when a picture path was read, so the other branches leave
        // the default look as it is.
        if (engine::Image* background = imgLoadingBg.Get()) {
            background->sprite = resources->LoadSprite(*path);
            // White leaves the picture untinted in place of the default flat colour.
            background->color = engine::Color::White();
        }
    }
    if (engine::RoutineScheduler* routines = GetRoutines()) {
        // The callback only sets a flag; the progress itself is advanced by UpdateLoading in later
        // frames.
        routines->Invoke(*this, SplashDelaySeconds, [this] {
            engine::log::Info("splash: loading {}", loadingSceneName);
            _loadingStarted = true;
        });
    } else {
        engine::log::Error("splash: no routine scheduler; loading at once");
        _loadingStarted = true;
    }
}

// At ProgressSpeed 0.5 a frame of 0.1 seconds adds 0.05, so the bar fills in 2 seconds of game
// time, about 4 with the delay before it. The cap at 1 keeps a long frame from overshooting the
// fill amount.
void QvCanvas::UpdateLoading()
{
    if (!_loadingStarted) return;
    // The main scene is built before the splash, so its load is complete as soon as it starts.
    targetProgress = std::min(1.0f, targetProgress + GetTime().GetDeltaTime() * ProgressSpeed);
    if (engine::Image* fill = imgLoading.Get()) fill->fillAmount = targetProgress;
    if (targetProgress >= 1.0f) FinishLoading();
}

void QvCanvas::FinishLoading()
{
    // The splash goes first, so the banner and the mini video appear over the game and not over
    // the splash. ShowMiniVideo gets no argument and so uses the target already recorded.
    GetGameObject()->SetActive(false);
    ShowBanner();
    ShowMiniVideo();
    SDKManager::HomeEvents();
    // Set last, so code that sees it true can rely on the calls above having been made.
    IsLoadingSceneFinish = true;
}
