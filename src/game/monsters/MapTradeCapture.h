#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Map.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine
class AThrowable;
class Capture;
class Trader;

// The capture-slot trade, which the map rotation picks only while the player has an empty slot: the
// level's trader offers to turn one empty ordinary slot into a super slot. The exchange menu asks;
// without an empty slot the level is skipped.
//
// The exchange, after its video (Exchange): the trader trades; an ordinary cube is taken in hand
// for the slot; 1 s later a super cube replaces it, the slot becomes super
// (CaptureManager.UpgradeCapture), the achievement is told, the trader says goodbye (leaving 3 s
// later, which wins the level) and ExchanceInvoke is raised for the empty-cube button.
//
// Lifecycle: Start (first frame) sets the offer up; OnDestroyNotQuitting gives the back button back.
class MapTradeCapture : public Map {
    ENGINE_COMPONENT(MapTradeCapture)
public:
    static constexpr float SuperCubeDelay = 1.0f;  // seconds from the ordinary cube to the super one

    // Raised after the upgrade; the empty-cube buttons refresh on it.
    static inline engine::Event<> ExchanceInvoke;

    engine::Ref<engine::GameObject> tTrader;
    std::shared_ptr<engine::Sprite> spCapture;       // an ordinary cube's picture
    std::shared_ptr<engine::Sprite> spSuperCapture;  // a super cube's picture

    void Exchange();

    Trader* GetTrader() const { return _trader.Get(); }
    const std::shared_ptr<Capture>& GetCapture() const { return _capture; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    void ShowOffer();
    void TakeSuperCube();

    engine::Ref<Trader> _trader;
    std::shared_ptr<Capture> _capture;  // the empty slot that will be upgraded
    engine::Ref<AThrowable> _ordinaryCube;
};
