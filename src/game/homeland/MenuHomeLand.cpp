/*
 * Drives the home land menu: a plain view with the back button, and a work view for one producer
 * with its pile, worker, hunger and countdown. Display settles the producer's time first, then
 * starts the countdown from what was carried and fills the widgets. From then on the countdown
 * makes the units, once a second, while the buttons change the worker or collect the pile and
 * redraw. Worker changes raise forceStopCountDown, which the next countdown step consumes. The
 * map's IsFree flag is held false while the work view is open.
 */
#include "game/homeland/MenuHomeLand.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/capture/Capture.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/Game.h"
#include "game/core/StackedPanel.h"
#include "game/data/ResourcesManager.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/homeland/HomeLandResources.h"
#include "game/homeland/WorkerItem.h"
#include "game/infra/CommonTools.h"
#include "game/monsters/Monster.h"

namespace {
void SetShown(engine::GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown)
{
    if (button) button->GetGameObject()->SetActive(shown);
}

// Null when the resources or the species cannot be found; the entry is then shown with a null
// picture.
std::shared_ptr<engine::Sprite> PictureOf(const ResourcesManager* resources, const Capture& capture)
{
    const Monster* species = resources ? resources->GetMonster(capture.MonsterId) : nullptr;
    return species ? species->monsterCustomization.spriteMonster : nullptr;
}
}  // namespace

// A newly added scene reference needs its own line here. The references set at run time, such as
// curProducer and the selected entries, are not passed.
void MenuHomeLand::RemapRefs(const engine::RefRemap& remap)
{
    remap(btnBack);
    remap(txtTitle);
    remap(txtDes);
    remap(objWorkInfo);
    remap(btnDoubleReward);
    remap(btnReward);
    remap(btnClose);
    for (auto& image : imgRewards) remap(image);
    remap(txtLeftTime);
    remap(txtProduceCount);
    remap(imgStoreFill);
    remap(txtStoreFill);
    remap(txtRewardCount);
    remap(btnChangeWorker);
    remap(btnResign);
    remap(hungerProgressNode);
    for (auto& pip : hungerProgress) remap(pip);
    remap(txtName);
    remap(imgWorker);
    remap(pfWorkItem);
    remap(workItemNode);
    remap(homeLandResources);
}

void MenuHomeLand::Awake()
{
    AMenu::Awake();
    OnPress(btnBack, [this] { Back(); });
    OnPress(btnClose, [this] { Close(); });
    OnPress(btnChangeWorker, [this] { ChangeWorker(); });
    OnPress(btnResign, [this] { Resign(); });
    OnPress(btnReward, [this] { RewardClick(false); });
    OnPress(btnDoubleReward, [this] { RewardClick(true); });
    // Rebuilt from the scene: the first child of each holder is the pip that gets switched, so the
    // holder itself stays visible when its pip is off. Holders without children are skipped, and
    // the order of the holders is the order in which the pips fill.
    hungerProgress.clear();
    if (engine::GameObject* pips = hungerProgressNode.Get())
        for (const auto& holder : pips->GetChildren())
            if (holder->GetChildCount() > 0) hungerProgress.emplace_back(holder->GetChild(0));
}

void MenuHomeLand::OnPress(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    if (!button) return;
    button->onClick.AddListener(this, [this, action = std::move(action)] {
        // Each button wired through here asks the shared gate first, and a press the gate refuses
        // is dropped rather than queued.
        if (_gate.TryBegin(*this)) action();
    });
}

// --- views ---

void MenuHomeLand::Show()
{
    AMenu::Display();
    SetShown(objWorkInfo.Get(), false);
    SetShown(btnBack, true);
}

bool MenuHomeLand::IsWorkViewOpen() const
{
    return IsDisplayed() && objWorkInfo && objWorkInfo->IsActiveSelf();
}

