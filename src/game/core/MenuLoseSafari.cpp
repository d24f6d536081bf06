/*
 * Ends a safari run by going Home, either plainly or with the same safari put back as the current
 * map. The second way runs KeepSafari as the success callback of a video, so a press alone changes
 * no state. Both buttons share one gate, so they cannot both act in the same frame.
 */
#include "game/core/MenuLoseSafari.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/channel/SDKManager.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/core/Map.h"
#include "game/core/MenuHome.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Safari.h"

void MenuLoseSafari::Awake()
{
    AMenu::Awake();
    if (bAgain)
        bAgain->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) _gate.ShowVideo(SDKManager::Vi_KeepSafari, [this] { KeepSafari(); });
        });
    if (bNext)
        bNext->onClick.AddListener(this, [this] {
            if (!_gate.TryBegin(*this)) return;
            if (Game* g = game()) g->SetState(GameStates::Home);
        });
}

void MenuLoseSafari::OnEnable()
{
    AMenu::OnEnable();
    if (bAgain) bAgain->GetGameObject()->SetActive(SDKManager::IsAdReady(SDKManager::Vi_KeepSafari, true));
}

void MenuLoseSafari::KeepSafari()
{
    Game* g = game();
    if (!g) return;
    // Home has to come first: entering it builds a map, and the swap below replaces that one. A
    // safari installed earlier would not be the last map set.
    g->SetState(GameStates::Home);
    const ResourcesManager* resources = resourcesManager();
    const Safari* safari = resources ? resources->curSafari() : nullptr;
    if (LevelNumController* label = LevelNumController::Instance(); label && safari) label->Show(safari->mapName);
    if (!safari) {
        engine::log::Error("MenuLoseSafari: no safari chosen; the level's map stays");
        return;
    }
    engine::Scene* scene = GetScene();
    if (g->map) scene->Destroy(g->map->GetGameObject());
    // The copy is parented to the Game object, and g->map must then point at it, since the
    // previous map was just handed to Destroy.
    engine::GameObject* instance = scene->Instantiate(*safari->GetGameObject(), g->GetGameObject());
    g->map = instance->GetComponent<Map>();
    if (g->menuHome && g->menuHome->tSafaris) g->menuHome->tSafaris->SetActive(false);
}

void MenuLoseSafari::RemapRefs(const engine::RefRemap& remap)
{
    remap(bAgain);
    remap(bNext);
}
