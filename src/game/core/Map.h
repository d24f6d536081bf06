#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

class Capture;
class Monster;
class Steps;

namespace engine {
class GameObject;
}

// A level map: its first child is the Steps object, whose children are the steps in play order.
// Map keeps the allies released on it (the player's captures whose monster is out) and answers the
// targeting queries of the monster behaviours. The special maps (safari, trade, stadium, home
// land) derive from it.
//
// Lifecycle (Game.Reset instantiates it while the state is Home):
// - Awake: the registry step, an empty ally team, `steps` from the first child, the player reset
//   (shown, a new character, the slot bar displayed) and put back at the origin, its running jump
//   stopped and the character's rotation cleared.
// - Start: the ally team emptied again.
// - OnDestroy: OnDestroyNotQuitting unless quitting, then ResetAllSpawnCube (also while quitting).
// Subclasses that override these hooks call the base first.
class Map : public NVBehaviour {
    ENGINE_COMPONENT(Map)
public:
    engine::Ref<Steps> steps;
    // The allies out on the map, in release order.
    std::vector<std::shared_ptr<Capture>> myCaptures;
    // Every capture released on this map; their cube buttons are reset when the map goes.
    std::vector<std::shared_ptr<Capture>> myTempCaptures;

    // Whether a monster of the current step can be captured now.
    bool IsAnyMonsterCapturable() const;
    // The slot's monster was released here: it joins both lists (once).
    void AddAllyMonsterAt(int captureId);
    // Allies whose monster instance exists and is active.
    int NbAlliesRemaining() const;
    bool IsMonsterOnMap(const std::shared_ptr<Capture>& capture) const;
    // The slot leaves the allies.
    void RetrieveMonster(int id);
    // Calls every living ally back into an empty cube in the character's hand and forgets the
    // knocked-out ones, then lets the slot bar pick the first usable slot. Nothing when no ally is
    // active.
    void RetrieveAllMonsters();
    // Every ally and every monster of the current step chooses its target again.
    void RefreshAggros();
    // The monster of the first ally that exists and is alive.
    Monster* GetFirstMonster() const;
    // The position holders below are the monsters' objects.
    // Null without an active ally; otherwise, starting from the first monster, the last ally in
    // release order that is nearer to `position` than that first monster, or the first monster.
    engine::GameObject* GetClosestAllyMonster(const engine::Vector3& position) const;
    // Null when the current step holds no monster; otherwise, starting from the step's first
    // monster (alive or not), the nearest living enemy nearer than the current choice, scanning in
    // child order.
    engine::GameObject* GetClosestEnemyMonster(const engine::Vector3& position) const;
    void ResetAllyTeam();
    // Resets the cube button of every capture released on this map.
    void ResetAllSpawnCube();

    // The monsters below the current step, in child order (the step's own enemies).
    std::vector<Monster*> GetStepMonsters() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
