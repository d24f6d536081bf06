/*
 * Decides whether a safari button is visible, usable and free, and swaps the current map for the
 * safari when it is pressed. CheckUnlock derives the whole look from the saved level, the unlocked
 * store items and the readiness of a video. OnClick asks HasUnlockedSafari again at the press,
 * then reaches GoToSafari directly or through the video callback.
 */
#include "game/monsters/BSafari.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/core/MenuHome.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Safari.h"

std::string BSafari::StoreKey(RewardType type)
{
    const bool safari = type == RewardType::UnlimitedSafari || type == RewardType::UnlimitedCityPark;
    return safari ? std::string(BtStoreRewards::Name(type)) : std::string();
}

void BSafari::Awake()
{
    NVBehaviour::Awake();
    CheckUnlock();
    if (bSafari)
        bSafari->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) OnClick();
        });
}

void BSafari::RemapRefs(const engine::RefRemap& remap)
{
    remap(bSafari);
    remap(bannerUnlock);
    remap(iReward);
    remap(tName);
}

bool BSafari::HasUnlockedSafari() const
{
    const std::string key = StoreKey(unlockedBy);
    DataManager* data = dataManager();
    // A type without a store key answers false here, before the premium item is looked at.
    if (key.empty() || !data) return false;
    return data->IsUnlockInApp(key) || data->IsUnlockInApp(std::string(BtStoreRewards::Name(RewardType::NoAdsPremium)));
}

void BSafari::CheckUnlock()
{
    const bool unlocked = HasUnlockedSafari();
    // This switches off the object that carries the component, so a hidden button needs an outside
    // call to CheckUnlock to appear again.
    GetGameObject()->SetActive(unlocked || SDKManager::IsAdReady(SDKManager::Vi_Safari, true));
    const DataManager* data = dataManager();
    // The limit itself counts as reached: with levelUnlock 5, level 4 is grey and level 5 works.
    const bool enabled = (data ? data->GetLevel() : DataManager::DEFAULT_LEVEL) >= levelUnlock;
    if (bSafari) {
        bSafari->interactable = enabled;
        if (engine::Graphic* face = Face()) face->color = enabled ? EnabledColor : DisabledColor;
    }
    if (bannerUnlock) bannerUnlock->SetActive(!enabled);
    if (iReward) iReward->SetActive(enabled && !unlocked && SDKManager::IsVLogoShow());
}

engine::Graphic* BSafari::Face() const
{
    if (!bSafari) return nullptr;
    if (engine::Graphic* target = bSafari->targetGraphic.Get()) return target;
    return bSafari->GetGameObject()->GetComponent<engine::Graphic>();
}

void BSafari::OnClick()
{
    if (HasUnlockedSafari()) {
        GoToSafari();
        return;
    }
    _gate.ShowVideo(SDKManager::Vi_Safari, [this] { GoToSafari(); });
}

void BSafari::GoToSafari()
{
    Game* g = game();
    const Safari* safari = safariMap.Get();
    // Checked before anything is destroyed, so that a failed call leaves the current map standing.
    if (!g || !safari) {
        engine::log::Error("BSafari: no safari map to open");
        return;
    }
    // Receives the template, not the instance created below.
    if (ResourcesManager* resources = resourcesManager()) resources->curSafari(safari);
    engine::Scene* scene = GetScene();
    if (g->map) scene->Destroy(g->map->GetGameObject());
    engine::GameObject* instance = scene->Instantiate(*safari->GetGameObject(), g->GetGameObject());
    g->map = instance->GetComponent<Map>();
    if (g->menuHome && g->menuHome->tSafaris) g->menuHome->tSafaris->SetActive(false);
    if (LevelNumController* label = LevelNumController::Instance(); label && tName) label->Show(tName->GetText());
}
