#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/GameStates.h"
#include "game/core/NVBehaviour.h"

class Capture;
class Monster;
class MonsterInventory;
class MenuAllCaptures;
class EvolutionManager;
class ScrollDragItem;

namespace engine {
class Button;
class GameObject;
class Image;
class Outline;
class Text;
}  // namespace engine

// The button of one capture slot. The collection panel makes one per slot; the slot bar of a level
// holds a fixed row of them (isStatic) that mirror the panel's first slots and forward their picks
// to the panel's button of the same slot. It shows the cube (normal or super, golden for an evolved
// species) with the species' portrait on its lid, or the portrait alone while the monster is out
// on the map; in a level a pick takes the slot's cube in hand (release, recall or capture); at home
// it offers the monster menu, letting the monster go, a repair of a broken cube, and the upgrade,
// evolve and ultimate steps, each paid with a rewarded video.
//
// Per-level state: isMonsterKo and CurMonsterHp/HasInitHp are set during a level by the collection
// panel's bookkeeping and cleared by Reset() when the level's map goes.
//
// Lifecycle: Awake takes the background image, listens to Game.onStateChange and wires the buttons;
// Update refreshes the looks every frame while a slot is shown (a hidden button does not
// think). Ref fields point into the button's own tree and follow Instantiate.
class BtCaptureCube : public NVBehaviour {
    ENGINE_COMPONENT(BtCaptureCube)
public:
    static constexpr int UltimateRequiredTimes = 3;  // videos of the ultimate step

    std::shared_ptr<Capture> capture;  // the slot shown; none for an unused bar button

    engine::Ref<engine::Button> bAction;   // the main button (on the button's own object)
    engine::Ref<engine::Button> bDel;      // let the monster go (home only)
    engine::Ref<engine::Button> bEnvolve;  // inside bannerEvolve
    engine::Ref<engine::Button> bUpgrade;  // inside bannerUpgrade
    engine::Ref<engine::Button> bRepair;   // shown while the cube is broken

    engine::Ref<engine::GameObject> objNormalCapture;
    engine::Ref<engine::GameObject> objSuperCapture;
    engine::Ref<engine::Image> captureCubeImg;
    engine::Ref<engine::Image> captureCubeTop;
    engine::Ref<engine::Image> captureCubeTopMonster;
    engine::Ref<engine::Image> goldenCaptureCube;
    engine::Ref<engine::Image> superCaptureCubeImg;
    engine::Ref<engine::Image> superCaptureCubeTop;
    engine::Ref<engine::Image> superCaptureCubeTopMonster;
    engine::Ref<engine::Image> superGoldenCaptureCube;
    engine::Ref<engine::Image> iMonsterSprite;  // instead of the cube while the monster is out
    engine::Ref<engine::Image> koSprite;

    engine::Ref<engine::Text> tName;
    engine::Ref<engine::Text> tEvolve;
    engine::Ref<engine::GameObject> bannerUpgrade;
    engine::Ref<engine::GameObject> bannerEvolve;
    engine::Ref<engine::GameObject> repairBanner;  // the video mark on bRepair
    engine::Ref<engine::Outline> _outline;         // the selection highlight
    engine::Ref<ScrollDragItem> scrollDragItem;    // the drag handle of a panel button; none on the bar

    // The monster's hunger under the button, shown while the slot holds a monster: a row of
    // HungerPipCount dark pips (objHunger) over which hungerFill, a row of white pips filled from
    // the left, lights one pip a point of hunger (a full cube's hunger lights them all) in a colour
    // that warns as it runs low, so that the player sees a starving monster coming.
    static constexpr int HungerPipCount = 8;  // a fresh monster's hunger
    static constexpr engine::Color HungerPipFed{0.36f, 0.84f, 0.36f, 1};        // hunger 4 and more
    static constexpr engine::Color HungerPipLow{1.0f, 0.66f, 0.16f, 1};         // 2 and 3
    static constexpr engine::Color HungerPipStarving{0.95f, 0.27f, 0.22f, 1};   // the last point
    engine::Ref<engine::GameObject> objHunger;
    engine::Ref<engine::Image> hungerFill;

    float CurMonsterHp = 0;  // the monster's hit points left in this level
    bool isMonsterKo = false;
    bool HasInitHp = false;
    bool isUnlock = false;  // read by no rule
    bool isStatic = false;  // a slot-bar button

    // Raised when the number of usable empty cubes may have changed (a let-go, a repair, a broken
    // cube found).
    static engine::Event<> EmptyCaptureCubeInvoke;

    // Shows `capture` (a panel button also empties its name), then Reset().
    void Reset(std::shared_ptr<Capture> capture);
    // Re-enables the main button and shows the repair button for a broken cube (clickable, with its
    // video mark, only when a repair video is ready); forgets the knock-out and the hit points.
    void Reset();
    // Shows the repair button for a broken cube and raises EmptyCaptureCubeInvoke; never hides it.
    void CheckRepair();
    void IsBeKO() { isMonsterKo = true; }
    void SetOutline(bool enable);
    // Picks the slot in a level: a bar button forwards to the panel's button of the slot, which
    // makes it the current capture and puts its cube in the character's hand.
    void MonsterAction();

    // --- click handlers ---
    void Action();
    void Envolve();
    void Upgrade();
    void Repair();
    // The let-go button: asks the confirmation, and on yes costs one capture life and lets go.
    void ConfirmDelMonster();

    // Hides both offers, then shows the upgrade or the evolve/ultimate offer (home only, with a
    // monster, a Vi_Evolute video ready and no tutorial running).
    void CheckUpgradeOrEnvolve();
    void CheckIsSuper();
    void EnableBAction(bool enable);
    // Shows exactly one of captureCubeImg, goldenCaptureCube and iMonsterSprite (the super look
    // follows); the lids stay visible unless the portrait is shown.
    void DisplayIcon(engine::Image* img);
    // Lets the monster go from the slot (the capture life was already paid).
    void DelMonster();

    // The catalogue entry of the slot's species (ResourcesManager.GetMonster); none for an empty
    // slot or an unknown id. A negative id other than -1 is logged once and shown as an empty cube.
    const Monster* GetSpecies() const;
    bool IsRepairShown() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnStateChanged(GameStates state);
    void ShowRepair();
    void RefreshLooks();
    void ShowHunger();
    void SetLidsVisible(bool visible);
    MonsterInventory* Inventory() const;
    MenuAllCaptures* Panel() const;
    // The growth stage (Game.evolutionManager); none in a scene without one.
    EvolutionManager* Stage() const;

    engine::Ref<engine::Image> _iBackGround;
    mutable int _loggedBadId = -1;  // a negative species id other than -1 is logged once
    int _shownHunger = -1;          // what hungerFill shows; -1 before it shows anything
};
