/*
 * Drives the home screen: which entries show at the saved level, what each button opens, and the
 * tutorials and sign-in panel that follow a return home. Awake wires the buttons through OnPress
 * and listens to the achievement and sign-in controllers; Display then works out the visible state
 * again from the saved level. FreeUnlockCapture stands apart from the display and grants the slot
 * that RefreshFreeCaptureHint announces.
 */
#include "game/core/MenuHome.h"

#include <optional>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/BtUnlockSlot.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/core/TutoManager.h"
#include "game/core/Player.h"
#include "game/core/StackedPanel.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/GiftBagButton.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/SignInController.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/BSafari.h"
#include "game/monsters/Safari.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {
void SetShown(const engine::Ref<engine::Button>& button, bool shown)
{
    if (button) button->GetGameObject()->SetActive(shown);
}
}  // namespace

void MenuHome::Awake()
{
    AMenu::Awake();
    OnPress(bPlay, [this] {
        if (Game* g = game()) g->SetState(GameStates::Playing);
    });
    OnPress(bSetting, [this] {
        platform::GameUtilityManager* utility = nvManager();
        if (!utility) return;
        utility->OpenSettings();
        // Built on its first show: from then on the back key closes it as its close button does.
        if (engine::GameObject* panel = utility->GetSettingsPanel())
            StackedPanel::Attach(*panel, [utility] { utility->CloseSettings(); });
    });
    OnPress(bShop, [this] {
        if (Game* g = game()) g->SetState(GameStates::Shop);
    });
    OnPress(bDraw, [this] {
        if (Game* g = game(); g && g->menuDrawing) g->menuDrawing->Display();
    });
    OnPress(bSignIn, [] {
        if (SignInController* signIn = SignInController::Instance()) signIn->Show();
    });
    OnPress(bAchivement, [] {
        if (AchivementController* achievements = AchivementController::Instance()) achievements->Show();
    });
    OnPress(bHomeLand, [this] { GoHomeLand(); });
    OnPress(bGashapon, [this] {
        if (Game* g = game(); g && g->gashapon) g->gashapon->Display();
    });

    AchivementController* achievements = AchivementController::Instance();
    if (achievements) achievements->ItemsStateChange.AddListener(this, [this](bool active) { SetAchivementState(active); });
    // The listener hears of later changes, so the current state is read once here; without a
    // controller the dot is off.
    SetAchivementState(achievements && achievements->GetItemStates());
    if (SignInController* signIn = SignInController::Instance()) signIn->ClickHandler.AddListener(this, [this] { OnSignIn(); });
}

void MenuHome::OnPress(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    if (!button) return;
    // The buttons wired here share one _gate, so an action runs only when TryBegin lets it.
    button->onClick.AddListener(this, [this, action = std::move(action)] {
        if (_gate.TryBegin(*this)) action();
    });
}

void MenuHome::Display()
{
    AMenu::Display();
    const DataManager* data = dataManager();
    const int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
    if (allSafari) allSafari->SetActive(level > 1);
    // The list goes when a safari is chosen; it is back on every return home.
    if (tSafaris) tSafaris->SetActive(true);

    // No selection survives the way home.
    if (const Game* g = game(); g && g->menuAllCaptures) g->menuAllCaptures->ClearAction();
    if (const Player* p = player(); p && p->monsterInventory) p->monsterInventory->ClearAction();
    BEmptyCaptureCube::SelectHandler.Invoke(false, std::nullopt);

    if (LevelNumController* label = LevelNumController::Instance()) label->Show();
    RefreshEntries(level);
    CheckShowGiftBagBtn();
    for (const engine::Ref<BSafari>& safari : bSafaris)
        if (safari) safari->CheckUnlock();
    RefreshFreeCaptureHint();
    Tuto();

    if (engine::RoutineScheduler* routines = GetRoutines()) {
        // A wait left from an earlier Display is stopped first, otherwise quick returns home would
        // leave several sign-in waits running side by side.
        routines->Stop(_signInRoutine);
        _signInRoutine = routines->Start(*this, DelayShowSignIn());
    }
    if (signInRedDot) signInRedDot->SetActive(!SignedInToday());
}

// Most entries open at level 2, the home land at level 5. At level 3, for example, bDraw,
// bAchivement and bGashapon show, bHomeLand stays hidden, bShop also needs a ready video and
// bSignIn an unfinished sign-in.
void MenuHome::RefreshEntries(int level)
{
    SetShown(bDraw, level > 1);
    // The readiness is asked (with its statistics event) whatever the level.
    const bool shopReady = SDKManager::IsAdReady(SDKManager::Vi_Shop, true);
    SetShown(bShop, shopReady && level > 1);
    SetShown(bAchivement, level > 1);
    SetShown(bHomeLand, level > 4);
    SetShown(bSignIn, level > 1 && !SignInFinished());
    SetShown(bGashapon, level > 1);
}

void MenuHome::RefreshFreeCaptureHint()
{
    const DataManager* data = dataManager();
    const int granted = data ? data->GetUnlockEmptyCaptureLevel() : 0;
    // granted is an index into UnlockCaptureLevel, not a level. With 0 the text names the first
    // entry; once granted equals the table's size nothing is pending and the hint is hidden, which
    // also keeps the index below in bounds.
    const bool pending = granted >= 0 && granted < static_cast<int>(UnlockCaptureLevel.size());
    if (objFreeCapture) objFreeCapture->SetActive(pending);
    if (pending && tFreeCaptureText)
        tFreeCaptureText->SetText(fmt::format("第{}关", UnlockCaptureLevel[static_cast<std::size_t>(granted)]));
}

