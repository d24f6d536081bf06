/*
 * Offers two ways on from a stadium defeat, both ending in the state Home: fight again with the
 * saved level untouched, or advance it first, once a video has succeeded. OnEnable settles afresh
 * whether the second way is offered.
 */
#include "game/core/MenuRevenge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/data/ResourcesManager.h"

void MenuRevenge::Awake()
{
    AMenu::Awake();
    if (bRevenge)
        bRevenge->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Revenge();
        });
    if (bNext)
        bNext->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) _gate.ShowVideo(SDKManager::Vi_PassLevel, [this] { PassLevel(); });
        });
}

void MenuRevenge::OnEnable()
{
    AMenu::OnEnable();
    if (bNext) bNext->GetGameObject()->SetActive(SDKManager::IsAdReady(SDKManager::Vi_PassLevel, true));
}

void MenuRevenge::Revenge()
{
    if (Game* g = game()) g->SetState(GameStates::Home);
    if (SDKManager::IsLevelSwitchOn(SDKManager::Int_Revenge)) SDKManager::ShowInterstitial(SDKManager::Int_Revenge, false);
}

void MenuRevenge::PassLevel()
{
    Game* g = game();
    // Home builds the map, so the remembered choice and the level must both change before it is
    // set; in the other order the map would still be built for the lost level.
    if (ResourcesManager* resources = resourcesManager()) resources->mapLast(nullptr);
    if (DataManager* data = dataManager()) data->NextLevel();
    if (g) g->SetState(GameStates::Home);
}

void MenuRevenge::RemapRefs(const engine::RefRemap& remap)
{
    remap(bRevenge);
    remap(bNext);
}
