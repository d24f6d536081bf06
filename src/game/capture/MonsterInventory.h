#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

class BtCaptureCube;
class Capture;
class FreeCaptiveTips;
class MenuAllCaptures;

namespace engine {
class Button;
}

// The slot bar of a level: a fixed row of slot buttons (staticCaptureCubes) that show the first
// slots of the collection panel's order, with the empty-cube button and the extra-slot button
// beside them and the expand button that opens the panel. It forwards picks, knock-outs, lets-go
// and repairs to the bar buttons of the slot concerned. The player holds it (monsterInventory);
// each new map displays it.
//
// Lifecycle: Awake wires btnExpand and listens to CaptureCube::CaptureInvoke; Start brings the bar
// in step with the collection (InitPanel).
class MonsterInventory : public AMenu {
    ENGINE_COMPONENT(MonsterInventory)
public:
    static constexpr int NB_MAX_MONSTERS = 5;
    static constexpr int ID_NONE = -1;

    engine::Ref<FreeCaptiveTips> freeCaptiveTips;  // the let-go confirmation
    engine::Ref<engine::Button> btnExpand;         // opens the collection panel
    std::vector<engine::Ref<BtCaptureCube>> staticCaptureCubes;  // bar order
    engine::Ref<BtCaptureCube> selectCube;                      // the bar button last outlined

    void InitPanel();
    // Applies a pending reorder of the panel (its buttons dragged into a new order), then shows the
    // panel's first slots on the bar buttons (a button already showing its slot is left alone; the
    // rest are hidden).
    void CheckHeadCaptures();
    // Outlines the bar buttons of `capture`, then lets the panel outline its button and, when
    // `excute`, pick the slot.
    void MonsterAction(const std::shared_ptr<Capture>& capture, bool excute);
    void ClearAction();
    // Picks the first bar button that shows a slot, is not knocked out and shows no repair
    // button; with none, the item in the character's hand is destroyed.
    void SelectFirstButtonAvailable();
    void KoMonster(const std::shared_ptr<Capture>& capture);
    void DelMonster(const std::shared_ptr<Capture>& capture);
    void CheckRepair(const std::shared_ptr<Capture>& capture);
    void ResetAllBtnCube();
    // The let-go confirmation with the cube's damage going from damage/total to (damage+1)/total.
    void ShowFreeCaptiveTips(int damage, int total, std::function<void()> action);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;

private:
    MenuAllCaptures* Panel() const;
};