void MenuHome::Tuto()
{
    const DataManager* data = dataManager();
    const CaptureManager* captures = captureManager();
    if (!data) return;
    if (!data->GetTuto("MonsterCapture") && captures && captures->MonsterCount() > 0)
        InvokeCallback(0, [this] {
            if (TutoManager* tutorial = TutoManager::Instance()) tutorial->MonsterCapture(tutoInvoke);
        });
    // The same bound as for bHomeLand in RefreshEntries, so the button is already shown when its
    // tutorial starts; change the two together.
    if (!data->GetTuto("HomeLand") && data->GetLevel() > 4)
        InvokeCallback(0, [this] {
            if (TutoManager* tutorial = TutoManager::Instance()) tutorial->TutoHomeLand(tutoHomeLandInvoke);
        });
}

engine::Routine MenuHome::DelayShowSignIn()
{
    co_await engine::WaitUntil([] { return QvCanvas::IsLoadingSceneFinish; });
    co_await engine::WaitForSeconds(SignInDelay);
    // The level, tutorial and sign-in state are read only after both waits, because they may have
    // changed meanwhile. hasShowSignIn limits this automatic panel to one showing for this menu; a
    // press on bSignIn neither checks nor sets it.
    const DataManager* data = dataManager();
    const int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
    if (level > 1 && !TutoManager::Running() && !hasShowSignIn && !SignedInToday()) {
        hasShowSignIn = true;
        if (SignInController* signIn = SignInController::Instance()) signIn->Show();
    }
}

void MenuHome::OnSignIn()
{
    if (signInRedDot) signInRedDot->SetActive(false);
    SetShown(bSignIn, !SignInFinished());
}

bool MenuHome::SignedInToday()
{
    const SignInController* signIn = SignInController::Instance();
    return signIn && signIn->HasSignIn();
}

// Without a controller the sign-in counts as finished, so bSignIn is hidden instead of opening
// nothing.
bool MenuHome::SignInFinished()
{
    const SignInController* signIn = SignInController::Instance();
    return !signIn || signIn->IsFinish();
}

void MenuHome::GoHomeLand()
{
    if (tutoHomeLandInvoke) {
        // Taken out and cleared before the call, so a later press cannot run the same tutorial
        // step again and a callback set during the call is kept.
        std::function<void()> invoke = std::move(tutoHomeLandInvoke);
        tutoHomeLandInvoke = nullptr;
        invoke();
    }
    if (Game* g = game()) g->SetState(GameStates::HomeLand);
}

void MenuHome::Hide()
{
    AMenu::Hide();
    if (giftBagButton) giftBagButton->Hide();
}

void MenuHome::ShowSafari()
{
    // Only the base Display runs here, so selections are not cleared, the tutorials are not
    // checked and the sign-in wait is not restarted. The label takes the safari's name only if the
    // current map is a Safari and one is chosen.
    AMenu::Display();
    const Game* g = game();
    const ResourcesManager* resources = resourcesManager();
    const Safari* chosen = resources ? resources->curSafari() : nullptr;
    if (g && dynamic_cast<const Safari*>(g->map.Get()) && chosen)
        if (LevelNumController* label = LevelNumController::Instance()) label->Show(chosen->mapName);
    SetShown(bShop, SDKManager::IsAdReady(SDKManager::Vi_Shop, true));
}

// Grants at most one slot per call. If the entry at granted were 5, a saved level of 4 would
// return and 5 would go on. The slot is added first, so the listeners receive one that the manager
// has already created.
void MenuHome::FreeUnlockCapture()
{
    DataManager* data = dataManager();
    CaptureManager* captures = captureManager();
    if (!data || !captures) return;
    const int granted = data->GetUnlockEmptyCaptureLevel();
    if (granted < 0 || granted >= static_cast<int>(UnlockCaptureLevel.size())) return;
    // The level just finished: the saved level has not grown yet.
    if (data->GetLevel() < UnlockCaptureLevel[static_cast<std::size_t>(granted)]) return;
    const std::shared_ptr<Capture> capture = captures->AddCapture();
    BtUnlockSlot::AddEmptyCaptureHandler.Invoke(capture);
    data->FreeUnlockEmptyCaptureLevel();
}

void MenuHome::SetAchivementState(bool active)
{
    if (achivementRedDot) achivementRedDot->SetActive(active);
}

// Only shows the button, from level 3 on and while IsInLimitDate holds; taking it away is left to
// Hide.
void MenuHome::CheckShowGiftBagBtn()
{
    const DataManager* data = dataManager();
    const int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
    if (level > 2 && giftBagButton && giftBagButton->IsInLimitDate()) giftBagButton->Display();
}

void MenuHome::RemapRefs(const engine::RefRemap& remap)
{
    // The list holds pointers because a list of Ref values would hold copies, and the members
    // themselves would not be remapped.
    for (engine::Ref<engine::Button>* button : {&bPlay, &bSetting, &bShop, &bSignIn, &bAchivement, &bDraw, &bHomeLand, &bGashapon})
        remap(*button);
    remap(tSafaris);
    remap(allSafari);
    remap(signInRedDot);
    remap(achivementRedDot);
    remap(giftBagButton);
    for (engine::Ref<BSafari>& safari : bSafaris) remap(safari);
    remap(objFreeCapture);
    remap(tFreeCaptureText);
}
