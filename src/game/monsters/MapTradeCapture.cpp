/*
 * Upgrades one empty slot through two cubes taken one after the other. Start reserves the slot in
 * _capture and offers the trade; Exchange puts an ordinary cube in hand and starts a timer;
 * TakeSuperCube replaces that cube and performs the upgrade. _ordinaryCube links the two steps,
 * carrying the first cube to the code that removes it.
 */
#include "game/monsters/MapTradeCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/SDKManager.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/MenuExchange.h"
#include "game/monsters/TradeMapSetup.h"
#include "game/monsters/Trader.h"
#include "game/rewards/AchivementController.h"

void MapTradeCapture::RemapRefs(const engine::RefRemap& remap)
{
    Map::RemapRefs(remap);
    remap(tTrader);
    remap(_trader);
    remap(_ordinaryCube);
}

void MapTradeCapture::Start()
{
    Map::Start();
    _trader = TradeMapSetup::Open(*this, tTrader.Get());
    const CaptureManager* captures = captureManager();
    _capture = captures ? captures->GetEmptyCapture() : nullptr;
    const Game* g = game();
    MenuExchange* menu = g ? g->menuExchange.Get() : nullptr;
    // Past this check the trader is known to exist, which ShowOffer relies on when it uses the
    // pointer unchecked.
    if (!_capture || !_trader) {
        engine::log::Info("MapTradeCapture: no empty slot to upgrade; the level is skipped");
        TradeMapSetup::Skip(*this, _trader.Get());
        return;
    }
    engine::Ref<MapTradeCapture> self = this;  // the menu may outlive the map
    if (menu)
        menu->Display([self] { if (self) self->Exchange(); }, SDKManager::Vi_ExchanceCapture,
                      SDKManager::Int_IgnoreExchanceCapture);
    ShowOffer();
}

void MapTradeCapture::ShowOffer()
{
    Trader* trader = _trader.Get();
    if (trader->iWanted) trader->iWanted->sprite = spCapture;
    if (trader->iGiven) trader->iGiven->sprite = spSuperCapture;
    // The offer is about cubes and not monsters, so the two name labels are hidden and the tips
    // text is shown instead.
    for (engine::Text* name : {trader->tWanted.Get(), trader->tGiven.Get()})
        if (name) name->GetGameObject()->SetActive(false);
    if (trader->tTips) trader->tTips->GetGameObject()->SetActive(true);
}

void MapTradeCapture::Exchange()
{
    if (Trader* trader = _trader.Get()) trader->Trade();
    if (!_capture) return;
    engine::Ref<MapTradeCapture> self = this;
    TradeMapSetup::TakeCube(*this, false, _capture->Id, [self](AThrowable* cube) {
        // Remembered so that the second step can find and destroy this cube.
        if (MapTradeCapture* map = self.Get()) map->_ordinaryCube = cube;
    });
    InvokeCallback(SuperCubeDelay, [this] { TakeSuperCube(); });
}

void MapTradeCapture::TakeSuperCube()
{
    if (!_capture) return;
    // Copied by value, so the callback upgrades the same slot for which the ordinary cube was
    // taken.
    const int id = _capture->Id;
    engine::Ref<MapTradeCapture> self = this;
    TradeMapSetup::TakeCube(*this, true, id, [self, id](AThrowable*) {
        MapTradeCapture* map = self.Get();
        if (!map) return;
        // The ordinary cube is removed only once the super cube has been delivered. If it no
        // longer exists, the reference is null and the upgrade goes on.
        if (AThrowable* old = map->_ordinaryCube.Get()) map->GetScene()->DestroyImmediate(old->GetGameObject());
        if (CaptureManager* captures = map->captureManager()) captures->UpgradeCapture(id);
        if (AchivementController* achievements = AchivementController::Instance()) achievements->FinishAdvancedCapture();
        if (Trader* trader = map->_trader.Get()) TradeMapSetup::SendAway(*map, *trader);
        // Raised last, so listeners that refresh on it run after the slot has been changed.
        ExchanceInvoke.Invoke();
    });
}

void MapTradeCapture::OnDestroyNotQuitting()
{
    TradeMapSetup::Close(*this);
    Map::OnDestroyNotQuitting();
}
