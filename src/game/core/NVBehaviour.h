#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"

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

// Base of the game's components. Holds the service registry through which every component reaches
// the single Game, DataManager, ResourcesManager, Player, Cam, CaptureManager and HomeLand: the
// first NVBehaviour created copies them from GameManager (which must exist and initialise before
// any NVBehaviour), and they never change afterwards.
//
// Lifecycle: Awake fills the registry; OnApplicationQuit marks the component as quitting, so that
// OnDestroyNotQuitting (where subclasses unregister listeners and destroy what they spawned) is
// skipped while the application shuts down. Subclasses that override Awake or OnDestroy call the
// base first.
class NVBehaviour : public engine::Component {
public:
    static engine::Ref<Game> GAME;
    static engine::Ref<DataManager> DATAMANAGER;
    static engine::Ref<ResourcesManager> RESOURCESMANAGER;
    static platform::GameUtilityManager* NVMANAGER;  // a platform service; outlives every scene
    static engine::Ref<Player> PLAYER;
    static engine::Ref<Cam> CAM;
    static engine::Ref<CaptureManager> CAPTUREMANAGER;
    static engine::Ref<HomeLand> HOMELAND;
    static bool HasInit;

    Game* game() const { return GAME.Get(); }
    DataManager* dataManager() const { return DATAMANAGER.Get(); }
    ResourcesManager* resourcesManager() const { return RESOURCESMANAGER.Get(); }
    platform::GameUtilityManager* nvManager() const { return NVMANAGER; }
    Player* player() const { return PLAYER.Get(); }
    Cam* cam() const { return CAM.Get(); }
    CaptureManager* captureManager() const { return CAPTUREMANAGER.Get(); }
    HomeLand* homeLand() const { return HOMELAND.Get(); }

    bool isQuitting = false;

    // Calls `lambda` after `delay` seconds of game time (unscaled time with unscaleTIme). The
    // routine dies with this component, or when its object is deactivated.
    engine::RoutineHandle InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);
    void StopRoutine(engine::RoutineHandle handle);

    // The screen's size in pixels over the design resolution, 1248 x 2688 portrait (the engine's
    // default screen size when no Screen service is installed).
    float ScreenScaleW() const;
    float ScreenScaleH() const;

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

    engine::RoutineScheduler* GetRoutines() const;
    engine::Random& GetRandom() const;
};
