/*
 * Switches the screen of a lost level between its plain look and two variants. The variant methods
 * turn the retry button off and leave one inner panel up, while Display touches neither, so it
 * relies on Hide having restored both. A press on retry passes the gate and leads to the state
 * Home.
 */
#include "game/core/MenuLose.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/monsters/Stadium.h"
#include "game/core/MenuLoseSafari.h"
#include "game/core/MenuRevenge.h"
#include "game/core/Player.h"

void MenuLose::Awake()
{
    AMenu::Awake();
    if (bRetry)
        bRetry->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Retry();
        });
}

void MenuLose::Display()
{
    AMenu::Display();
    SetTitle(false);
    QvCanvas::ShowNative(nativeRect.Get());
    if (LevelNumController* label = LevelNumController::Instance()) label->Show();
    HideMonsterBar();
    const Game* g = game();
    // Without a game the test fails as well, so the interstitial is then requested too.
    if (!(g && dynamic_cast<const Stadium*>(g->map.Get()))) SDKManager::ShowInterstitial(SDKManager::Int_Retry, true);
}

void MenuLose::DisplayMenuRevenge()
{
    AMenu::Display();
    if (bRetry) bRetry->GetGameObject()->SetActive(false);
    // The other variant goes first, so that switching variants without a Hide in between cannot
    // leave both panels up.
    if (menuLoseSafari) menuLoseSafari->Hide();
    if (menuRevenge) menuRevenge->Display();
    SetTitle(false);
    HideMonsterBar();
    SDKManager::ShowInterstitial(SDKManager::Int_Revenge, true);
}

void MenuLose::DisplayMenuSafari()
{
    AMenu::Display();
    if (bRetry) bRetry->GetGameObject()->SetActive(false);
    if (menuRevenge) menuRevenge->Hide();
    if (menuLoseSafari) menuLoseSafari->Display();
    SetTitle(true);
    QvCanvas::ShowNative(nativeRect.Get());
    HideMonsterBar();
}

void MenuLose::Hide()
{
    // Read before the base call hides the menu, because the check further down needs the earlier
    // state.
    const bool wasShown = IsDisplayed();
    AMenu::Hide();
    if (menuRevenge) menuRevenge->Hide();
    if (menuLoseSafari) menuLoseSafari->Hide();
    // Undoes what either variant did to the button; it runs even for a menu that was not shown.
    if (bRetry) bRetry->GetGameObject()->SetActive(true);
    // Only a menu that hid the bar brings it back (see MenuWin::Hide): hiding an already hidden lose
    // menu, as every state change does, leaves the bar as the other screens set it.
    if (!wasShown) return;
    QvCanvas::HideNative();
    if (const Player* p = player(); p && p->monsterInventory) p->monsterInventory->Display();
}

void MenuLose::Retry()
{
    // The interstitial is requested before the state changes, the reverse of MenuRevenge::Revenge.
    if (SDKManager::IsLevelSwitchOn(SDKManager::Int_Retry)) SDKManager::ShowInterstitial(SDKManager::Int_Retry, false);
    if (Game* g = game()) g->SetState(GameStates::Home);
}

void MenuLose::SetTitle(bool safari)
{
    if (tNormal) tNormal->SetActive(!safari);
    if (tSafari) tSafari->SetActive(safari);
}

void MenuLose::HideMonsterBar()
{
    if (const Player* p = player(); p && p->monsterInventory) p->monsterInventory->Hide();
}

void MenuLose::RemapRefs(const engine::RefRemap& remap)
{
    remap(bRetry);
    remap(menuRevenge);
    remap(menuLoseSafari);
    remap(tNormal);
    remap(tSafari);
    remap(nativeRect);
}
