#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

class Capture;
class HomeLandProducer;
class HomeLandResources;
class WorkerItem;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The home land's screen. Its plain view offers the back button (and the owned-bonus panel); a tap
// on a building opens the work view of that producer: title and description, the worker's
// picture, name and hunger, the units in the store, a live countdown to the next unit, every
// monster of the collection to choose a worker from, hire and dismiss, and collect once or doubled
// after a rewarded video (Vi_HomeLandDouble). While the work view is open the map's camera and taps
// are off (HomeLandMap::IsFree).
//
// Countdown: a routine stepping once a second of real time, run for the last producer displayed
// until the next Display or Hide (also after the work view is closed). Each step, in order: a hire
// or dismissal restarts the count at 1; no worker: "没有精灵在工作"; a full store: "已达到最大产出";
// too little hunger: "精灵体力不足"; a worker whose slot is empty: the same text as no worker (and an
// error line); otherwise the count grows by one second and the text shows what is left (mm:ss),
// and once past the interval "0:00", one unit is produced, the count restarts at the overshoot plus
// one, and the producer's settlement clock starts from there (HomeLandProducer::SyncSettlement).
//
// Lifecycle: built inactive by the scene; Awake (first display) wires the buttons and collects the
// hunger pips. AddWorkItem may come before that (the collection makes its buttons at start-up).
// The back key closes the work view when it is open, else leaves the home land (StackedPanel).
class MenuHomeLand final : public AMenu {
    ENGINE_COMPONENT(MenuHomeLand)
public:
    static constexpr float FreeDelay = 0.5f;  // seconds of game time after closing the work view

    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::GameObject> objWorkInfo;
    engine::Ref<engine::Button> btnDoubleReward;
    engine::Ref<engine::Button> btnReward;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<engine::Image>> imgRewards;  // the bonus's large icon, everywhere
    engine::Ref<engine::Text> txtLeftTime;
    engine::Ref<engine::Text> txtProduceCount;
    engine::Ref<engine::Image> imgStoreFill;  // the store's fill, a bar filled to units / capacity
    engine::Ref<engine::Text> txtStoreFill;   // "12/36" on the bar
    engine::Ref<engine::Text> txtRewardCount;
    engine::Ref<engine::Button> btnChangeWorker;
    engine::Ref<engine::Button> btnResign;
    engine::Ref<engine::GameObject> hungerProgressNode;
    std::vector<engine::Ref<engine::GameObject>> hungerProgress;  // the first child of each child of the node
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imgWorker;
    engine::Ref<const engine::GameObject> pfWorkItem;  // the worker list entry template
    engine::Ref<engine::GameObject> workItemNode;
    engine::Ref<HomeLandResources> homeLandResources;
    std::map<std::shared_ptr<Capture>, engine::Ref<WorkerItem>> allWorkItems;  // one per capture slot
    engine::Ref<WorkerItem> curWorkItem;     // the current worker's entry
    engine::Ref<WorkerItem> selectWorkItem;  // the entry the player selected
    engine::Ref<HomeLandProducer> curProducer;
    bool forceStopCountDown = false;  // restart the count at the next step
    float countDownStartTimes = 0;    // seconds counted in the current cycle

    // The plain view (the game enters HomeLand).
    void Show();
    // The work view of `producer` (its building was tapped).
    void Display(HomeLandProducer* producer);
    void Display() override { Show(); }
    // The whole menu (the game leaves HomeLand): camera free again, countdown stopped.
    void Hide() override;
    bool IsWorkViewOpen() const;
    // The countdown runs for `producer` (it makes that producer's units meanwhile).
    bool IsCountingDown(const HomeLandProducer& producer) const;

    void AddWorkItem(const std::shared_ptr<Capture>& capture);
    // A slot's monster changed (shown again, or hidden when the slot is empty); with fireWorker it
    // also leaves any producer it worked at (HomeLand.FireWorker).
    void ChangeCaptureMonster(const std::shared_ptr<Capture>& capture, bool fireWorker);
    WorkerItem* GetWorkItem(const std::shared_ptr<Capture>& capture) const;

    // The buttons.
    void Back();
    void Close();
    void ChangeWorker();
    void Resign();
    void RewardClick(bool isDouble);

    void ShowProduceCount();
    void ShowHungerValue();
    void ShowWorkerInfo();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void OnPress(const engine::Ref<engine::Button>& button, std::function<void()> action);
    void WorkItemSelect(WorkerItem& item);
    void StartCountDown();
    void StopCountDown();
    engine::Routine CountDown();
    // One step of the countdown (see the class comment).
    void CountDownStep();
    void SetLeftTime(const std::string& text);
    // The settlement clock of the producer shown, brought up to now for the worker there is.
    void SettleShownProducer();

    MenuActionGate _gate;
    engine::RoutineHandle _countDown;
    engine::RoutineHandle _free;
};
