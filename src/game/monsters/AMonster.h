#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/monsters/ADamageable.h"

class AMonsterBehaviour;
class AgentController;

// A fighter: reach, attack cool-down and damage, and the attack-and-hit cycle. Its behaviour
// (AMonsterBehaviour) decides whom to attack; its AgentController moves it.
//
// Attack cycle: the behaviour calls Attack() while the target is in reach and canAttack is set;
// Attack stops the agent and starts the cool-down (attackSpeed x attackSpeedRatio seconds of game
// time); the attack animation calls HitTarget() at its moment of impact, which restores the speed,
// lets the behaviour retarget and hits the target if it is still in reach. An enemy's hit that
// reaches the trainer while Playing goes to Player.HitBy, whose blow ends the level.
//
// Lifecycle: created inactive; Active() starts it, Victory() or SetIdle() stop it for good.
// Awake (after ADamageable's) finds the behaviour and the agent controller on the same object.
class AMonster : public ADamageable {
public:
    float range = 5;             // attack reach, world units
    float attackSpeed = 1;       // seconds of cool-down after each attack (a delay, not a rate)
    float damages = 1;           // damage of one hit
    bool canAttack = true;       // false while the cool-down runs
    float attackSpeedRatio = 1;  // multiplier of the cool-down (0.85 for ultimate monsters)
    float rangeExtra = 0;        // reach added against monster targets (1 for ultimate monsters)
    engine::Ref<AMonsterBehaviour> aMonsterBehaviour;
    engine::Ref<AgentController> agentController;
    bool isActive = false;       // from activation until a victory

    virtual void Active();
    virtual void Victory();
    virtual void Attack();
    virtual void SetIdle();

    // Multiplies the reach and divides the agent's radius by `multiplier`.
    void SetRange(float multiplier);
    void TakeDamage(float damage) override;
    // Walks toward `position`, only while active and alive.
    void MoveTo(const engine::Vector3& position);
    // The attack animation's moment of impact.
    void HitTarget();
    // The target is strictly nearer than the reach: the player's rangeLose against the player,
    // range + rangeExtra against anything else. False without a target.
    bool IsTargetInRange() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroyNotQuitting() override;

private:
    engine::RoutineHandle _cooldown;
};
