#pragma once

#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine
class Monster;

// Fits a procedural monster model with what fighting needs, so that every monster template (the
// content's species, the tests' primitive monsters) is put together the same way. The model's root
// faces +Z with its feet at the origin and already carries its Monster (or LegendaryMonster), with
// the species' stats and looks; its parts are children named as the model's body plan names them.
//
// Equip adds to the root: a kinematic Rigidbody and a CapsuleCollider (what the beam and the hits
// find), a NavMeshAgent, an AgentController, an AggressiveBehaviour and an Animator playing
// BuildController's states; and the children
//   "Disk"            the ring under the monster, a flat billboard (Monster.monsterCustomization.disk);
//   "HpBar"           over the head: an HpBar with a LookAtConstraint, whose first child "Bar" holds the
//                     background and fill ("Bar/Fill") and the tick marks' container ("Bar/Marks"),
//                     and whose second child "Name" carries the name label (MonsterName), whose
//                     text stands NameHeight above the bar's centre.
class MonsterRig {
public:
    struct Options {
        float height = 1.2f;       // metres, feet to top of the head
        float radius = 0.45f;      // of the body, for the collider and the agent
        float speed = 3.5f;        // the agent's speed, metres per second (before any boost)
        std::string body = "Body";  // the part that bobs, lunges and falls
        std::string leftLeg;        // parts that swing when walking (may be empty)
        std::string rightLeg;
        float attackLength = 0.6f;  // seconds of the attack animation
        float attackImpact = 0.5f;  // its moment of impact (HitTarget), normalised
        const engine::GameObject* fxHit = nullptr;    // effect templates, kept alive by the caller
        const engine::GameObject* fxDeath = nullptr;
        const engine::GameObject* fxEvolution = nullptr;
    };

    static constexpr float BarWidth = 1.0f;   // metres
    static constexpr float BarHeight = 0.12f;
    static constexpr float NameHeight = 0.2f;  // metres at the template's scale

    static void Equip(engine::GameObject& model, Monster& monster, const Options& options);

    // The monster's state machine: "Idle" and "Walk" (bool "walk"), "Attack" (trigger "attack"; the
    // lunge calls HitTarget at its impact, then returns to Idle or Walk).
    static std::shared_ptr<const engine::AnimatorController> BuildController(const Options& options);
};
