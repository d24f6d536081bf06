#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Clock;
}
class Capture;
class HomeLandMap;
class HomeLandProducer;

// The home land service (registry entry HOMELAND): it carries the three producers, credits at
// start-up the production of the time the game was closed, keeps the time stamp "ProductTime"
// (local date-time text, rewritten once a second of real time while the game runs, when it also
// settles the running time of the producers the menu is not counting down) and builds and
// destroys the home land's map.
//
// The run clock: the producers measure running time on the game's wall clock (engine::Clock) from
// StartTime, so that what the closed game is credited at start-up and what the running game is
// credited later meet at the same instant. A clock set back while the game runs makes a settlement
// negative, which credits nothing.
//
// Lifecycle: Awake (after CaptureManager's, which has loaded the slots) runs the offline credit
// once: LastTime from "ProductTime" (now when it is missing, does not parse or lies ahead: nothing
// is credited then, and the two faults are logged), StartTime = now, and each producer, in scene
// order, Init with the first slot working for it (a slot that works but holds no monster is let go
// first: its producer is free) and the seconds between the two; then the time-stamp loop starts,
// writing at once. The map exists from CreateMap to DestroyMap (or the map's destruction).
class HomeLand : public NVBehaviour {
    ENGINE_COMPONENT(HomeLand)
public:
    static constexpr const char* ProductTimeKey = "ProductTime";
    static constexpr float SaveTimeInterval = 1.0f;  // seconds of real time between two time stamps
    // After GameManager and CaptureManager, before the menus.
    static constexpr int ExecutionOrder = -900;

    std::vector<engine::Ref<HomeLandProducer>> homeLandProducers;  // scene order: the producer index
    std::vector<engine::Ref<HomeLandProducer>> HomeLandProducers;  // built from it at start-up
    engine::DateTime LastTime;   // read from "ProductTime" at start-up
    engine::DateTime StartTime;  // the start-up's now

    engine::Ref<const HomeLandMap> mapTemplate;  // "Maps/HomeLand"
    engine::Ref<HomeLandMap> homeLandMap;        // the live map, or none

    // None for an index at or beyond the count (or below 0).
    HomeLandProducer* GetHomeLandProducer(int index) const;
    int GetProducerCount() const { return static_cast<int>(HomeLandProducers.size()); }
    // Every producer whose worker is `capture` lets it go; with the map, its bubbles stop.
    void FireWorker(const std::shared_ptr<Capture>& capture);
    // Reads "ProductTime" into LastTime (see the class comment) and returns it.
    engine::DateTime GetLastSaveTime();

    void CreateMap();
    void DestroyMap();
    // The bubbles of every producer whose worker is `capture`; nothing without a map.
    void ShowBubbles(const std::shared_ptr<Capture>& capture);
    void HideBubbles(const std::shared_ptr<Capture>& capture);

    // Seconds of the game's wall clock since StartTime, with the fraction (the producers' run clock).
    double SinceStartSeconds() const;

    int GetExecutionOrder() const override { return ExecutionOrder; }
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    engine::Routine SaveTime();
    // The game's wall clock; none in scenes without one (no stamps, nothing credited offline, and
    // the run clock is the real time since start-up).
    const engine::Clock* WallClock() const;
    double ClockSeconds() const;
    void ForEachProducerOf(const std::shared_ptr<Capture>& capture, const std::function<void(int index)>& action) const;

    double _startSeconds = 0;  // the clock's reading at StartTime, with the fraction
};
