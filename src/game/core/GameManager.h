#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;
class CaptureManager;
class HomeLand;
namespace platform {
class GameUtilityManager;
}

// The scene's bootstrap: publishes the scene's services for the NVBehaviour registry. It runs its
// Awake before every other component of the main scene (lowest execution order), fixes the frame
// rate at 30 and loads the forbidden-word list. Exactly one per main scene.
class GameManager final : public engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    static constexpr int ExecutionOrder = -10000;
    static engine::Ref<GameManager> Ins;

    engine::Ref<Game> game;
    engine::Ref<DataManager> dataManager;
    engine::Ref<ResourcesManager> resourcesManager;
    engine::Ref<Player> player;
    engine::Ref<Cam> cam;
    engine::Ref<CaptureManager> captureManager;
    engine::Ref<HomeLand> homeLand;
    platform::GameUtilityManager* nvManager = nullptr;  // the platform's service, set by the scene builder

    int GetExecutionOrder() const override { return ExecutionOrder; }

protected:
    void Awake() override;
};
