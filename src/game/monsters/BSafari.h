#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/MenuActionGate.h"
#include "game/core/NVBehaviour.h"
#include "game/rewards/BtStoreRewards.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Text;
}  // namespace engine
class Safari;

// One button of the home screen's safari list: opens its safari map. It works from the saved level
// levelUnlock on (below it is grey with its lock banner); it is free once the store item unlockedBy
// (or the premium no-ads item) is unlocked, and otherwise costs a rewarded video ("home_rnpt"), in
// which case it shows only while such a video is ready and carries the video badge where the channel
// shows badges.
//
// Lifecycle: Awake checks the lock and wires the button; the home menu re-checks it on every
// display (CheckUnlock). Presses go through a gate: one action per frame, none during an overlay.
class BSafari : public NVBehaviour {
    ENGINE_COMPONENT(BSafari)
public:
    // The video-unlocked store items by which a safari opens for free.
    using RewardType = BtStoreRewards::RewardType;
    static constexpr engine::Color EnabledColor{1, 1, 1, 1};
    static constexpr engine::Color DisabledColor{0.55f, 0.55f, 0.55f, 1};

    engine::Ref<engine::Button> bSafari;
    engine::Ref<const Safari> safariMap;  // the map this button opens
    int levelUnlock = 1;                   // the saved level from which the button works
    engine::Ref<engine::GameObject> bannerUnlock;  // shown while locked by level
    engine::Ref<engine::GameObject> iReward;       // the video badge
    engine::Ref<engine::Text> tName;               // the map's display name
    RewardType unlockedBy = RewardType::UnlimitedSafari;

    // The store key of unlockedBy (the store item's own: "UnlimitedSafari", "UnlimitedCityPark"),
    // empty for the others.
    static std::string StoreKey(RewardType type);

    void CheckUnlock();
    // The store item (or the premium no-ads item) is unlocked.
    bool HasUnlockedSafari() const;
    // The safari replaces the level map behind the home menu: the player starts it with play.
    void GoToSafari();
    // The button's own image (its target graphic, or the graphic on its object).
    engine::Graphic* Face() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void OnClick();

    MenuActionGate _gate;
};
