#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/capture/WorkingType.h"
#include "game/core/BonusType.h"
#include "game/core/NVBehaviour.h"

class Capture;
class Monster;
namespace engine {
class PrefStore;
}

// One work place of the home land. Staffed by one of the player's monsters and fed, it turns time
// into units of its bonus, piled in its own store ("<type>_Producers", 0..maxCount) until the
// player collects them; each cycle of produceIntervalTimes seconds adds produceCount units and
// costs the worker consumeCount hunger, and a worker with too little hunger stops. The producer is
// locked until the player has watched requiredUnlockTimes rewarded videos for it ("<type>_Unlock").
// All three producers sit on the home land's object (HomeLand), in producer-index order.
//
// Time: the settlement (CalculateOffTimeReward) turns elapsed seconds into whole cycles at once,
// whatever the length (no loop over cycles), capped by the store and by the worker's hunger;
// what did not complete a cycle is carried in ProduceLeftTimes. While the game runs the producer
// settles the time since its last settlement (LastSinceStartTime, on the home land's run clock)
// whenever its worker's hunger changes through CaptureManager's events, when the menu opens on it
// and, while its worker can work, once a second with the home land's time stamp
// (SettleRunningTime), so that production goes on wherever the player is and a closed game loses
// at most that second. While the menu counts a producer down, the countdown makes its units
// instead and moves its clock on with each (SyncSettlement): no second is paid twice.
//
// Lifecycle: configured in the scene; Init (from HomeLand's start-up) sets the worker, settles the
// offline time and listens to CaptureManager.HungerValueChangeHandler for the rest of the run.
class HomeLandProducer : public NVBehaviour {
    ENGINE_COMPONENT(HomeLandProducer)
public:
    using SelectCallback = std::function<void(bool isUnlock, bool hasVideo, const std::string& tips)>;

    // --- configured (content) ---
    ::WorkingType workingType = ::WorkingType::None;
    ::BonusType bonusType = ::BonusType::LeafFood;  // paid in this, shown with its icons
    int requiredUnlockTimes = 0;                   // rewarded videos to unlock
    float produceIntervalTimes = 60;               // seconds of one cycle
    int produceCount = 1;                          // units a cycle, positive
    int consumeCount = 1;                          // hunger a cycle, positive
    int maxCount = 0;                              // capacity of the store
    std::string strTitle;
    std::string strDes;

    // --- run time ---
    std::shared_ptr<Capture> CurCapture;  // the worker (owned by CaptureManager), or none
    float ProduceLeftTimes = 0;           // seconds credited toward the unfinished cycle
    double LastSinceStartTime = 0;        // run-clock seconds at the last settlement; 0 at start

    // --- read-only ---
    ::WorkingType WorkingType() const { return workingType; }
    ::BonusType BonusType() const { return bonusType; }
    int RequiredUnlockTimes() const { return requiredUnlockTimes; }
    float ProduceIntervalTimes() const { return produceIntervalTimes; }
    int ProduceCount() const { return produceCount; }
    int ConsumeCount() const { return consumeCount; }
    int MaxCount() const { return maxCount; }
    const std::string& StrTitle() const { return strTitle; }
    const std::string& StrDes() const { return strDes; }
    int GetUnlockTimes() const;
    bool IsUnlock() const;
    std::string UnlockTips() const;  // "1/3"
    int Produces() const;
    // The worker's species template; none without a worker or for an empty slot.
    const Monster* Worker() const;
    // The worker's slot holds a monster.
    bool HasWorkingMonster() const;

    std::string UnlockKey() const;    // "Food_Unlock"
    std::string ProducesKey() const;  // "Food_Producers"

    // --- operations ---
    void Init(std::shared_ptr<Capture> capture, double totalSeconds);
    // The settlement of `totalSeconds` (see the class comment). A negative time, no worker, an
    // empty slot or a hunger below 1 produce nothing and drop the time.
    void CalculateOffTimeReward(double totalSeconds);
    // When `capture` is the worker (also none for none): settles the carried time plus the run
    // time since the last settlement, and restarts that clock now.
    void HungerValueChanged(const std::shared_ptr<Capture>& capture);
    // The time since the last settlement, settled when the worker has the hunger for a cycle;
    // otherwise it waits (feeding it later credits that time).
    void SettleRunningTime();
    // The countdown of the menu completed a cycle: the settlement clock restarts now with
    // `carriedSeconds` toward the next unit.
    void SyncSettlement(float carriedSeconds);
    // A tap on the building: opens the menu when unlocked; otherwise, with a video ready, plays one
    // toward unlocking and then opens the menu if that unlocked it, and tells `callback`.
    void Select(bool hasVideo, SelectCallback callback);
    // Rewarded video Vi_HomeLandUnlock; on success the unlock counter + 1, then `finish`.
    void Unlock(std::function<void()> finish);
    // The old worker stops working, `capture` (none: nobody) starts; the carried time is dropped.
    void ChangeWorker(std::shared_ptr<Capture> capture);
    // The worker is let go (ResetProduce); nobody takes its place; the carried time is dropped.
    void FireWorker();
    // One cycle: produceCount units (clamped to the store) and consumeCount hunger. Checks neither
    // hunger nor the cap: the menu's countdown does.
    void AddProduceOneTimes();
    // The store + add, at most maxCount; a negative result is logged "Error" and still stored.
    void SaveProduces(int add);
    void ClearProduces();
    // Pays the store `times` times in its bonus (other bonus types pay nothing), clears it and drops
    // the carried time. Returns the units in the store (0: nothing was paid).
    int Collect(int times);

protected:
    engine::PrefStore* Store() const;
    // The home land's run clock: seconds since the game started (see HomeLand::SinceStartSeconds).
    double SinceStart() const;
    // Takes whole cycles' hunger from the worker, saved, without raising the hunger event.
    void ConsumeWorkerHunger(std::int64_t hunger);
};
