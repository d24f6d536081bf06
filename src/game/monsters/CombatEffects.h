#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

// The procedural effect templates of fights and captures: detached object trees (never updated
// themselves) for the effect fields of Monster and CaptureCube. Particles carry their own seeded
// generators, so effects never change the game's random draws. The one-shot effects destroy
// themselves when spent (EffectLifetime); the beam, the capture effect and the evolution effect are
// destroyed by their owners.
class CombatEffects {
public:
    // Sparks thrown out where a hit lands (Monster.fxHit).
    static std::unique_ptr<engine::GameObject> BuildHit();
    // A puff of dust and stars where a monster falls (Monster.fxDeath).
    static std::unique_ptr<engine::GameObject> BuildDeath();
    // The burst of a cube releasing its monster (CaptureCube.fxSpawn).
    static std::unique_ptr<engine::GameObject> BuildSpawn();
    // A glowing orb with a trail that flies from the monster into the cube (CaptureCube.fxCapture);
    // its particles take the monster's uiColor.
    static std::unique_ptr<engine::GameObject> BuildCapture();
    // A small glowing orb with a trail, the blow of a monster's attack flying to the trainer when it
    // reaches him (Player.fxStrike); its particles take the attacker's uiColor. Its flight's owner
    // destroys it.
    static std::unique_ptr<engine::GameObject> BuildStrike();
    // The capture beam (CaptureCube.fxLaserCapture): a CaptureLaser with its line along +z and
    // sparkles running along it.
    static std::unique_ptr<engine::GameObject> BuildLaser();
    // The red cross that rises where a capture is impossible (CaptureCube.pfCross).
    static std::unique_ptr<engine::GameObject> BuildCross();
    // The swirl around an evolving monster (Monster.Evolution.fxEvolution).
    static std::unique_ptr<engine::GameObject> BuildEvolution();
    // A billowing cloud of `color` where a trader vanishes (Trader.fxSmokePuff), spent after
    // `seconds`: built as the child "FxSmokePuff" of `parent` (the trader's template keeps it).
    static engine::GameObject* BuildSmokePuff(engine::GameObject& parent, const engine::Color& color, float seconds);

    // Pictures for billboards, painted anew at each call: a soft ring (the disk under a monster) and
    // a bold cross.
    static std::shared_ptr<engine::Sprite> RingSprite();
    static std::shared_ptr<engine::Sprite> CrossSprite();
};
