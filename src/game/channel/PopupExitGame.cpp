/*
 * Runs the exit confirmation and keeps the ads and the game's time scale in step with it. Show and
 * Hide are a pair guarded by IsActive: what Show saves and pauses, Hide restores. Hooks and the
 * SDK's own dialog are tried before the popup, and in those cases IsActive stays as it was.
 */
#include "game/channel/PopupExitGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"  // Button.h needs it complete
#include "engine/ui/CanvasGroup.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/infra/TimerManager.h"

void PopupExitGame::RemapRefs(const engine::RefRemap& remap)
{
    remap(btnSure);
    remap(btnCancel);
    remap(btnClose);
    remap(canvasGroup);
    remap(window);
}

void PopupExitGame::Awake()
{
    // IsActive is static and outlives any one popup, so a new popup has to clear it.
    IsActive = false;
    if (engine::Button* sure = btnSure.Get()) sure->onClick.AddListener(this, [this] { QuitGame(); });
    if (engine::Button* cancel = btnCancel.Get()) cancel->onClick.AddListener(this, [this] { Hide(); });
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener(this, [this] { Hide(); });
    // Hide would not do here: it returns early while IsActive is false, leaving the window as the
    // scene set it.
    SetShown(false);
}

void PopupExitGame::SetShown(bool shown)
{
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
    if (engine::GameObject* content = window.Get()) content->SetActive(shown);
}

void PopupExitGame::Show()
{
    if (OnSpecialShowEvent) {
        OnSpecialShowEvent();
        return;
    }
    if (SDKManager::IsSuppportExit()) {
        SDKManager::OpenExit();
        return;
    }
    // A second pass would find the mini video already hidden and overwrite showMiniVideo with
    // false.
    if (IsActive) return;
    // Has to be read before HideMiniVideo below, which clears the flag.
    showMiniVideo = QvCanvas::IsShowingMiniVideo;
    IsActive = true;
    SetShown(true);
    QvCanvas::ShowNative();
    QvCanvas::HideMiniVideo();
    if (TimerManager* timers = TimerManager::Instance())
        timers->ChangeTimeScale(0);
    else
        engine::log::Error("PopupExitGame: no TimerManager; the game is not paused");
    SDKManager::ShowInterstitial(SDKManager::ExitGamePlacement, false);
}

void PopupExitGame::Hide()
{
    // Keeps a stray call from restoring a time scale that this popup did not change.
    if (!IsActive) return;
    IsActive = false;
    SetShown(false);
    if (TimerManager* timers = TimerManager::Instance()) timers->RecoveryTimeScale();
    if (OnSpecialHideEvent) OnSpecialHideEvent();
    QvCanvas::HideNative();
    if (showMiniVideo) QvCanvas::ShowMiniVideo();
}

void PopupExitGame::QuitGame()
{
    if (OnSpecialExitEvent) {
        OnSpecialExitEvent();
        Hide();
        return;
    }
    engine::log::Info("PopupExitGame: exit confirmed, quitting");
    if (quitApplication)
        quitApplication();
    else
        engine::log::Error("PopupExitGame: nothing to quit through");
}
