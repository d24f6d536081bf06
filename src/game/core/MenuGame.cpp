/*
 * Starts a level's overlay and decides how the back button leaves the level. Display resets the
 * capture count and may start the first tutorial; Back either sets Home itself or leaves that to
 * the confirmation dialog, and ShowFavorPanels follows only after one of the two.
 */
#include "game/core/MenuGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/core/MenuConfirmBack.h"
#include "game/core/Player.h"
#include "game/core/TimeBar.h"
#include "game/core/TutoManager.h"
#include "game/monsters/Safari.h"

void MenuGame::Awake()
{
    AMenu::Awake();
    if (bBack)
        bBack->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Back();
        });
}

void MenuGame::Display()
{
    AMenu::Display();
    if (Player* p = player()) p->CaptureNums = 0;
    if (LevelNumController* label = LevelNumController::Instance()) label->Show();
    const DataManager* data = dataManager();
    if (data && !data->GetTuto("FirstGame"))
        if (TutoManager* tutorial = TutoManager::Instance()) tutorial->FirstSelect(clickInvoke);
}

void MenuGame::ShowSafari(bool visible)
{
    if (trainerBanner) trainerBanner->SetActive(visible);
    if (gEmptyCapture) gEmptyCapture->SetActive(!visible);
    if (gAddCapture) gAddCapture->SetActive(!visible);
}

void MenuGame::Back()
{
    Game* g = game();
    if (!g) return;
    if (SDKManager::IsLevelSwitchOn(SDKManager::Int_BackToMain))
        SDKManager::ShowInterstitial(SDKManager::Int_BackToMain, false);
    const bool oppoKind = SDKManager::IsOppoChannel();
    if (!oppoKind) g->SetState(GameStates::Home);

    // A missing map casts to null and is treated like an ordinary level.
    if (dynamic_cast<const Safari*>(g->map.Get())) {
        if (SDKManager::EqualChannel({"oppo"})) ConfirmBack({});
        return;
    }
    if (oppoKind) {
        // The dialog keeps this callback until the player answers; the Ref lets it test whether
        // the menu still exists by then.
        engine::Ref<MenuGame> self = this;
        ConfirmBack([self] {
            if (self) self->ShowFavorPanels();
        });
        return;
    }
    ShowFavorPanels();
}

void MenuGame::ConfirmBack(std::function<void()> afterHome)
{
    Game* g = game();
    // Without the dialog nothing happens: the state stays as it is and afterHome is dropped.
    if (!g || !g->menuConfirmBack) return;
    engine::Ref<Game> owner = g;
    g->menuConfirmBack->Display([owner, afterHome = std::move(afterHome)] {
        if (owner) owner->SetState(GameStates::Home);
        // Home is set first, so the favor panels come after the level has been left. The safari
        // case passes an empty function, and calling that would throw.
        if (afterHome) afterHome();
    });
}

void MenuGame::ShowFavorPanels()
{
    Player* p = player();
    if (!p) return;
    p->ShowMonsterFavor();
    if (p->FavorZeroMonsterCount > 0) QvCanvas::HideMiniVideo();
}

void MenuGame::RemapRefs(const engine::RefRemap& remap)
{
    remap(bPotions);
    remap(bBack);
    remap(timeBanner);
    remap(trainerBanner);
    remap(gEmptyCapture);
    remap(gAddCapture);
}
