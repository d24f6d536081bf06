/*
 * Runs one engine instance: services sit in a context, a scene is built on that context, and work
 * hooked to frame phases lives in one sorted handler list per phase. Frame advances the clock,
 * then alternates scene passes with the phase lists, repeating the fixed part as often as the
 * clock asks. Once Quit has run, Frame does nothing.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace engine {

// The list count comes from EndFrame, so that enumerator must stay last: a phase declared after it
// would index past the end.
Engine::Engine(std::uint32_t seed) : _handlers(static_cast<std::size_t>(FramePhase::EndFrame) + 1)
{
    _time = &_context.Emplace<Time>();
    _context.Emplace<Random>(seed);
    _scene = std::make_unique<Scene>(_context);
}

Engine::~Engine()
{
    if (!_quit) Quit();
}

std::uint64_t Engine::AddPhaseHandler(FramePhase phase, PhaseHandler handler, int order)
{
    auto& list = _handlers[static_cast<std::size_t>(phase)];
    const std::uint64_t id = ++_nextHandlerId;
    // upper_bound lands behind equal orders, which keeps registration order: adding order 0 to
    // orders 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Handler& h) { return o < h.order; });
    list.insert(at, Handler{id, order, std::move(handler)});
    return id;
}

void Engine::RemovePhaseHandler(std::uint64_t id)
{
    for (auto& list : _handlers) std::erase_if(list, [id](const Handler& h) { return h.id == id; });
}

void Engine::RunPhase(FramePhase phase)
{
    // Indexing (not iterators): a handler may register another one.
    auto& list = _handlers[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i].fn();
}

void Engine::Frame(float unscaledDelta, double realtime)
{
    if (_quit) return;
    const int fixedSteps = _time->BeginFrame(unscaledDelta, realtime);
    RunPhase(FramePhase::BeginFrame);
    _scene->RunPendingStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        _time->BeginFixedStep();
        _scene->FixedUpdate();
        RunPhase(FramePhase::FixedStep);
        _time->EndFixedStep();
    }
    _scene->RunPendingStarts();  // components enabled during the fixed steps
    _scene->Update();
    RunPhase(FramePhase::AfterUpdate);
    _scene->LateUpdate();
    RunPhase(FramePhase::AfterLateUpdate);
    RunPhase(FramePhase::Render);
    _scene->FlushDestroyed();
    RunPhase(FramePhase::EndFrame);
}

void Engine::Quit()
{
    if (_quit) return;
    // Set before the teardown, so a Quit called from within it returns at once.
    _quit = true;
    _scene->Quit();
    RunPhase(FramePhase::EndFrame);  // last commit of pending preference writes
}

}  // namespace engine
