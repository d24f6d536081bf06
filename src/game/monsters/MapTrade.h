#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Map.h"

namespace engine {
class GameObject;
}
class Capture;
class Monster;
class Trader;

// The monster trade of levels 7, 12, 17, ...: the level's trader offers its monster (givenMonster,
// shown as an ally at tMonster with its name in NameColor) for a monster of the player's collection
// drawn at random (MenuAllCaptures.SelectRandomMonsterInInventory). The exchange menu asks; with
// nothing to give (an empty collection, or a species without a template) the level is skipped.
//
// The exchange, after its video (Exchange): the trader trades; the player's monster is thrown in an
// ordinary cube to tGivenMonster and pops out there (it stays with the trader); 2 s later a new
// cube in hand takes the trader's monster into the same slot (CaptureManager.ExchangeMonster: a
// free slot record with a fresh talent at level 1), the achievements, the codex and the home land
// are told, and the trader says goodbye and leaves 3 s later, which wins the level.
//
// Lifecycle: Start (first frame) sets the offer up; OnDestroyNotQuitting gives the back button back.
class MapTrade : public Map {
    ENGINE_COMPONENT(MapTrade)
public:
    static constexpr float SecondCubeDelay = 2.0f;  // seconds from the trade to the second cube
    static constexpr engine::Color DefaultNameColor{1.0f, 154.0f / 255.0f, 0.0f, 1.0f};  // "#FF9A00"

    engine::Ref<engine::GameObject> tTrader;        // where the trader stands
    engine::Ref<engine::GameObject> tMonster;       // where the offered monster is shown
    engine::Ref<engine::GameObject> tGivenMonster;  // where the player's cube is thrown
    engine::Color NameColor = engine::Color::White();  // white at set-up means DefaultNameColor

    void Exchange();

    Trader* GetTrader() const { return _trader.Get(); }
    Monster* GetGivenMonster() const { return _givenMonster.Get(); }
    const Monster* GetWantedMonster() const { return _wantedMonster.Get(); }
    const std::shared_ptr<Capture>& GetCapture() const { return _capture; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    void ShowOffer();
    void TakeGivenMonster();

    engine::Ref<Trader> _trader;
    engine::Ref<Monster> _givenMonster;          // the offered monster's instance
    engine::Ref<const Monster> _wantedMonster;   // the template of the player's monster wanted
    std::shared_ptr<Capture> _capture;           // the player's slot concerned
};
