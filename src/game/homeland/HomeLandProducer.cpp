/*
 * Turns elapsed seconds into units of a bonus, paid for with a worker's hunger, and keeps the pile
 * and the count of unlock videos in the preference store. Init, HungerValueChanged and
 * SettleRunningTime lead to CalculateOffTimeReward, which writes the pile, takes the hunger and
 * leaves the unfinished cycle in ProduceLeftTimes. That field and LastSinceStartTime together mark
 * how far time has been paid, so a caller that swaps the worker has to settle first. Select and
 * Unlock run apart from this, across the length of a video.
 */
#include "game/homeland/HomeLandProducer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/data/ResourcesManager.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/MenuHomeLand.h"

namespace {
// The enum value serves as an index into its name table. The name becomes part of the saved keys,
// so renaming an entry leaves the counts saved under the old key behind.
std::string_view NameOf(WorkingType type)
{
    return EnumNames(type)[static_cast<std::size_t>(type)];
}

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}
}  // namespace

// --- read-only ---

engine::PrefStore* HomeLandProducer::Store() const
{
    engine::Scene* scene = GetScene();
    // Callers take null as no store: counts then read as 0 and writes are dropped.
    return scene ? scene->GetContext().Get<engine::PrefStore>() : nullptr;
}

std::string HomeLandProducer::UnlockKey() const
{
    return std::string(NameOf(workingType)) + "_Unlock";
}

std::string HomeLandProducer::ProducesKey() const
{
    return std::string(NameOf(workingType)) + "_Producers";
}

int HomeLandProducer::GetUnlockTimes() const
{
    const engine::PrefStore* store = Store();
    return store ? store->GetInt(UnlockKey(), 0) : 0;
}

bool HomeLandProducer::IsUnlock() const
{
    // With requiredUnlockTimes at 0 the producer is open from the start, as a missing count reads
    // as 0.
    return GetUnlockTimes() >= requiredUnlockTimes;
}

std::string HomeLandProducer::UnlockTips() const
{
    return fmt::format("{}/{}", GetUnlockTimes(), requiredUnlockTimes);
}

int HomeLandProducer::Produces() const
{
    const engine::PrefStore* store = Store();
    return store ? store->GetInt(ProducesKey(), 0) : 0;
}

const Monster* HomeLandProducer::Worker() const
{
    if (!HasWorkingMonster()) return nullptr;
    const ResourcesManager* resources = resourcesManager();
    return resources ? resources->GetMonster(CurCapture->MonsterId) : nullptr;
}

bool HomeLandProducer::HasWorkingMonster() const
{
    return CurCapture && CurCapture->MonsterId != -1;
}

double HomeLandProducer::SinceStart() const
{
    const HomeLand* land = homeLand();
    return land ? land->SinceStartSeconds() : 0.0;
}

// --- settlement ---

void HomeLandProducer::Init(std::shared_ptr<Capture> capture, double totalSeconds)
{
    CurCapture = std::move(capture);
    // Settled before the listener is added, so no hunger event comes in through it while the
    // offline time is being paid.
    CalculateOffTimeReward(totalSeconds);
    if (CaptureManager* captures = captureManager())
        captures->HungerValueChangeHandler.AddListener(
            this, [this](const std::shared_ptr<Capture>& changed) { HungerValueChanged(changed); });
}

void HomeLandProducer::CalculateOffTimeReward(double totalSeconds)
{
    // The negated comparisons also reject NaN, and the count checks keep the divisions below from
    // dividing by zero.
    if (!HasWorkingMonster() || CurCapture->GetHungerValue() < 1 || !(totalSeconds >= 0) ||
        produceCount <= 0 || consumeCount <= 0 || !(produceIntervalTimes > 0)) {
        ProduceLeftTimes = 0;
        return;
    }
    const std::int64_t stored = Produces();
    const std::int64_t hunger = CurCapture->GetHungerValue();
    // Whole cycles in 64 bits: a clock years ahead must not wrap the count.
    const double cycles = std::floor(totalSeconds / produceIntervalTimes);
    // Held to half the 64-bit range while still a double, because converting a double beyond the
    // integer's range is undefined.
    const double byTime =
        std::min(cycles * produceCount, static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2));
    std::int64_t add = std::min(static_cast<std::int64_t>(byTime), maxCount - stored);
    // The hunger limit. Worked case: 150 s at 60 s a cycle is 2 cycles; with produceCount 2,
    // consumeCount 1, hunger 5 and an empty store of 100, time allows 4 units and hunger 10, so 4
    // are stored, 2 hunger is taken and 30 s is carried.
    add = std::min(add, produceCount * hunger / consumeCount);
    SaveProduces(ClampToInt(add));
    const std::int64_t wholeCycles = add / produceCount;
    if (wholeCycles > 0) ConsumeWorkerHunger(wholeCycles * consumeCount);
    // The pile in stored dates from before the save, so this asks whether the add filled it, while
    // the hunger is read after the cycles were charged. In both cases production stands still and
    // no time is carried.
    if (add >= maxCount - stored || CurCapture->GetHungerValue() < consumeCount)
        ProduceLeftTimes = 0;
    else
        ProduceLeftTimes = static_cast<float>(totalSeconds - produceIntervalTimes * static_cast<double>(wholeCycles));
}

