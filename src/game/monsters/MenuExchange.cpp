#include "game/monsters/MenuExchange.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MenuHome.h"
#include "game/core/StackedPanel.h"
#include "game/data/ResourcesManager.h"

void MenuExchange::Awake()
{
    AMenu::Awake();
    if (bExchange)
        bExchange->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Accept();
        });
    if (bNo)
        bNo->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Decline();
        });
    engine::Ref<MenuExchange> self = this;
    StackedPanel::Attach(*GetGameObject(), [self] {
        if (self && self->_gate.TryBegin(*self)) self->Decline();
    });
}

void MenuExchange::RemapRefs(const engine::RefRemap& remap)
{
    remap(bExchange);
    remap(bNo);
}

void MenuExchange::Display(std::function<void()> onExchange, std::string_view adType, std::string_view intType)
{
    if (const Game* g = game(); g && g->menuHome) g->menuHome->Hide();
    AMenu::Display();
    if (bExchange) bExchange->GetGameObject()->SetActive(SDKManager::IsAdReady(adType, true));
    _onExchange = std::move(onExchange);
    _adType = adType;
    _intType = intType;
    SDKManager::ShowInterstitial(_intType, true, false);
    QvCanvas::HideMiniVideo();
}

void MenuExchange::Accept()
{
    engine::Ref<MenuExchange> self = this;
    _gate.ShowVideo(_adType, [self] {
        MenuExchange* menu = self.Get();
        if (!menu) return;
        // Taken first: the state change below hides this menu and a new offer could replace it.
        std::function<void()> exchange = std::move(menu->_onExchange);
        menu->_onExchange = nullptr;
        if (exchange) exchange();
        if (Game* g = menu->game()) g->SetState(GameStates::Playing);
        menu->Hide();
    });
}

void MenuExchange::Decline()
{
    SDKManager::ShowInterstitial(_intType, false, false);
    if (Game* g = game()) g->SetState(GameStates::Playing);
    NextLevel();
}

void MenuExchange::NextLevel()
{
    if (ResourcesManager* resources = resourcesManager()) resources->mapLast(nullptr);
    DataManager* data = dataManager();
    const int before = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
    if (data) data->NextLevel();
    Game* g = game();
    if (!g) return;
    if (g->state() != GameStates::Home) {
        g->SetState(GameStates::Home);
        return;
    }
    // Already at home: a trade map skipped on its first frame, behind the home menu. Setting Home
    // again would do nothing, so its entry is run again: the next level's map replaces this one.
    // The last level does not advance; its map then stays.
    if (!data || data->GetLevel() == before) return;
    g->HideAllMenus();
    if (g->menuHome) g->menuHome->Display();
    g->Reset();
}
