#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/AMenu.h"

class BtCaptureCube;
class Capture;
class FreeCaptiveTips;
class Monster;

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// The collection panel: one slot button per capture slot, in the panel's order (tButtons' child
// order), opened from the slot bar and closed with btnShrink. It also keeps the per-level state
// of each slot button: knock-outs (which cost favor), the hit points a released monster keeps
// between releases within one level, and their reset when the level's map goes. And it answers the
// collection queries of other features (first slots for the bar, a random monster for a trade,
// monsters without favor, whether a species is owned).
//
// The player reorders the buttons with a long-press drag (ScrollDragItem on each button); the new
// order becomes the slots' when the panel closes (the slot bar's CheckHeadCaptures runs Sort).
//
// Lifecycle: Awake wires btnShrink, builds a button per saved slot (InitPanel), listens for new
// empty slots (BtUnlockSlot::AddEmptyCaptureHandler) and hides the panel. Game activates the
// panel's object at start-up so that this runs although the panel is not shown.
class MenuAllCaptures : public AMenu {
    ENGINE_COMPONENT(MenuAllCaptures)
public:
    static constexpr int NB_MAX_MONSTERS = 5;
    static constexpr int ID_NONE = -1;
    static constexpr float OpenDuration = 0.3f;  // seconds of the opening animation

    // Raised by no rule; kept for the features that listen to it.
    static engine::Event<const std::shared_ptr<Capture>&, int> GetMonserHandler;

    engine::Ref<engine::Image> imgMenu;  // backdrop; blocks touches once the opening has ended
    engine::Ref<engine::RectTransform> winRect;
    engine::Ref<engine::RectTransform> dynamicRect;
    engine::Ref<engine::Button> btnShrink;
    engine::Ref<engine::GameObject> tButtons;            // parent of the slot buttons
    engine::Ref<const engine::GameObject> pfBtCapture;   // slot button template
    engine::Ref<FreeCaptiveTips> freeCaptiveTips;
    engine::Ref<BtCaptureCube> selectCaptureCube;

    std::vector<std::shared_ptr<Capture>> captureTeam;  // the panel's order
    struct CaptureButton {
        std::shared_ptr<Capture> capture;
        engine::Ref<BtCaptureCube> button;
    };
    std::vector<CaptureButton> captureCubes;  // one panel button per slot

    // Rebuilds the buttons from CaptureManager's slots.
    void InitPanel();
    // A new button (named "BtCaptureCube" + slot id) at the end of tButtons for the slot; the slot
    // bar and the home land's work cards follow.
    void AddCaptureButton(const std::shared_ptr<Capture>& capture);
    void Display() override;
    void Hide() override;
    // btnShrink: applies a reorder, refreshes the bar, hides; shows the mini-video entry at home.
    void Shrink();
    // Resets the slot's panel button after its monster was let go.
    void DelMonster(const std::shared_ptr<Capture>& capture);
    // Outlines the slot's panel button (and no other); with `excute`, picks the slot.
    void MonsterAction(const std::shared_ptr<Capture>& capture, bool excute);
    void ClearAction();
    BtCaptureCube* GetBtCaptureCube(int id) const;
    BtCaptureCube* GetBtCaptureCube(const std::shared_ptr<Capture>& capture) const;
    std::vector<std::shared_ptr<Capture>> GetHeadCaptures(int count) const;
    // Renumbers Sort 1..N in tButtons' child order, re-sorts the slots and saves.
    void Sort();
    // The model evolved: the slot takes the new species (level 1), its work and name stay.
    void ChangeMonster(int id, Monster* monster);

    // --- per-level bookkeeping of the slot buttons ---
    // A released monster died: one favor less, its buttons knocked out.
    void KoMonster(const std::shared_ptr<Capture>& capture);
    // The first release of the level sets the hit points the slot's monster keeps.
    void InitHp(const std::shared_ptr<Capture>& capture, float hp);
    void TakeDamage(const std::shared_ptr<Capture>& capture, float damage);
    // The level's map went: the slot's panel button and every bar button forget the level.
    void ResetCube(const std::shared_ptr<Capture>& capture);
    // A failed capture cost a capture life: the repair buttons, then the first usable bar slot.
    void CheckRepair(const std::shared_ptr<Capture>& capture);

    // --- collection queries ---
    bool HasMonster(const std::string& name) const;
    std::vector<std::shared_ptr<Capture>> GetFavorZeroCaptures() const;
    // A slot holding a monster, drawn from all but the last one in slot order (the only one when
    // there is just one); none without monsters.
    std::shared_ptr<Capture> SelectRandomMonsterInInventory() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    engine::Tween _opening;
};
