#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class Monster;

// The opponent of a stadium: stands in the stadium's single step and throws teams of monsters in
// rounds. A round is over when every monster it threw has gone from tMonstersTeam (dead monsters
// destroy themselves); after the last round the trainer gives up (Defeated), and 3 s later leaves
// the step for the map, which empties the step and wins the level.
//
// A round, from RoundTransition: the allies are called back, 0.5 s later NextRound (the defeat
// reaction from the second round on), THROW_DELAY later onNextRound and the throw: each monster's
// cube appears in the hand, flies 0.8 s later in a 0.8 s jump, and its monster is released where it
// lands, 10 units ahead of the trainer and 5 x (0, -1, 1, -2, 2, ...) units to its right. isActive
// becomes true with the first landing, and from then on an empty tMonstersTeam ends the round.
// A round whose monsters have no template throws nothing (logged) and ends at once: the number of
// rounds still decides when the trainer is defeated.
//
// Trainers' monsters are not boosted; they fight with their template's values and their
// aggressive behaviour, as enemies. One thrown while the game is not Playing lands inactive.
//
// Lifecycle: created inactive (isActive false, no round). Awake finds the animator among the
// children and hangs the entrance and throw sounds on its clips (AnimatorEventLoader). Active()
// starts the round loop; Update runs it. Delays are routines of this component.
class EnemyTrainer : public NVBehaviour {
    ENGINE_COMPONENT(EnemyTrainer)
public:
    static constexpr float THROW_DELAY = 2.5f;       // seconds from a round's start to its throw
    static constexpr float RetrieveDelay = 0.5f;     // seconds from a round's end to the next round
    static constexpr float CubeHoldTime = 0.8f;      // seconds a cube is held before it flies
    static constexpr float CubeFlightTime = 0.8f;    // seconds of its jump
    static constexpr float CubeJumpHeight = 3.0f;
    static constexpr float ThrowDistance = 10.0f;    // landing points ahead of the trainer
    static constexpr float ThrowSpacing = 5.0f;      // between neighbouring landing points
    static constexpr float LeaveDelay = 3.0f;        // seconds from the defeat to leaving the step
    static constexpr float SpawnFxLifetime = 3.0f;

    // The value passed to the animator's "StartRandom".
    enum class StartAnim { Cap = 0, Shy = 1, Laugh = 2, Cool = 3 };

    struct Round {
        std::vector<engine::Ref<const Monster>> monstersTeam;  // thrown together
    };

    std::string firstname;  // shown on the game menu's trainer banner
    StartAnim startAnimation = StartAnim::Cap;
    engine::Ref<engine::GameObject> tMonstersTeam;  // parent of the trainer's monsters on the field
    engine::Ref<engine::GameObject> tHand;          // where thrown cubes appear
    std::vector<Round> rounds;
    engine::Ref<const engine::GameObject> pfCube;   // the cube's look (a plain visual)
    engine::Ref<const engine::GameObject> fxSpawn;  // the release burst
    bool isMan = true;                              // the male or female voice set
    engine::Event<> onNextRound;                    // just before each round's throw
    engine::Event<> onDefeat;                       // when the last round is lost

    bool isActive() const { return _isActive; }
    void isActive(bool value) { _isActive = value; }
    int GetCurrentRound() const { return _currentRound; }

    // The right-hand offset of the i-th landing point of a round, in units of ThrowSpacing:
    // 0, -1, 1, -2, 2, -3, 3, ...
    static int LandingOffset(int index);

    void Active();
    void RoundTransition();
    void NextRound();
    void Reaction();
    void Throw(const std::vector<engine::Ref<const Monster>>& team);
    void SpawnMonster(const Monster& monsterTemplate, const engine::Vector3& spawnPoint);
    void Defeated();
    void StartAnimation();
    void PlayWooshSound();
    void StartAnimationSound();

    engine::Animator* GetAnimator() const { return _animator.Get(); }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // The cube's flight to `landing`, then the release of `monsterTemplate` there.
    void ThrowCube(engine::GameObject& cube, const Monster& monsterTemplate, const engine::Vector3& landing);
    void PlaySound(const std::string& name);
    engine::GameObject* CurrentMapObject() const;

    engine::Ref<engine::Animator> _animator;
    int _currentRound = -1;
    bool _isActive = false;
    bool _roundVoicePlayed = false;  // the first cube of the round has played the throw's voice
};
