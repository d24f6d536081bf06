/*
 * Copies the game's central objects from GameManager into static references the first time a
 * component awakes with a manager present, so later components share them without a search.
 * Delayed calls, random numbers and the screen scale come instead from services looked up through
 * the component's scene on each call. A flag on each component records shutdown and decides
 * whether OnDestroy runs the subclass's cleanup hook.
 */
#include "game/core/NVBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "game/core/GameManager.h"

engine::Ref<Game> NVBehaviour::GAME;
engine::Ref<DataManager> NVBehaviour::DATAMANAGER;
engine::Ref<ResourcesManager> NVBehaviour::RESOURCESMANAGER;
platform::GameUtilityManager* NVBehaviour::NVMANAGER = nullptr;
engine::Ref<Player> NVBehaviour::PLAYER;
engine::Ref<Cam> NVBehaviour::CAM;
engine::Ref<CaptureManager> NVBehaviour::CAPTUREMANAGER;
engine::Ref<HomeLand> NVBehaviour::HOMELAND;
bool NVBehaviour::HasInit = false;

void NVBehaviour::Awake()
{
    // NVMANAGER is refreshed by every Awake that finds a manager, while the references below are
    // copied once.
    GameManager* manager = GameManager::Ins.Get();
    if (manager) NVMANAGER = manager->nvManager;
    if (HasInit) return;
    // HasInit stays false on this path, so the next component to awake tries to fill the registry
    // again.
    if (!manager) {
        engine::log::Error("{} created before GameManager: the service registry stays empty", GetTypeName());
        return;
    }
    GAME = manager->game;
    DATAMANAGER = manager->dataManager;
    RESOURCESMANAGER = manager->resourcesManager;
    PLAYER = manager->player;
    CAM = manager->cam;
    CAPTUREMANAGER = manager->captureManager;
    HOMELAND = manager->homeLand;
    HasInit = true;
}

void NVBehaviour::OnApplicationQuit()
{
    isQuitting = true;
}

void NVBehaviour::OnDestroy()
{
    if (!isQuitting) OnDestroyNotQuitting();
}

engine::RoutineScheduler* NVBehaviour::GetRoutines() const
{
    engine::Scene* scene = GetScene();
    return scene ? scene->GetContext().Get<engine::RoutineScheduler>() : nullptr;
}

// Call it only while the component is in a scene whose context holds an engine::Random: both are
// dereferenced directly.
engine::Random& NVBehaviour::GetRandom() const
{
    return *GetScene()->GetContext().Get<engine::Random>();
}

engine::RoutineHandle NVBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme)
{
    engine::RoutineScheduler* routines = GetRoutines();
    // The caller gets an empty handle and the lambda never runs.
    if (!routines) {
        engine::log::Error("{}: no routine scheduler; a delayed call is dropped", GetTypeName());
        return {};
    }
    return routines->Invoke(*this, delay, std::move(lambda), unscaleTIme);
}

void NVBehaviour::StopRoutine(engine::RoutineHandle handle)
{
    if (engine::RoutineScheduler* routines = GetRoutines()) routines->Stop(handle);
}

namespace {
constexpr float DesignWidth = 1248.0f;
constexpr float DesignHeight = 2688.0f;
}  // namespace

float NVBehaviour::ScreenScaleW() const
{
    const engine::Scene* scene = GetScene();
    const auto* screen = scene ? scene->GetContext().Get<engine::Screen>() : nullptr;
    // Example: a screen 624 pixels wide gives 624 / 1248 = 0.5.
    return static_cast<float>(screen ? screen->GetWidth() : engine::Screen::DefaultWidth) / DesignWidth;
}

float NVBehaviour::ScreenScaleH() const
{
    const engine::Scene* scene = GetScene();
    const auto* screen = scene ? scene->GetContext().Get<engine::Screen>() : nullptr;
    return static_cast<float>(screen ? screen->GetHeight() : engine::Screen::DefaultHeight) / DesignHeight;
}
