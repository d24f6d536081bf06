/*
 * Runs a trade as a chain of delayed steps that share _capture, the player's slot chosen in Start.
 * Start prepares both sides of the offer and hands Exchange to the menu as its callback. Exchange
 * sends the old monster out and schedules TakeGivenMonster, which puts the new one into the same
 * slot. The callbacks hold a Ref to the map and check it before use, since the map can be gone by
 * the time they run.
 */
#include "game/monsters/MapTrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/channel/SDKManager.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/rewards/MenuDrawing.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/MenuExchange.h"
#include "game/monsters/Monster.h"
#include "game/monsters/TradeMapSetup.h"
#include "game/monsters/Trader.h"
#include "game/rewards/AchivementController.h"

void MapTrade::RemapRefs(const engine::RefRemap& remap)
{
    Map::RemapRefs(remap);
    remap(tTrader);
    remap(tMonster);
    remap(tGivenMonster);
}

void MapTrade::Start()
{
    Map::Start();
    if (NameColor == engine::Color::White()) NameColor = DefaultNameColor;
    Trader* trader = TradeMapSetup::Open(*this, tTrader.Get());
    _trader = trader;
    // Without a trader, a monster to offer or a place to show it, _givenMonster stays null and the
    // check below skips the level.
    if (trader && trader->givenMonster && tMonster) {
        const engine::Transform& at = tMonster->GetTransform();
        engine::GameObject* given = GetScene()->Instantiate(*trader->givenMonster->GetGameObject(), at.GetPosition(),
                                                            at.GetRotation(), tMonster.Get());
        if (Monster* monster = given->GetComponent<Monster>()) {
            monster->isEnemy = false;
            monster->SetIdleExceptName();
            monster->ShowName(NameColor);
            _givenMonster = monster;
        }
    }
    const Game* g = game();
    const MenuAllCaptures* collection = g ? g->menuAllCaptures.Get() : nullptr;
    _capture = collection ? collection->SelectRandomMonsterInInventory() : nullptr;
    const ResourcesManager* resources = resourcesManager();
    // The template stands in for the player's monster, supplying its picture and name for the
    // offer and later the creature that leaves the thrown cube.
    _wantedMonster = _capture && resources ? resources->GetMonster(_capture->MonsterId) : nullptr;
    MenuExchange* menu = g ? g->menuExchange.Get() : nullptr;
    if (!_capture || !_wantedMonster || !_givenMonster) {
        engine::log::Info("MapTrade: nothing to trade; the level is skipped");
        // The offered monster is already in the scene when the trade proves impossible, so it is
        // removed before skipping.
        if (Monster* given = _givenMonster.Get()) GetScene()->DestroyImmediate(given->GetGameObject());
        TradeMapSetup::Skip(*this, trader);
        return;
    }
    engine::Ref<MapTrade> self = this;  // the menu may outlive the map
    if (menu)
        menu->Display([self] { if (self) self->Exchange(); }, SDKManager::Vi_Exchance, SDKManager::Int_Exchance);
    ShowOffer();
}

// Called only after Start has found both monsters, so they are used here without a check; the
// trader's pictures and texts are each optional.
void MapTrade::ShowOffer()
{
    Trader* trader = _trader.Get();
    if (!trader) return;
    if (trader->iWanted) trader->iWanted->sprite = _wantedMonster->monsterCustomization.spriteMonster;
    if (trader->tWanted) trader->tWanted->SetText(_wantedMonster->monsterCustomization.name);
    if (trader->iGiven) trader->iGiven->sprite = _givenMonster->monsterCustomization.spriteMonster;
    if (trader->tGiven) trader->tGiven->SetText(_givenMonster->monsterCustomization.name);
}

void MapTrade::Exchange()
{
    if (Trader* trader = _trader.Get()) trader->Trade();
    if (!_capture) return;
    // The slot's id is copied into the callback, and the second cube uses the same one, so both
    // halves of the trade concern a single slot.
    const int id = _capture->Id;
    engine::Ref<MapTrade> self = this;
    TradeMapSetup::TakeCube(*this, false, id, [self, id](AThrowable* item) {
        MapTrade* map = self.Get();
        auto* cube = dynamic_cast<CaptureCube*>(item);
        const Player* owner = map ? map->player() : nullptr;
        if (!map || !cube || !owner || !owner->character) return;
        // The cube is loaded before the launch, so that it already carries the monster when it
        // leaves the hand.
        cube->SetMonsterToSpawn(map->_wantedMonster.Get(), id);
        if (map->tGivenMonster) owner->character->LaunchAt(map->tGivenMonster->GetTransform().GetPosition());
    });
    // The delay counts from this call, not from the moment the first cube is handed over or lands.
    InvokeCallback(SecondCubeDelay, [this] { TakeGivenMonster(); });
}

void MapTrade::TakeGivenMonster()
{
    if (!_capture) return;
    const int id = _capture->Id;
    engine::Ref<MapTrade> self = this;
    TradeMapSetup::TakeCube(*this, false, id, [self, id](AThrowable* item) {
        MapTrade* map = self.Get();
        auto* cube = dynamic_cast<CaptureCube*>(item);
        Monster* given = map ? map->_givenMonster.Get() : nullptr;
        CaptureManager* captures = map ? map->captureManager() : nullptr;
        if (!map || !cube || !given || !captures) return;
        // Both names are copied before the exchange, so the notices below do not depend on what
        // the exchange and the retrieval do to the monsters.
        const std::string givenName = given->monsterCustomization.name;
        const std::string wantedName = map->_wantedMonster ? map->_wantedMonster->monsterCustomization.name : "";
        // The slot is rewritten first; the achievements, the drawing menu and the home land are
        // told afterwards and so find the new content.
        captures->ExchangeMonster(id, given, true, true);
        if (AchivementController* achievements = AchivementController::Instance()) {
            achievements->FinishDifMonsters();
            achievements->FinishFirstMonster(givenName);
        }
        cube->RetrieveMonster(given, id);
        const Game* g = map->game();
        if (g && g->menuDrawing) {
            g->menuDrawing->ChangeDrawingItemInfo(givenName);
            // The name is empty if the wanted template is gone, and then only the received monster
            // is reported.
            if (!wantedName.empty()) g->menuDrawing->ChangeDrawingItemInfo(wantedName);
        }
        if (g && g->menuHomeLand) g->menuHomeLand->ChangeCaptureMonster(map->_capture, true);
        if (Trader* trader = map->_trader.Get()) TradeMapSetup::SendAway(*map, *trader);
    });
}

void MapTrade::OnDestroyNotQuitting()
{
    TradeMapSetup::Close(*this);
    Map::OnDestroyNotQuitting();
}
