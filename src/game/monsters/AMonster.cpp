/*
 * Runs a fighter's attack cycle between its behaviour, which supplies the target, and its agent
 * controller, which moves it. Attack stops the agent, turns the monster and starts the cool-down;
 * HitTarget later restores the speed and deals the damage. Both check isActive and hp, because the
 * monster may die or be stopped between the two.
 */
#include "game/monsters/AMonster.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/monsters/AMonsterBehaviour.h"
#include "game/monsters/AgentController.h"

void AMonster::Awake()
{
    ADamageable::Awake();
    agentController = GetComponent<AgentController>();
    aMonsterBehaviour = GetComponent<AMonsterBehaviour>();
}

void AMonster::RemapRefs(const engine::RefRemap& remap)
{
    remap(aMonsterBehaviour);
    remap(agentController);
}

void AMonster::OnDestroyNotQuitting()
{
    StopRoutine(_cooldown);
}

void AMonster::Active()
{
    isActive = true;
}

void AMonster::SetRange(float multiplier)
{
    range *= multiplier;
    // Repeated calls compound. A multiplier of 2 turns a range of 5 into 10 and halves the agent's
    // radius; 0 skips the division.
    if (agentController && multiplier != 0) agentController->SetRange(1.0f / multiplier);
}

void AMonster::TakeDamage(float damage)
{
    ADamageable::TakeDamage(damage);
    // Destruction waits for the end of the frame, so the behaviour hears of a lethal hit too.
    if (aMonsterBehaviour) aMonsterBehaviour->OnDamageTaken();
}

void AMonster::Victory()
{
    if (agentController) agentController->SetSpeed(0, false, -1);
    isActive = false;
    if (aMonsterBehaviour) aMonsterBehaviour->SetEnabled(false);
}

void AMonster::MoveTo(const engine::Vector3& position)
{
    if (!isActive || hp <= 0 || !agentController) return;
    // The speed is not reset here: a behaviour that calls this every frame would otherwise undo
    // the stop made by Attack.
    agentController->GoTo(position, false, 0);
}

void AMonster::Attack()
{
    if (!isActive || hp <= 0) return;
    canAttack = false;
    if (agentController) agentController->SetSpeed(0, false, -1);
    // Face the target for the lunge: the agent turns the monster only toward its motion.
    if (aMonsterBehaviour) {
        if (engine::GameObject* target = aMonsterBehaviour->target()) {
            engine::Transform& self = GetTransform();
            engine::Vector3 toward = target->GetTransform().GetPosition() - self.GetPosition();
            toward.y = 0;
            // With the height dropped the monster stays upright; nearer than 0.001 units there is
            // no usable direction, so it keeps its rotation.
            if (glm::dot(toward, toward) > 1e-6f) self.SetRotation(engine::math::LookRotation(toward));
        }
    }
    // A timer left from an earlier attack would set canAttack in the middle of the new cool-down.
    StopRoutine(_cooldown);
    _cooldown = InvokeCallback(attackSpeed * attackSpeedRatio, [this] { canAttack = true; });
}

void AMonster::HitTarget()
{
    if (!isActive || hp <= 0) return;
    if (agentController) agentController->ResetSpeed();
    if (!aMonsterBehaviour) return;
    aMonsterBehaviour->OnDamageInflicted();
    // Read only after OnDamageInflicted, which may have changed the target.
    engine::GameObject* target = aMonsterBehaviour->target();
    if (!target) return;
    Player* thePlayer = player();
    const bool targetIsPlayer = thePlayer && target == thePlayer->GetGameObject();
    if (targetIsPlayer) {
        Game* theGame = game();
        if (isEnemy && theGame && theGame->state() == Game::States::Playing && IsTargetInRange())
            thePlayer->HitBy(*this);
        return;
    }
    if (!IsTargetInRange()) return;
    if (ADamageable* victim = target->GetComponent<ADamageable>()) victim->TakeDamage(damages);
}

bool AMonster::IsTargetInRange() const
{
    if (!aMonsterBehaviour) return false;
    const engine::GameObject* target = aMonsterBehaviour->target();
    if (!target) return false;
    const float distance = glm::distance(target->GetTransform().GetPosition(), GetTransform().GetPosition());
    const Player* thePlayer = player();
    if (thePlayer && target == thePlayer->GetGameObject()) return distance < thePlayer->rangeLose;
    // With range 5 and rangeExtra 1, a target at 5.9 is in reach and one at 6 is not.
    return distance < range + rangeExtra;
}

void AMonster::SetIdle()
{
    if (aMonsterBehaviour) aMonsterBehaviour->SetEnabled(false);
    if (agentController) {
        agentController->Disable();
        agentController->SetEnabled(false);
    }
}
