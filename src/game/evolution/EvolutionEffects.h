#pragma once

#include <memory>

namespace engine {
class GameObject;
}

// The particle effects of the growth stage, as detached trees for the stage builder. Each root
// carries the ParticleSystem the stage drives; the stage positions them. Only the backdrop plays by
// itself when shown; the others wait for the stage to play them. Particles carry their own seeded
// generators, so the effects never change the game's random draws.
class EvolutionEffects {
public:
    // A cloud of bright motes rising round the evolving monster (fxEvolution).
    static std::unique_ptr<engine::GameObject> BuildGlow();
    // Slow violet and gold sparks rising from a wide glowing ring behind the monster, for the whole
    // evolution (fxEvolution2).
    static std::unique_ptr<engine::GameObject> BuildBackdrop();
    // Green sparkles streaming up round the monster while it grows (fxUpgrade1).
    static std::unique_ptr<engine::GameObject> BuildUpgradeGlow();
    // A gold burst as the new level is reached (fxUpgrade2).
    static std::unique_ptr<engine::GameObject> BuildUpgradeBurst();
};