bool MenuHomeLand::IsCountingDown(const HomeLandProducer& producer) const
{
    const engine::RoutineScheduler* routines = GetRoutines();
    // Close does not stop the routine, so this can hold while the work view is hidden;
    // IsWorkViewOpen answers that other question.
    return curProducer.Get() == &producer && routines && routines->IsRunning(_countDown);
}

void MenuHomeLand::Display(HomeLandProducer* producer)
{
    if (!producer) return;
    AMenu::Display();
    HomeLandMap::IsFree = false;
    // A Close shortly before may still have its timer pending; left running, it would set IsFree
    // to true underneath the open work view.
    StopRoutine(_free);
    SetShown(btnBack, false);
    SetShown(objWorkInfo.Get(), true);
    curProducer = producer;
    // A request left over from the previous producer would swallow a step of the new countdown and
    // overwrite its start value.
    forceStopCountDown = false;
    if (txtRewardCount) txtRewardCount->SetText(fmt::format("+{}", producer->produceCount));
    if (txtTitle) txtTitle->SetText(producer->strTitle);
    if (txtDes) txtDes->SetText(producer->strDes);
    // Has to come before StartCountDown, which copies ProduceLeftTimes, and before the widgets,
    // which read the pile and hunger that the settlement changes.
    SettleShownProducer();
    StartCountDown();
    ShowProduceCount();
    ShowHungerValue();
    ShowWorkerInfo();
    const Game* g = game();
    for (const engine::Ref<engine::Image>& image : imgRewards)
        if (image && g) image->sprite = g->GetBonusData(producer->bonusType).LargeIcon;
    // Decided once per display: the button does not appear later if a video becomes ready while
    // the view is open.
    SetShown(btnDoubleReward, SDKManager::IsAdReady(SDKManager::Vi_HomeLandDouble, true));
    // Entries are shared by the producers, so their marks are redone on each display: a slot
    // working anywhere is marked as working, and the selection left by the last producer is
    // cleared.
    for (const auto& [capture, item] : allWorkItems) {
        if (!item) continue;
        if (capture->WorkingType != WorkingType::None)
            item->Working();
        else
            item->Resign();
        item->Unselect();
    }
    // Cleared before the search, so a producer without a worker leaves both empty; Resign then
    // does nothing and ChangeWorker asks for a selection.
    curWorkItem.Reset();
    selectWorkItem.Reset();
    if (producer->CurCapture)
        for (const auto& [capture, item] : allWorkItems)
            if (item && capture->Id == producer->CurCapture->Id) {
                curWorkItem = item;
                selectWorkItem = item;
                item->Select();
                break;
            }
}

void MenuHomeLand::Hide()
{
    AMenu::Hide();
    SetShown(btnBack, true);
    SetShown(objWorkInfo.Get(), false);
    // Freed at once, unlike in Close, where the map waits for FreeDelay.
    HomeLandMap::IsFree = true;
    StopCountDown();
}

void MenuHomeLand::SettleShownProducer()
{
    HomeLandProducer* producer = curProducer.Get();
    if (!producer) return;
    if (producer->CurCapture && producer->CurCapture->MonsterId == -1) {
        // Its monster left without the work being let go: the producer is free again.
        engine::log::Warn("MenuHomeLand: slot {} works without a monster; it is let go", producer->CurCapture->Id);
        if (HomeLand* land = homeLand()) land->FireWorker(producer->CurCapture);
    }
    // The argument is the producer's own worker, so the check inside passes even when there is
    // none. In that case the elapsed time is dropped and the clock restarts, and a worker hired
    // later is not paid for the idle time.
    producer->HungerValueChanged(producer->CurCapture);
}

// --- buttons ---

void MenuHomeLand::Back()
{
    if (HomeLand* land = homeLand()) land->DestroyMap();
    if (Game* g = game()) g->SetState(GameStates::Home);
}