void HomeLandProducer::HungerValueChanged(const std::shared_ptr<Capture>& capture)
{
    if (capture != CurCapture) return;
    const double now = SinceStart();
    // With 20 s carried and 50 s since the last settlement, 70 s is settled: at 60 s a cycle that
    // is one cycle, and 10 s is carried on.
    CalculateOffTimeReward(ProduceLeftTimes + (now - LastSinceStartTime));
    LastSinceStartTime = now;
}

void HomeLandProducer::SettleRunningTime()
{
    // Going on with too little hunger would zero the carried time and restart the clock, leaving
    // nothing to credit after a feeding.
    if (HasWorkingMonster() && CurCapture->GetHungerValue() >= consumeCount) HungerValueChanged(CurCapture);
}

void HomeLandProducer::SyncSettlement(float carriedSeconds)
{
    ProduceLeftTimes = carriedSeconds;
    LastSinceStartTime = SinceStart();
}

void HomeLandProducer::ConsumeWorkerHunger(std::int64_t hunger)
{
    if (!CurCapture || hunger <= 0) return;
    if (CaptureManager* captures = captureManager())
        captures->ConsumeHungerValue(CurCapture, ClampToInt(hunger));
    else
        CurCapture->SetHungerValue(std::max(0, CurCapture->GetHungerValue() - ClampToInt(hunger)));
}

// --- the store ---

void HomeLandProducer::SaveProduces(int add)
{
    // Summed in 64 bits, so a large pile plus a large add cannot wrap before the cap is applied.
    const std::int64_t sum = static_cast<std::int64_t>(Produces()) + add;
    const int value = ClampToInt(std::min<std::int64_t>(sum, maxCount));
    if (value < 0) engine::log::Error("Error");
    if (engine::PrefStore* store = Store()) store->SetInt(ProducesKey(), value);
}

void HomeLandProducer::ClearProduces()
{
    if (engine::PrefStore* store = Store()) store->SetInt(ProducesKey(), 0);
}

void HomeLandProducer::AddProduceOneTimes()
{
    SaveProduces(produceCount);
    ConsumeWorkerHunger(consumeCount);
}

int HomeLandProducer::Collect(int times)
{
    // Read once, before the clearing: with 7 units, a times of 2 pays 7 twice and returns 7, not
    // 14.
    const int n = Produces();
    if (n <= 0) return 0;
    if (DataManager* data = dataManager()) {
        for (int i = 0; i < times; ++i) {
            switch (bonusType) {
            case ::BonusType::MonsterBerry: data->AddMonsterFruit(n); break;
            case ::BonusType::ForestSprings: data->AddSpring(n); break;
            case ::BonusType::LeafFood: data->AddFood(n); break;
            default: break;
            }
        }
    }
    ClearProduces();
    ProduceLeftTimes = 0;
    return n;
}

// --- workers ---

void HomeLandProducer::ChangeWorker(std::shared_ptr<Capture> capture)
{
    CaptureManager* captures = captureManager();
    // LastSinceStartTime is left alone here, so the caller settles first, as MenuHomeLand does;
    // otherwise the newcomer would be credited with the old worker's time.
    if (CurCapture && captures) captures->StopWorking(CurCapture);
    if (capture && captures) captures->StartWorking(capture, workingType);
    CurCapture = std::move(capture);
    ProduceLeftTimes = 0;
}

void HomeLandProducer::FireWorker()
{
    if (CurCapture)
        if (CaptureManager* captures = captureManager()) captures->ResetProduce(CurCapture);
    CurCapture = nullptr;
    ProduceLeftTimes = 0;
}

// --- unlocking ---

void HomeLandProducer::Select(bool hasVideo, SelectCallback callback)
{
    if (IsUnlock()) {
        if (Game* g = game(); g && g->menuHomeLand) g->menuHomeLand->Display(this);
        return;
    }
    if (!hasVideo) return;
    engine::Ref<HomeLandProducer> self = this;
    Unlock([self, hasVideo, callback = std::move(callback)] {
        // The video outlasts this call, so the producer is fetched again through the reference and
        // the chain ends if it is gone.
        HomeLandProducer* producer = self.Get();
        if (!producer) return;
        if (producer->IsUnlock())
            if (Game* g = producer->game(); g && g->menuHomeLand) g->menuHomeLand->Display(producer);
        if (callback) callback(producer->IsUnlock(), hasVideo, producer->UnlockTips());
    });
}

void HomeLandProducer::Unlock(std::function<void()> finish)
{
    engine::Ref<HomeLandProducer> self = this;
    SDKManager::ShowVideo(SDKManager::Vi_HomeLandUnlock, [self, finish = std::move(finish)] {
        HomeLandProducer* producer = self.Get();
        if (!producer) return;
        // Saved before finish runs, because Select's continuation asks IsUnlock: at 2 of 3 videos
        // this write makes 3, and the menu opens.
        if (engine::PrefStore* store = producer->Store())
            store->SetInt(producer->UnlockKey(), producer->GetUnlockTimes() + 1);
        if (finish) finish();
    });
}
