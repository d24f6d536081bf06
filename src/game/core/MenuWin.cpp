#include "game/core/MenuWin.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/core/Player.h"

void MenuWin::Awake()
{
    AMenu::Awake();
    if (bNext)
        bNext->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Next();
        });
}

void MenuWin::Display()
{
    AMenu::Display();
    const DataManager* data = dataManager();
    const int won = (data ? data->GetLevel() : DataManager::DEFAULT_LEVEL + 1) - 1;
    if (LevelNumController* label = LevelNumController::Instance()) label->Show(fmt::format("第{}关", won));
    QvCanvas::ShowNative(nativeRect.Get());
    if (SDKManager::IsLevelSwitchOn(SDKManager::Int_WinNext)) SDKManager::ShowInterstitial(SDKManager::Int_WinNext, true);
    if (const Player* p = player(); p && p->monsterInventory) p->monsterInventory->Hide();
}

void MenuWin::Hide()
{
    // "Again": only a menu that hid the bar brings it back. Every state change hides this menu, and
    // the egg and evolution displays hide all menus while they keep the bar hidden themselves: an
    // unconditional display would put the bar back over screens that hid it, depending only on the
    // order of their calls. After the win screen itself the bar returns as it should.
    const bool wasShown = IsDisplayed();
    AMenu::Hide();
    if (!wasShown) return;
    QvCanvas::HideNative();
    if (const Player* p = player(); p && p->monsterInventory) p->monsterInventory->Display();
}

void MenuWin::Next()
{
    if (SDKManager::IsLevelSwitchOn(SDKManager::Int_WinNext)) SDKManager::ShowInterstitial(SDKManager::Int_WinNext, false);
    if (Game* g = game()) g->SetState(GameStates::Home);
}

void MenuWin::RemapRefs(const engine::RefRemap& remap)
{
    remap(bNext);
    remap(nativeRect);
}
