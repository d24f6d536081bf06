#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class EvolutionManager;
class MenuWidgets;

// Builds the growth stage and its stats panel in code:
// - the inactive scene root "EvolutionManager" at the world origin: the EvolutionManager, a podium
//   on a dark floor, the stage's own light, the camera pivot with the stage camera ("StageCamera",
//   which sees every layer but "MonsterDisplay"), the trainer's place and the four effects. The
//   root is scaled by StageScale, so that the display copy, which the evolution shrinks to half
//   its size, stays a good part of the view; the trainer's place undoes the scale (the trainer
//   keeps its size).
// - the panels "MenuEvolution" (the stats panel, in the lower third of the screen, clear of the
//   banner) and, under it, the hidden "TutoEvolution", as children of `canvas` at the place the
//   call is made (later children draw over them).
//
// The camera stands 10.5 units from the approach point (0, 1, 0), looking at it from 16 degrees
// above: the approach of 9 units then stops 1.5 units short of the monster.
class EvolutionStageBuilder {
public:
    static constexpr float StageScale = 1.5f;
    static constexpr float CameraDistance = 10.5f;  // world units from the approach point
    static constexpr float CameraPitch = 16.0f;     // degrees below the horizon
    static constexpr float CameraFieldOfView = 32.0f;

    static EvolutionManager* Build(engine::Scene& scene, engine::GameObject& canvas, MenuWidgets& widgets);
};
