#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/BonusData.h"
#include "game/core/GameStates.h"
#include "game/core/NVBehaviour.h"
#include "game/evolution/MonsterShowValue.h"

class AMenu;
class EvolutionManager;
class EggManager;
class Map;
class MenuAllCaptures;
class MenuConfirmBack;
class MenuDrawing;
class MenuExchange;
class MenuFailCapture;
class MenuGame;
class MenuHome;
class MenuHomeLand;
class MenuLose;
class MenuMonster;
class MenuMonsterFavor;
class MenuShop;
class MenuWin;

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

// The one game object: its state decides which top-level menu is on screen and which map is
// loaded. It holds the menus, the current level map and the "Trash" container under which
// level-time objects are parented so that they vanish together.
//
// Lifecycle: Awake (after the registry step) activates the collection menu so that it initialises
// although hidden; the first frame (Start) enters Home, which builds the first map, and builds the
// codex (MenuDrawing.Init: its saved flags, written with every species on a fresh install, and its
// pages), once the capture slots and the collection panel exist. The map lives from one entry into Home to the next, or to the entry into HomeLand.
class Game : public NVBehaviour {
    ENGINE_COMPONENT(Game)
public:
    using States = GameStates;

    // Feature switches fixed for this build.
    static constexpr bool AbTrader() { return true; }
    static constexpr bool AbHps() { return true; }
    static constexpr bool AbNoBoost() { return false; }
    static constexpr bool AbUnboost() { return false; }
    static constexpr bool AbEgg() { return false; }

    States state() const { return _state; }
    // Runs the entry actions of the new state, then raises onStateChange. Setting the current state
    // again does nothing, and raises nothing.
    void SetState(States value);

    bool isFirstShowMiniVideo = false;  // false until the first entry into Home has passed
    // Carries the new state. Listeners owned by a destroyed component are skipped.
    engine::Event<States> onStateChange;

    engine::Ref<MenuHome> menuHome;
    engine::Ref<MenuShop> menuShop;
    engine::Ref<MenuGame> menuGame;
    engine::Ref<MenuLose> menuLose;
    engine::Ref<MenuWin> menuWin;
    engine::Ref<MenuExchange> menuExchange;
    engine::Ref<MenuMonster> menuMonster;
    engine::Ref<MenuMonsterFavor> menuMonsterFavor;
    engine::Ref<EvolutionManager> evolutionManager;  // the growth stage (a root of its own)
    engine::Ref<MenuDrawing> menuDrawing;
    engine::Ref<MenuAllCaptures> menuAllCaptures;
    engine::Ref<MenuFailCapture> menuFailCapture;
    engine::Ref<MenuConfirmBack> menuConfirmBack;
    engine::Ref<MenuHomeLand> menuHomeLand;
    engine::Ref<AMenu> gashapon;
    engine::Ref<EggManager> eggManager;
    engine::Ref<engine::GameObject> showModelPoint;  // exhibition models are placed under it
    MonsterShowValue monsterShowValue;               // the shared stat calculator of the menus
    std::vector<std::shared_ptr<engine::Sprite>> bonusSprite;

    engine::Ref<Map> map;                   // the current level's map
    engine::Ref<engine::GameObject> trash;  // the child "Trash": level-time objects
    std::vector<BonusData> bonusData;

    // The first configured row of the type, or a row of zero values.
    const BonusData& GetBonusData(BonusType type) const;
    // The saved count of a consumable; other types log "未接入" and count 0.
    int GetBonusOwnCount(BonusType type) const;
    void RewardBonus() {}

    // A copy of the display model "ExhibitionMonsters/Monster<monsterId>" under showModelPoint, at
    // its place and unturned, scaled by its scaleRatio, crying (tear and bandage) when isCry. The
    // caller owns it and destroys it when its panel closes. Null, logged, without the template or
    // showModelPoint.
    engine::GameObject* ShowExhibitionMonster(int monsterId, bool isCry);

    // Destroys the trash and the old map, then builds the map chosen for the level as a child.
    void Reset();
    // The trash at once, the map at the end of the frame; then a fresh "Trash".
    void ResetTrash();
    // Hides the top-level menus, the level label, the native ad and the mini-video entry.
    void HideAllMenus();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;

private:
    States _state = States::None;
};
