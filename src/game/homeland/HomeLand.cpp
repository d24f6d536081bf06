/*
 * Keeps production credited across closed and running time and links each worker slot to its
 * producer and that producer's bubbles. Awake reads the stored time stamp, gives each producer its
 * worker and the seconds elapsed, then starts the loop that rewrites the stamp and settles the
 * producers. Calls about a slot find its producers by worker and pass their indexes on to the live
 * map, whose buildings carry the same numbers. Without a map a worker can still be let go; only
 * the bubble part is skipped.
 */
#include "game/homeland/HomeLand.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/routine/Waits.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/core/Game.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/homeland/MenuHomeLand.h"

void HomeLand::RemapRefs(const engine::RefRemap& remap)
{
    for (auto& producer : homeLandProducers) remap(producer);
    for (auto& producer : HomeLandProducers) remap(producer);
    remap(homeLandMap);
}

const engine::Clock* HomeLand::WallClock() const
{
    return GetScene()->GetContext().Get<engine::Clock>();
}

// The two sources count from different origins, so only the difference between two readings has a
// meaning.
double HomeLand::ClockSeconds() const
{
    if (const engine::Clock* clock = WallClock()) return clock->NowSeconds();
    return GetTime().GetRealtimeSinceStartup();
}

double HomeLand::SinceStartSeconds() const
{
    return ClockSeconds() - _startSeconds;
}

engine::DateTime HomeLand::GetLastSaveTime()
{
    const engine::Clock* clock = WallClock();
    const engine::DateTime now = clock ? clock->Now() : engine::DateTime();
    const auto* store = GetScene()->GetContext().Get<engine::PrefStore>();
    // Set before any check, so a missing store, key or valid date leaves no elapsed time to
    // credit.
    LastTime = now;
    if (!clock || !store || !store->HasKey(ProductTimeKey)) return LastTime;
    const std::string saved = store->GetString(ProductTimeKey);
    if (const std::optional<engine::DateTime> parsed = engine::DateTime::Parse(saved)) {
        if (*parsed > now)
            engine::log::Warn("HomeLand: the saved ProductTime '{}' lies after now ({}); nothing is credited", saved,
                              now.ToString());
        else
            LastTime = *parsed;
    } else {
        engine::log::Error("HomeLand: the saved ProductTime '{}' is not a date and time; nothing is credited", saved);
    }
    return LastTime;
}

void HomeLand::Awake()
{
    NVBehaviour::Awake();
    GetLastSaveTime();
    const engine::Clock* clock = WallClock();
    StartTime = clock ? clock->Now() : LastTime;
    _startSeconds = ClockSeconds();
    // Without a clock StartTime equals LastTime and the elapsed time is 0. With a stamp of
    // 10:00:00 and a start at 10:05:00, every producer is given the full 300 seconds, not a share
    // of them.
    const double totalSeconds = static_cast<double>(engine::DateTime::SecondsBetween(LastTime, StartTime));
    CaptureManager* captures = captureManager();
    HomeLandProducers.clear();
    for (const engine::Ref<HomeLandProducer>& ref : homeLandProducers) {
        HomeLandProducer* producer = ref.Get();
        if (!producer) continue;
        std::shared_ptr<Capture> worker = captures ? captures->GetWorker(producer->workingType) : nullptr;
        if (worker && worker->MonsterId == -1) {
            // Its monster left without the work being let go (a save from before the let-go): the
            // producer is free again.
            engine::log::Warn("HomeLand: slot {} works without a monster; it is let go", worker->Id);
            captures->ResetProduce(worker);
            worker = nullptr;
        }
        producer->Init(std::move(worker), totalSeconds);
        // Unset references are left out, so an index counts the producers found here, not the
        // places in homeLandProducers.
        HomeLandProducers.push_back(ref);
    }
    // This must come after GetLastSaveTime: the loop writes a new stamp in its first round and
    // would otherwise erase the closed time.
    if (engine::RoutineScheduler* routines = GetRoutines()) routines->Start(*this, SaveTime());
}

engine::Routine HomeLand::SaveTime()
{
    while (true) {
        auto* store = GetScene()->GetContext().Get<engine::PrefStore>();
        if (const engine::Clock* clock = WallClock(); clock && store)
            store->SetString(ProductTimeKey, clock->Now().ToString());
        const Game* g = game();
        const MenuHomeLand* menu = g ? g->menuHomeLand.Get() : nullptr;
        for (const engine::Ref<HomeLandProducer>& producer : HomeLandProducers)
            if (producer && !(menu && menu->IsCountingDown(*producer))) producer->SettleRunningTime();
        co_await engine::WaitForSecondsRealtime(SaveTimeInterval);
    }
}

HomeLandProducer* HomeLand::GetHomeLandProducer(int index) const
{
    if (index < 0 || index >= GetProducerCount()) return nullptr;
    return HomeLandProducers[static_cast<std::size_t>(index)].Get();
}

void HomeLand::ForEachProducerOf(const std::shared_ptr<Capture>& capture,
                                 const std::function<void(int index)>& action) const
{
    // A free producer has a null CurCapture, so without this check a null capture would match
    // every free one.
    if (!capture) return;
    // Workers are compared by pointer, so a copy of the slot with the same id matches nothing.
    for (int i = 0; i < GetProducerCount(); ++i)
        if (const HomeLandProducer* producer = GetHomeLandProducer(i); producer && producer->CurCapture == capture)
            action(i);
}

void HomeLand::FireWorker(const std::shared_ptr<Capture>& capture)
{
    ForEachProducerOf(capture, [this](int index) {
        GetHomeLandProducer(index)->FireWorker();
        if (HomeLandMap* map = homeLandMap.Get()) map->HideBubbles(index);
    });
}

void HomeLand::ShowBubbles(const std::shared_ptr<Capture>& capture)
{
    HomeLandMap* map = homeLandMap.Get();
    if (!map) return;
    ForEachProducerOf(capture, [map](int index) { map->ShowBubbles(index); });
}

void HomeLand::HideBubbles(const std::shared_ptr<Capture>& capture)
{
    HomeLandMap* map = homeLandMap.Get();
    if (!map) return;
    ForEachProducerOf(capture, [map](int index) { map->HideBubbles(index); });
}

// A map that is still live is not removed here: call DestroyMap first, or the old map stays in the
// scene while homeLandMap names the new one.
void HomeLand::CreateMap()
{
    const HomeLandMap* source = mapTemplate.Get();
    if (!source) {
        engine::log::Error("HomeLand: no home land map to build");
        return;
    }
    engine::GameObject* instance =
        GetScene()->Instantiate(*source->GetGameObject(), {0, 0, 0}, engine::Quaternion(1, 0, 0, 0), GetGameObject());
    homeLandMap = instance->GetComponent<HomeLandMap>();
    if (Game* g = game()) g->map = homeLandMap.Get();
}

void HomeLand::DestroyMap()
{
    if (HomeLandMap* map = homeLandMap.Get()) {
        // Off at once: its monsters must not walk on the next map's surface until the frame ends.
        map->GetGameObject()->SetActive(false);
        GetScene()->Destroy(map->GetGameObject());
    }
    // Cleared at once, so ShowBubbles and HideBubbles find no map even before the deferred Destroy
    // has run.
    homeLandMap.Reset();
}