void MenuHomeLand::Close()
{
    SetShown(objWorkInfo.Get(), false);
    SetShown(btnBack, true);
    // Cancelling the earlier timer keeps a single one pending, so a second Close starts the full
    // delay again.
    StopRoutine(_free);
    // Until the delay has passed the map does not count as free, so a touch beginning in that time
    // starts no drag.
    _free = InvokeCallback(FreeDelay, [] { HomeLandMap::IsFree = true; });
}

void MenuHomeLand::WorkItemSelect(WorkerItem& item)
{
    // Just the entry that loses the selection is updated here; the producer's worker stays the
    // same until ChangeWorker is pressed.
    if (WorkerItem* previous = selectWorkItem.Get()) previous->Unselect();
    selectWorkItem = &item;
}

void MenuHomeLand::ChangeWorker()
{
    HomeLandProducer* producer = curProducer.Get();
    WorkerItem* selected = selectWorkItem.Get();
    if (!producer) return;
    if (!selected || !selected->capture) {
        QvCanvas::ShowTips("请先选择一个精灵");
        return;
    }
    const std::shared_ptr<Capture> capture = selected->capture;
    // Refuses this producer's own worker as well as a slot employed at another one, so a slot
    // never gets a second job from this button.
    if (capture == producer->CurCapture || capture->WorkingType != WorkingType::None) {
        QvCanvas::ShowTips("精灵正在工作");
        return;
    }
    // The time until now is the old worker's.
    producer->HungerValueChanged(producer->CurCapture);
    // Marks the old worker's entry as idle while curWorkItem still points to it; the next line
    // overwrites that reference.
    if (WorkerItem* current = curWorkItem.Get()) current->Resign();
    curWorkItem = selected;
    producer->ChangeWorker(capture);
    if (HomeLand* land = homeLand()) land->ShowBubbles(capture);
    selected->Working();
    // The countdown still holds the old worker's seconds. If it stood at 40 of 60, the next step
    // sets it to 1 and leaves the label alone, and the step after that counts 2 and shows 58 s
    // left.
    forceStopCountDown = true;
    ShowWorkerInfo();
    ShowProduceCount();
    ShowHungerValue();
    SDKManager::ShowInterstitial(SDKManager::Int_ChangeWorker, false, false);
}

void MenuHomeLand::Resign()
{
    HomeLandProducer* producer = curProducer.Get();
    WorkerItem* current = curWorkItem.Get();
    if (!producer || !current) return;
    // Pays the leaving worker for the time up to now; ChangeWorker below throws away whatever is
    // still carried.
    producer->HungerValueChanged(producer->CurCapture);
    current->Resign();
    if (HomeLand* land = homeLand()) land->HideBubbles(current->capture);
    curWorkItem.Reset();
    producer->ChangeWorker(nullptr);
    forceStopCountDown = true;
    ShowWorkerInfo();
    ShowProduceCount();
    ShowHungerValue();
}

void MenuHomeLand::RewardClick(bool isDouble)
{
    HomeLandProducer* producer = curProducer.Get();
    // Tested here as well as through the buttons' interactable flag, so an empty pile neither
    // plays a video nor shows an interstitial.
    if (!producer || producer->Produces() <= 0) return;
    if (!isDouble) {
        producer->Collect(1);
        ShowProduceCount();
        SDKManager::ShowInterstitial(SDKManager::Int_HomeLandReward, false, false);
        return;
    }
    engine::Ref<MenuHomeLand> self = this;
    engine::Ref<HomeLandProducer> shown = producer;
    _gate.ShowVideo(SDKManager::Vi_HomeLandDouble, [self, shown] {
        // Either object may be gone by the time the video ends, so both are checked before the
        // payment.
        if (!self || !shown) return;
        // Collect reads the pile now, not at the press, so units made while the video played are
        // doubled too. The producer was fixed at the press, so showing another one meanwhile does
        // not redirect the payment.
        shown->Collect(2);
        self->ShowProduceCount();
    });
}

// --- what the work view shows ---

