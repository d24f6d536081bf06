/*
 * Fills an engine's context with services, then wires them together: the screen's size and safe
 * insets feed the UI, and the UI's draw list goes to the renderer if there is one. The preference
 * store goes first, so a failed open returns before any other service is installed. The renderer
 * is only looked up here, so it must be registered before the call.
 */
#include "engine/app/EngineServices.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/app/Application.h"
#include "engine/app/SdlInputBridge.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

EngineServices::EngineServices() = default;
// Defined here, where SdlInputBridge is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
EngineServices::~EngineServices() = default;

bool EngineServices::Install(Engine& engine, Application* app, const EngineServicesOptions& options)
{
    Context& context = engine.GetContext();
    if (options.prefsFile.empty()) {
        PrefStore::Install(engine, PrefStore::CreateInMemory());
    } else {
        PrefStore::OpenResult opened = PrefStore::Open(options.prefsFile);
        if (!opened.store) {
            _error = opened.error;
            return false;
        }
        PrefStore::Install(engine, std::move(opened.store));
    }

    Clock& clock = Clock::Install(engine);
    if (options.manualClock) clock.SetMode(ClockMode::Manual);
    RoutineScheduler::Install(engine);
    TweenManager::Install(engine);
    Resources::Install(engine, options.resourceRoot);
    PhysicsWorld::Install(engine);
    NavMesh::Install(engine);
    AnimationSystem::Install(engine);
    EventSystem::Install(engine);  // with Input and the UI
    Audio::Install(engine, options.mute);
    // A screen or camera rig already in the context is kept, not replaced.
    if (!context.Get<Screen>()) Screen::Install(engine);
    if (!context.Get<CameraRig>()) CameraRig::Install(engine);

    UISystem& ui = *context.Get<UISystem>();
    Screen& screen = *context.Get<Screen>();
    // Captures references, and the listener below keeps a copy of them, so the UI must still exist
    // whenever `resized` fires.
    const auto fitUi = [&ui, &screen] {
        ui.SetScreenSize({static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight())});
        ui.SetSafeInsets(static_cast<float>(screen.GetSafeTop()), static_cast<float>(screen.GetSafeBottom()));
    };
    // The listener only covers later changes; this call applies the current size.
    fitUi();
    screen.resized.AddListener([fitUi](int, int) { fitUi(); });

    Renderer* renderer = context.Get<Renderer>();
    ui.SetDrawListEnabled(renderer != nullptr);
    if (renderer) renderer->AddOverlay(&ui.GetDrawList());
    // Owned by this object, not the engine: destroying EngineServices ends the bridge.
    if (app && !app->IsHeadless()) _inputBridge = std::make_unique<SdlInputBridge>(*app, engine);
    return true;
}

}  // namespace engine
