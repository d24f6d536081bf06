#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Scene.h"

namespace engine {

class Time;

// The points of a frame at which services do their work, in frame order.
enum class FramePhase {
    BeginFrame,       // input gathered, UI events delivered
    FixedStep,        // after the components' FixedUpdate of each fixed step: physics, contacts
    AfterUpdate,      // after Update: routines, tweens, navigation agents, animators
    AfterLateUpdate,  // after LateUpdate: camera rig, UI layout
    Render,           // drawing (absent when headless)
    EndFrame,         // after deferred destruction: preference commit
};

// One running engine: its services, its scene and the order of a frame. The platform loop (app/)
// calls Frame once per frame; the headless loop calls it with a fixed 1/30 s.
class Engine {
public:
    explicit Engine(std::uint32_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Context& GetContext() { return _context; }
    Scene& GetScene() { return *_scene; }
    Time& GetTime() { return *_time; }

    using PhaseHandler = std::function<void()>;
    // Handlers of one phase run by ascending order, then registration order. The returned id
    // removes the handler.
    std::uint64_t AddPhaseHandler(FramePhase phase, PhaseHandler handler, int order = 0);
    void RemovePhaseHandler(std::uint64_t id);

    // One frame of `unscaledDelta` seconds; `realtime` is the process's real time since start-up.
    void Frame(float unscaledDelta, double realtime);
    // The application quits: OnApplicationQuit to everything, then the scene is torn down.
    void Quit();
    bool HasQuit() const { return _quit; }
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

private:
    struct Handler {
        std::uint64_t id;
        int order;
        PhaseHandler fn;
    };
    void RunPhase(FramePhase phase);

    Context _context;
    Time* _time;
    std::unique_ptr<Scene> _scene;
    std::vector<std::vector<Handler>> _handlers;
    std::uint64_t _nextHandlerId = 0;
    bool _quit = false;
    bool _quitRequested = false;
};

}  // namespace engine