void MenuHomeLand::ShowProduceCount()
{
    const HomeLandProducer* producer = curProducer.Get();
    const int n = producer ? producer->Produces() : 0;
    for (const engine::Ref<engine::Button>& button : {btnReward, btnDoubleReward})
        if (button) button->interactable = n > 0;
    if (txtProduceCount) txtProduceCount->SetText(fmt::format("已产出：{}个", n));
    const int capacity = producer ? producer->maxCount : 0;
    // A capacity of 0 gives an empty bar instead of a division by zero; 30 units of 120 fill a
    // quarter of it.
    if (imgStoreFill)
        imgStoreFill->fillAmount = capacity > 0 ? std::clamp(static_cast<float>(n) / capacity, 0.0f, 1.0f) : 0.0f;
    if (txtStoreFill) txtStoreFill->SetText(fmt::format("{}/{}", n, capacity));
}

void MenuHomeLand::ShowHungerValue()
{
    const HomeLandProducer* producer = curProducer.Get();
    const int hunger = producer && producer->HasWorkingMonster() ? producer->CurCapture->GetHungerValue() : 0;
    // With hunger 3 the pips at 0, 1 and 2 are lit and the rest are off. Hunger beyond the number
    // of pips lights them all, and no worker lights none.
    for (std::size_t i = 0; i < hungerProgress.size(); ++i)
        SetShown(hungerProgress[i].Get(), static_cast<int>(i) < hunger);
}

void MenuHomeLand::ShowWorkerInfo()
{
    const HomeLandProducer* producer = curProducer.Get();
    if (!producer) return;
    const Monster* worker = producer->Worker();
    if (!worker) {
        if (imgWorker) {
            // Alpha 0 makes the picture invisible, which is why the branch for a present worker
            // has to set the colour back to white.
            imgWorker->color = engine::Color(0, 0, 0, 0);
            imgWorker->sprite = nullptr;
        }
        if (txtName) txtName->SetText("");
        return;
    }
    if (imgWorker) {
        imgWorker->color = engine::Color::White();
        imgWorker->sprite = worker->monsterCustomization.spriteMonster;
    }
    // CurCapture needs no check here, since Worker returns a species only when a capture with a
    // monster is set.
    if (txtName) txtName->SetText(worker->Name(producer->CurCapture->Id));
}

// --- the worker list ---

void MenuHomeLand::AddWorkItem(const std::shared_ptr<Capture>& capture)
{
    // One entry per slot: adding the same capture again changes nothing.
    if (!capture || allWorkItems.count(capture)) return;
    if (!pfWorkItem || !workItemNode) {
        engine::log::Error("MenuHomeLand: no entry template or container; slot {} has no entry", capture->Id);
        return;
    }
    engine::GameObject* object = GetScene()->Instantiate(*pfWorkItem, workItemNode.Get());
    object->SetName("WorkerItem" + std::to_string(capture->Id));
    WorkerItem* item = object->GetComponent<WorkerItem>();
    if (!item) {
        engine::log::Error("MenuHomeLand: the entry template carries no WorkerItem");
        // The copy is already in the list's container, so it is removed at once rather than left
        // there as an entry nobody tracks.
        GetScene()->DestroyImmediate(object);
        return;
    }
    item->Init(capture, [this](WorkerItem& selected) { WorkItemSelect(selected); });
    allWorkItems[capture] = item;
    // A slot without a monster still gets an entry, kept hidden, so that ChangeCaptureMonster can
    // show it when a monster moves in.
    if (capture->MonsterId != -1)
        item->Show(PictureOf(resourcesManager(), *capture));
    else
        item->Hide();
    if (capture->WorkingType != WorkingType::None) item->Working();
}

WorkerItem* MenuHomeLand::GetWorkItem(const std::shared_ptr<Capture>& capture) const
{
    // Looked up with find because indexing would add an empty entry for an unknown slot; the
    // result is null then.
    auto it = allWorkItems.find(capture);
    return it == allWorkItems.end() ? nullptr : it->second.Get();
}

