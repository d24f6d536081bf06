#pragma once

#include <memory>

namespace engine {
class GameObject;
}

// The trainer model used when the content supplies none: a detached template (never updated) of
// a procedural low-poly trainer that faces +Z with its feet at the origin, carrying
//   - Character, whose hand anchor "ArmR/Hand" holds the item in the raised right hand;
//   - an Animator with the parameters "aim", "capturing" (bools), "change", "launch", "lose"
//     (triggers) and a throw whose release event "Launch" throws the item in hand;
//   - "VirtualCamera", a virtual camera (with a TrainerCamera) behind and above the right shoulder,
//     so the trainer is seen from behind looking where it aims.
// The capture-cube templates of the Character are left for the caller.
class TrainerTemplate {
public:
    // Seconds of the throw animation, and the fraction of it at which the item leaves the hand.
    static constexpr float ThrowLength = 0.6f;
    static constexpr float ThrowRelease = 0.5f;

    static std::unique_ptr<engine::GameObject> Build();
};
