/*
 * Stages the trader's visit: Open clears the interface and spawns the trader, TakeCube puts a cube
 * in the player's hand, and the visit ends either with SendAway and Close or with Skip. No state
 * is kept between calls; objects are reached through the map, and the caller keeps the pointer
 * that Open returns to pass it back later.
 */
#include "game/monsters/TradeMapSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/MenuGame.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/MenuExchange.h"
#include "game/monsters/Trader.h"

namespace {
void ShowBackButton(const Map& map, bool shown)
{
    const Game* g = map.game();
    if (const MenuGame* menu = g ? g->menuGame.Get() : nullptr; menu && menu->bBack)
        menu->bBack->GetGameObject()->SetActive(shown);
}
}  // namespace

Trader* TradeMapSetup::Open(Map& map, const engine::GameObject* anchor)
{
    // Hidden before the template and step are checked, so a null return leaves the slot bar and
    // back button hidden; Skip, which accepts a null trader, brings both back.
    if (const Player* p = map.player(); p && p->monsterInventory) p->monsterInventory->Hide();
    ShowBackButton(map, false);
    const ResourcesManager* resources = map.resourcesManager();
    const Trader* traderTemplate = resources ? resources->GetTrader() : nullptr;
    Step* step = map.steps ? map.steps->step() : nullptr;
    if (!traderTemplate || !step) {
        engine::log::Error("{}: no trader or no step; nothing to trade", map.GetGameObject()->GetName());
        return nullptr;
    }
    const engine::Transform& at = anchor ? anchor->GetTransform() : map.GetTransform();
    engine::GameObject* instance = map.GetScene()->Instantiate(*traderTemplate->GetGameObject(), at.GetPosition(),
                                                               at.GetRotation(), step->GetGameObject());
    return instance->GetComponent<Trader>();
}

bool TradeMapSetup::TakeCube(const Map& map, bool super, int captureId, Character::ItemSpawned inHand)
{
    const Player* p = map.player();
    Character* character = p ? p->character.Get() : nullptr;
    const engine::GameObject* cube =
        character ? (super ? character->pfSuperCaptureCube : character->pfCaptureCube).Get() : nullptr;
    // Tested before inHand is moved: on false the callback is dropped without being called.
    if (!cube) return false;
    character->ChangeItem(*cube, captureId, std::move(inHand));
    return true;
}

void TradeMapSetup::SendAway(Map& map, Trader& trader)
{
    trader.Bye();
    map.GetScene()->Destroy(trader.GetGameObject(), LeaveDelay);
}

void TradeMapSetup::Close(const Map& map)
{
    ShowBackButton(map, true);
}

void TradeMapSetup::Skip(Map& map, Trader* trader)
{
    // Immediate, unlike SendAway's delayed removal, so the step no longer holds the trader when
    // NextLevel runs below.
    if (trader) map.GetScene()->DestroyImmediate(trader->GetGameObject());
    if (const Player* p = map.player(); p && p->monsterInventory) p->monsterInventory->Display();
    ShowBackButton(map, true);
    const Game* g = map.game();
    // Last, because it replaces the map that the lines above still use.
    if (MenuExchange* menu = g ? g->menuExchange.Get() : nullptr) menu->NextLevel();
}