void MenuHomeLand::ChangeCaptureMonster(const std::shared_ptr<Capture>& capture, bool fireWorker)
{
    if (WorkerItem* item = GetWorkItem(capture)) {
        if (capture->MonsterId == -1) {
            item->Hide();
        } else {
            item->Show(PictureOf(resourcesManager(), *capture));
            ShowWorkerInfo();
        }
    }
    if (!fireWorker) return;
    HomeLand* land = homeLand();
    if (!land) return;
    // Read before the firing, since a producer that lets its worker go clears CurCapture and the
    // comparison would no longer match.
    const bool shownWorker = curProducer && curProducer->CurCapture == capture;
    land->FireWorker(capture);
    if (WorkerItem* item = GetWorkItem(capture)) item->Resign();
    if (shownWorker) {
        if (curWorkItem && curWorkItem->capture == capture) curWorkItem.Reset();
        // The seconds counted so far belonged to the fired worker, so the countdown is told to
        // start over.
        forceStopCountDown = true;
        ShowWorkerInfo();
        ShowHungerValue();
    }
}

// --- the countdown ---

void MenuHomeLand::StartCountDown()
{
    // Two routines running together would both advance countDownStartTimes, and units would come
    // twice as fast.
    StopCountDown();
    const HomeLandProducer* producer = curProducer.Get();
    // Continues the cycle the settlement left unfinished instead of starting at 0.
    countDownStartTimes = producer ? producer->ProduceLeftTimes : 0;
    if (engine::RoutineScheduler* routines = GetRoutines()) _countDown = routines->Start(*this, CountDown());
}

void MenuHomeLand::StopCountDown()
{
    StopRoutine(_countDown);
    _countDown = {};
}

engine::Routine MenuHomeLand::CountDown()
{
    while (true) {
        // The step runs before the wait, so the label is filled as soon as the routine starts and
        // not a second later.
        CountDownStep();
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

void MenuHomeLand::SetLeftTime(const std::string& text)
{
    if (txtLeftTime) txtLeftTime->SetText(text);
}

void MenuHomeLand::CountDownStep()
{
    HomeLandProducer* producer = curProducer.Get();
    if (!producer) return;
    // Uses up the request raised by a worker change. The label keeps its old text for this one
    // step, and the branches below see the new state on the next.
    if (forceStopCountDown) {
        forceStopCountDown = false;
        countDownStartTimes = 1;
        return;
    }
    // The order decides which message wins: a missing worker comes before a full store, and a full
    // store before a tired worker. In these idle branches countDownStartTimes does not advance, so
    // no cycle progresses.
    if (!producer->CurCapture) {
        SetLeftTime("没有精灵在工作");
    } else if (producer->Produces() >= producer->maxCount) {
        SetLeftTime("已达到最大产出");
    } else if (producer->CurCapture->GetHungerValue() < producer->consumeCount) {
        SetLeftTime("精灵体力不足");
    } else if (producer->CurCapture->MonsterId == -1) {
        engine::log::Error("没有精灵在工作");
        SetLeftTime("没有精灵在工作");
    } else {
        // With 60 s a cycle and 20 s carried, the first step counts 21 and shows 39 s left.
        countDownStartTimes += 1;
        const float left = producer->produceIntervalTimes - countDownStartTimes;
        // A remainder of exactly 0 is still just displayed; the unit is made on the step that
        // takes it below 0.
        if (left >= 0) {
            SetLeftTime(CommonTools::FloatToTimeFormat(left, false));
        } else {
            SetLeftTime("0:00");
            // The branches above have already ruled out a full store and too little hunger, which
            // this call does not check itself.
            producer->AddProduceOneTimes();
            ShowProduceCount();
            ShowHungerValue();
            countDownStartTimes = 1 - left;
            // Moves the producer's settlement clock to now; without it the next HungerValueChanged
            // would pay again for the seconds that made this unit.
            producer->SyncSettlement(countDownStartTimes);
        }
    }
}
