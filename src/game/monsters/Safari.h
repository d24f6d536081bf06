#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameStates.h"
#include "game/core/Map.h"

namespace engine {
class GameObject;
}
class Monster;

// A timed capture hunt, entered from the home screen's safari buttons (BSafari). Ten monsters drawn
// from monsterPool roam between the roam points for SAFARI_TIME seconds of game time; only empty
// cubes can be used (a full cube leaves the player with nothing to do: Player). When the time bar
// runs out the run is won if the player caught at least one monster in it (Player.CaptureNums),
// which also advances the saved level as every win does, and lost (SafariLose) otherwise. Catching
// all ten wins as an emptied step does.
//
// The map brings its own walkable surface (MapNavigation, baked when it is created).
//
// Lifecycle:
// - Start (the map's first frame): the ally team emptied; SpawnCount monsters, each of a species
//   drawn uniformly from the pool (repeats allowed) at a random roam point (several may share one),
//   named with their type; then every monster under the steps gets a RoamingBehaviour in place of
//   its own behaviour, is boosted as a safari monster and marked as an enemy (the steps' first frame
//   marks them again), and the map listens to Game.onStateChange.
// - Playing: the game menu's time bar counts SAFARI_TIME down and the level label shows mapName.
// - OnDestroyNotQuitting: the time bar forgets the run's end and hides; the listener goes.
class Safari : public Map {
    ENGINE_COMPONENT(Safari)
public:
    static constexpr float SAFARI_TIME = 20.0f;  // seconds of game time
    static constexpr int SpawnCount = 10;

    engine::Ref<engine::GameObject> roamPoints;  // its children are the points monsters walk between
    std::vector<engine::Ref<const Monster>> monsterPool;
    std::string mapName;  // shown by the level label during the run

    // A child of roamPoints chosen uniformly, or none without roam points.
    engine::GameObject* GetRoamPoint() const;
    void OnGameStateChange(GameStates state);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    void SpawnMonsters();
    void MakeRoam(Monster& monster);
    void OnTimeUp();

    engine::ListenerId _stateListener = 0;
};
