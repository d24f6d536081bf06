/*
 * Turns a bare monster model into a fighter by attaching physics, navigation, behaviour, animation
 * and an overhead bar in one pass. Equip sizes the collider, agent, ring and bar from the Options,
 * hands BuildController's state machine to the Animator, and stores the ring and effect templates
 * on the Monster. BuildMark fills in the tick template that HpBar receives as its step. Equip
 * reads monster.range, so that must be set beforehand, and it adds parts without looking for
 * earlier ones, so the rule is one call per model.
 */
#include "game/monsters/MonsterRig.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BillboardRenderer.h"
#include "game/capture/MonsterName.h"
#include "game/monsters/AgentController.h"
#include "game/monsters/AggressiveBehaviour.h"
#include "game/monsters/CombatEffects.h"
#include "game/monsters/HpBar.h"
#include "game/monsters/LookAtConstraint.h"
#include "game/monsters/Monster.h"

namespace {

constexpr float MarkWidth = 0.02f;  // metres, a tick mark on the bar

// The tick is as tall as the fill, and its sorting order of 2 puts it over the fill's 1; with
// depth testing off, that order is what keeps it visible.
void BuildMark(engine::GameObject& mark)
{
    auto* line = mark.AddComponent<engine::BillboardRenderer>();
    line->alignment = engine::BillboardAlignment::Transform;
    line->size = {MarkWidth, MonsterRig::BarHeight};
    line->color = engine::Color(0.05f, 0.05f, 0.05f, 0.9f);
    line->depthTest = false;
    line->sortingOrder = 2;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MonsterRig::BuildController(const Options& options)
{
    auto controller = std::make_shared<engine::AnimatorController>("Monster");
    controller->AddBool("walk");
    controller->AddTrigger("attack");
    const int idle = controller->AddState("Idle", engine::clips::IdleBob(options.body));
    const int walk = controller->AddState(
        "Walk", engine::clips::WalkWaddle(options.body, options.leftLeg, options.rightLeg));
    // The impact is a fraction of the clip: with the defaults, 0.5 of 0.6 s puts HitTarget 0.3 s
    // after the lunge begins.
    const int attack = controller->AddState(
        "Attack", engine::clips::AttackLunge(options.body, 0.35f, options.attackLength, options.attackImpact,
                                             "HitTarget"));
    controller->SetDefaultState(idle);
    using Mode = engine::AnimatorConditionMode;
    controller->AddTransition(idle, walk).When("walk", Mode::If).Duration(0.1f);
    controller->AddTransition(walk, idle).When("walk", Mode::IfNot).Duration(0.1f);
    // Attack can interrupt Idle or Walk, but a trigger arriving during Attack does not restart the
    // lunge, which would put off its HitTarget.
    controller->AddAnyStateTransition(attack).When("attack", Mode::If).CanTransitionToSelf(false);
    // The two exits test walk in opposite ways, so once the clip has played to its end exactly one
    // of them applies and Attack cannot get stuck.
    controller->AddTransition(attack, walk).ExitTime(1.0f).When("walk", Mode::If).Duration(0.1f);
    controller->AddTransition(attack, idle).ExitTime(1.0f).When("walk", Mode::IfNot).Duration(0.1f);
    return controller;
}

void MonsterRig::Equip(engine::GameObject& model, Monster& monster, const Options& options)
{
    auto* body = model.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // A capsule cannot be shorter than its two end caps. Height 1.2 with radius 0.45 stays 1.2;
    // with radius 0.7 it becomes 1.4. The centre at half that height keeps the bottom at the feet.
    const float capsuleHeight = std::max(options.height, options.radius * 2.0f);
    model.AddComponent<engine::CapsuleCollider>(options.radius, capsuleHeight,
                                                engine::Vector3(0, capsuleHeight * 0.5f, 0));
    auto* agent = model.AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(options.speed);
    agent->SetRadius(options.radius);
    agent->SetHeight(options.height);
    agent->SetAcceleration(12.0f);
    agent->SetAngularSpeed(360.0f);
    // The agent halts at half of range, so a range of 2 stops it 1 m from its destination; a
    // negative range gives 0.
    agent->SetStoppingDistance(std::max(0.0f, monster.range * 0.5f));
    model.AddComponent<AgentController>();
    model.AddComponent<AggressiveBehaviour>();
    model.AddComponent<engine::Animator>(BuildController(options));

    // The ring under the monster: first among the billboards, as Monster looks it up.
    engine::GameObject* disk = model.CreateChild("Disk");
    disk->GetTransform().SetLocalPosition({0, 0.03f, 0});
    disk->SetAsFirstSibling();
    auto* ring = disk->AddComponent<engine::BillboardRenderer>();
    ring->alignment = engine::BillboardAlignment::Flat;
    ring->sprite = CombatEffects::RingSprite();
    ring->size = engine::Vector2(options.radius * 3.0f);
    ring->color = engine::Color(0, 1, 0, 0.5f);
    monster.monsterCustomization.disk = ring;

    // The health bar over the head, turned to the player.
    engine::GameObject* hp = model.CreateChild("HpBar");
    hp->GetTransform().SetLocalPosition({0, options.height + 0.35f, 0});
    hp->AddComponent<LookAtConstraint>();
    auto* hpBar = hp->AddComponent<HpBar>();
    engine::GameObject* bar = hp->CreateChild("Bar");
    auto* back = bar->AddComponent<engine::BillboardRenderer>();
    back->alignment = engine::BillboardAlignment::Transform;
    // The background is 0.04 m larger than the fill in both directions, which leaves a 0.02 m rim
    // on each side.
    back->size = {BarWidth + 0.04f, BarHeight + 0.04f};
    back->color = engine::Color(0.05f, 0.05f, 0.05f, 0.75f);
    back->depthTest = false;
    engine::GameObject* fillObject = bar->CreateChild("Fill");
    auto* fill = fillObject->AddComponent<engine::BillboardRenderer>();
    fill->alignment = engine::BillboardAlignment::Transform;
    fill->size = {BarWidth, BarHeight};
    fill->backgroundColor = engine::Color(0.3f, 0.3f, 0.3f, 0.9f);
    fill->depthTest = false;
    fill->sortingOrder = 1;
    engine::GameObject* marks = bar->CreateChild("Marks");
    engine::GameObject* name = hp->CreateChild("Name");
    name->GetTransform().SetLocalPosition({0, NameHeight, 0});
    name->AddComponent<MonsterName>();
    hpBar->hpBar = fillObject;
    hpBar->layout = {marks, marks};
    hpBar->barWidth = BarWidth;
    // The mark template lives under the bar, inactive, so that it travels with every copy.
    engine::GameObject* markTemplate = hp->CreateChild("StepTemplate");
    markTemplate->SetActive(false);
    BuildMark(*markTemplate);
    hpBar->step = markTemplate;

    monster.monsterCustomization.fxHit = options.fxHit;
    monster.monsterCustomization.fxDeath = options.fxDeath;
    monster.evolutions.fxEvolution = options.fxEvolution;
}
