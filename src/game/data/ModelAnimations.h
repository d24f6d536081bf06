#pragma once

#include <memory>
#include <string>

namespace engine {
class AnimatorController;
}
struct ModelRig;

// The state machines of the content's procedural models, made of the engine's procedural clips
// fitted to each model's rig. Every controller starts in "Idle".
class ModelAnimations {
public:
    // What the throw of a person looks like (the trainer's comes from its content file).
    struct Throw {
        float length = 0.7f;        // seconds
        float releaseTime = 0.55f;  // normalised
        std::string releaseEvent;   // "Launch", or none
    };

    // A monster: "Idle", "Walk" (bool "walk"), "Attack" (trigger "attack"; "HitTarget" at the
    // lunge's impact), "Hit" (trigger "hit"), "Die" (trigger "die", held), "Cheer" (bool "cheer").
    // Legs swing in their left/right groups, wings flap, tails sway and a serpent's segments
    // carry a wave.
    static std::shared_ptr<const engine::AnimatorController> Monster(const ModelRig& rig);
    // Degrees the trainer's throwing arm turns about its x axis while aiming ("Aim"): straight
    // forward. The trainer's hand anchor is turned to match, so that a held cube's beam points
    // along the aim.
    static constexpr float AimArmPitch = -90.0f;

    // The player's trainer: bools "aim" and "capturing" (either raises the arm, "Aim"), triggers
    // "change", "launch" (the throw, with its release event) and "lose".
    static std::shared_ptr<const engine::AnimatorController> Trainer(const ModelRig& rig, const Throw& throwClip);
    // A stadium opponent: trigger "Start" with the int "StartRandom" choosing the entrance pose
    // (0 Cap, 1 Shy, 2 Laugh, 3 Cool), triggers "Angry", "Invoke" (the throw) and "Defeated" (held).
    static std::shared_ptr<const engine::AnimatorController> EnemyTrainer(const ModelRig& rig);
    // A trader: triggers "Trading" and "Bye".
    static std::shared_ptr<const engine::AnimatorController> Trader(const ModelRig& rig);
    // The hatching egg, whose shell is the object at `shell`: trigger "Open" plays "Open", a wobble
    // that grows over `openSeconds` and holds its last pose (the shell breaks at its end).
    static std::shared_ptr<const engine::AnimatorController> Egg(const std::string& shell, float openSeconds);
};
