#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/MenuActionGate.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// Base of every item of the store's grid, each paid for with rewarded videos (Vi_Shop).
//
// A counted item (the permanent unlocks, the monster) needs videoTimes videos, counted across
// restarts under "ShopItem_" + SaveKey() (DataManager's shop video counter): while locked it shows
// "解锁{n}/{videoTimes}" and offers its video; the video that brings the count to videoTimes pays
// Reward(). An unlocked item shows objUnlock and "已解锁" and disables its button, so no video is
// offered. A
// failed or cancelled video changes nothing. The consumable packs count nothing: every video pays.
//
// A counter that is not a count (a damaged save: another type, or below 0) reads as 0, logged, and
// is stored as 0.
//
// Lifecycle: Awake (first display of the store) takes the item's button (_bPrepare: the button on
// the item's object when none is given) and wires it; Start runs the item's start hook.
class BtStore : public NVBehaviour {
    ENGINE_COMPONENT(BtStore)
public:
    int videoTimes = 1;                       // videos that unlock the item
    engine::Ref<engine::GameObject> objUnlock;  // shown once unlocked
    engine::Ref<engine::Text> tPrice;         // "解锁{0}/{1}"
    engine::Ref<engine::Button> _bPrepare;    // the item's own button

    // The item's key of its video counter.
    virtual std::string SaveKey() const { return _saveKey; }
    // Refreshes the item; true when it is unlocked.
    bool ShowVideoTimes();
    // What the item pays.
    virtual void Reward() {}
    // The videos counted for the item.
    int VideoCount();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    // Run when the item starts: a counted item shows its progress.
    virtual void OnItemStart() { ShowVideoTimes(); }
    // The button's press: the video, and on success what the item does with it.
    virtual void OnPurchase();
    void OnVideoWatched();

    std::string _saveKey;  // kept by the packs, which count nothing
    MenuActionGate _gate;
};
