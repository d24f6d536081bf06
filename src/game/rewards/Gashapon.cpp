/*
 * Runs a prize machine menu with a limited number of free draws and further draws paid by video.
 * Display unlocks the controls, rolls the daily allowance over and chooses the free button's
 * state; Update then ticks the cool-down about once a second. Both kinds of draw end in Reward,
 * which picks a row, grants it, fills the popup and starts the animation, so the prize is granted
 * before it is seen. The day, the count of used draws and the cool-down's end are kept in
 * PrefStore, while _drawing blocks presses during the animation.
 */
#include "game/rewards/Gashapon.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim2d/SkeletonData.h"
#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/Capture.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/Game.h"
#include "game/data/ResourcesManager.h"
#include "game/infra/CommonTools.h"
#include "game/monsters/Monster.h"

namespace {

// Popup picture sizes for the bonus icons; monsters pass no size and take their sprite's own pixel
// size.
constexpr engine::Vector2 ConsumableSize{400, 271};
constexpr engine::Vector2 CaptureSize{400, 400};

engine::PrefStore* Prefs(const engine::Component& component)
{
    const engine::Scene* scene = component.GetScene();
    return scene ? scene->GetContext().Get<engine::PrefStore>() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable)
{
    if (button) button->interactable = interactable;
}

}  // namespace

void Gashapon::Awake()
{
    AMenu::Awake();
    // One handler serves all these buttons and tells them apart by pointer, so each listener
    // captures its own.
    for (engine::Button* button : {btnTips.Get(), btnFree.Get(), btnVideo.Get(), btnClose.Get(), btnCloseTips.Get(),
                                   btnConfirmReward.Get()})
        if (button) button->onClick.AddListener(this, [this, button] { OnClilck(button); });
    // Animation 1 is the draw and animation 0 the idle loop that PlayGashaponAnim returns to. With
    // fewer than two, animName is not set here and the draw clip is skipped, while prizes are
    // still granted.
    if (skeletonGraphic && skeletonGraphic->skeletonData && skeletonGraphic->skeletonData->animations.size() > 1) {
        const engine::SkeletonAnimation& draw = skeletonGraphic->skeletonData->animations[1];
        animName = draw.name;
        animDurations = draw.duration;
    } else {
        engine::log::Error("Gashapon: the machine has no draw animation (its second); draws show no animation");
    }
}

engine::DateTime Gashapon::Now() const
{
    return CommonTools::Now(GetScene());
}

// --- the saved dates ---

engine::DateTime Gashapon::SaveDay()
{
    engine::PrefStore* prefs = Prefs(*this);
    const engine::DateTime now = Now();
    const std::string text = prefs ? prefs->GetString(GashaponDate, DefaultDate) : DefaultDate;
    const std::optional<engine::DateTime> day = engine::DateTime::Parse(text);
    if (day && *day <= now) return *day;
    // Read as today: the allowance is not reset again today, and tomorrow resets it as usual.
    engine::log::Warn("Gashapon: the saved day '{}' {}; read and stored as {}", text,
                      day ? "lies ahead of the clock" : "does not parse", now.ToString());
    SaveDay(now);
    return now;
}

void Gashapon::SaveDay(const engine::DateTime& day)
{
    // Written with ToString and read back with Parse, so a change to the format must keep both in
    // step.
    if (engine::PrefStore* prefs = Prefs(*this)) prefs->SetString(GashaponDate, day.ToString());
}

engine::DateTime Gashapon::SaveCountDown()
{
    engine::PrefStore* prefs = Prefs(*this);
    const engine::DateTime now = Now();
    const std::string text = prefs ? prefs->GetString(GashaponFreeCountDown, DefaultDate) : DefaultDate;
    const std::optional<engine::DateTime> end = engine::DateTime::Parse(text);
    if (!end) {
        engine::log::Warn("Gashapon: the saved cool-down end '{}' does not parse; the free draw is available", text);
        // An end equal to now leaves no time to wait, and storing it replaces the unreadable text.
        SaveCountDown(now);
        return now;
    }
    // No cool-down lasts longer than one: an end further off was saved before the clock went back.
    const engine::DateTime latest = now.AddSeconds(static_cast<std::int64_t>(std::ceil(gashaponTimes.countDownSeconds)));
    // With a 300-second cool-down, an end saved 900 seconds ahead is cut to 300 seconds from now.
    if (*end > latest) {
        engine::log::Warn("Gashapon: the saved cool-down end '{}' lies beyond one cool-down from now; stored as {}", text,
                          latest.ToString());
        SaveCountDown(latest);
        return latest;
    }
    return *end;
}

void Gashapon::SaveCountDown(const engine::DateTime& time)
{
    if (engine::PrefStore* prefs = Prefs(*this)) prefs->SetString(GashaponFreeCountDown, time.ToString());
}

int Gashapon::GetFreeRewardTims() const
{
    const engine::PrefStore* prefs = Prefs(*this);
    return prefs ? prefs->GetInt(GashaponFreeRewardTime, 0) : 0;
}

void Gashapon::AddFreeRewardTimes()
{
    if (engine::PrefStore* prefs = Prefs(*this)) prefs->SetInt(GashaponFreeRewardTime, GetFreeRewardTims() + 1);
}

// --- opening and closing ---

void Gashapon::Display()
{
    AMenu::Display();
    // A draw cut short by a close left the controls locked: its prize is already granted.
    _drawing = false;
    if (canvasGroup) canvasGroup->interactable = true;
    SetShown(objReward, false);
    SetShown(objTips, false);
    if (btnVideo) btnVideo->GetGameObject()->SetActive(SDKManager::IsAdReady(SDKManager::Vi_Gashapon, true));
    const engine::DateTime now = Now();
    // SaveDay may itself store today's date when the saved one is unusable. This block has to run
    // before SetFreeState, which reads the count that may be cleared here and may disable the
    // button again for a cool-down still running from yesterday.
    if (CommonTools::IsNewDay(SaveDay(), now, false)) {
        SaveDay(now);
        RefreshFreeRewardTimes();
    }
    SetFreeState();
    updateInterval = 0;
    // Remembered before the mini video is hidden, so that Hide can bring it back only if it was
    // showing.
    showMiniVideo = QvCanvas::IsShowingMiniVideo;
    QvCanvas::HideMiniVideo();
}

void Gashapon::Hide()
{
    // Stopping the routine keeps the prize popup from opening on a closed menu. It also skips the
    // routine's own unlocking, which Display does instead.
    if (engine::RoutineScheduler* routines = GetRoutines()) routines->Stop(_drawRoutine);
    AMenu::Hide();
    if (showMiniVideo) QvCanvas::ShowMiniVideo();
}

// --- the free button ---

void Gashapon::ShowLeftTimes(int used)
{
    // With 5 free draws and 2 used it shows 3.
    if (txtLeftRewardTimes) txtLeftRewardTimes->SetText(fmt::format("免费领取次数：{}", gashaponTimes.freeTimes - used));
}

void Gashapon::RefreshFreeRewardTimes()
{
    // Only the count is cleared; the saved end of the cool-down stays as it is.
    if (engine::PrefStore* prefs = Prefs(*this)) prefs->SetInt(GashaponFreeRewardTime, 0);
    ShowLeftTimes(0);
    SetInteractable(btnFree, true);
}

void Gashapon::SetFreeState()
{
    const int used = GetFreeRewardTims();
    // A used-up allowance is tested before the cool-down, so no clock runs towards a draw that is
    // not there. The comparison also covers a saved count above freeTimes, as after the limit is
    // lowered.
    if (used >= gashaponTimes.freeTimes) {
        SetFreeDisableState();
        return;
    }
    // Computed from the saved end, so the cool-down goes on while the menu is closed.
    countDownTimes = static_cast<float>(CommonTools::InverseSeconds(Now(), SaveCountDown()));
    if (countDownTimes <= 0) SetFreeRewardState();
    else SetFreeCountDownState(false);
}

void Gashapon::SetFreeDisableState()
{
    ShowLeftTimes(GetFreeRewardTims());
    // At 0 the clock falls through to Tick's second branch, where the used-up count keeps the
    // button disabled.
    countDownTimes = 0;
    if (txtCountDownTimes) txtCountDownTimes->GetGameObject()->SetActive(false);
    SetInteractable(btnFree, false);
}

void Gashapon::SetFreeRewardState()
{
    ShowLeftTimes(GetFreeRewardTims());
    if (txtCountDownTimes) txtCountDownTimes->GetGameObject()->SetActive(false);
    SetInteractable(btnFree, true);
}

void Gashapon::SetFreeCountDownState(bool isStart)
{
    ShowLeftTimes(GetFreeRewardTims());
    // Only a fresh draw starts and saves a new cool-down. SetFreeState passes false because it has
    // already set countDownTimes from the saved end, which must not be pushed back.
    if (isStart) {
        // The saved end takes whole seconds, so 90.5 is rounded up to 91 rather than cut short.
        SaveCountDown(Now().AddSeconds(static_cast<std::int64_t>(std::ceil(gashaponTimes.countDownSeconds))));
        countDownTimes = gashaponTimes.countDownSeconds;
        updateInterval = 0;  // the clock shows at once
    }
    SetInteractable(btnFree, false);
    if (txtCountDownTimes) txtCountDownTimes->GetGameObject()->SetActive(true);
}

// --- the clock ---

void Gashapon::Update()
{
    updateInterval -= GetTime().GetDeltaTime();
    if (updateInterval > 0) return;
    // Adding 1 instead of assigning it carries the overshoot over: from -0.02 the next tick is due
    // in 0.98 seconds, so ticks do not drift.
    updateInterval += 1;
    if (updateInterval <= 0) updateInterval = 1;  // a long pause ticks once, not once per second missed
    Tick();
}

void Gashapon::Tick()
{
    // The value is shown before it is reduced: from 3 the ticks show 3, 2 and 1, and the fourth
    // frees the button. Rounding up keeps a last half second from showing as 0.
    if (countDownTimes > 0) {
        if (txtCountDownTimes) txtCountDownTimes->SetText(CommonTools::FloatToTimeFormat(std::ceil(countDownTimes), false));
        countDownTimes -= 1;
    } else if (GetFreeRewardTims() < gashaponTimes.freeTimes) {
        SetFreeRewardState();
    }
}

// --- the buttons ---

void Gashapon::OnClilck(engine::Button* button)
{
    if (!button || !_gate.TryBegin(*this)) return;
    // Nothing reacts during the draw, however a press got here.
    if (_drawing) return;
    if (button == btnFree.Get()) FreeDraw();
    else if (button == btnVideo.Get()) VideoDraw();
    else if (button == btnTips.Get()) SetShown(objTips, true);
    else if (button == btnCloseTips.Get()) SetShown(objTips, false);
    else if (button == btnConfirmReward.Get()) ConfirmReward();
    else if (button == btnClose.Get()) Hide();
}

void Gashapon::FreeDraw()
{
    // The button's state is the rule's: a free draw is there while one is left and no cool-down runs.
    if (!btnFree || !btnFree->interactable) return;
    // A draw that fails returns here and uses up no free draw.
    if (!Reward()) return;
    rewardByVideo = false;
    // Counted before the state is chosen, since both branches read the saved count. With 3 free
    // draws and 2 used, this makes 3, and the button is disabled without starting a cool-down.
    AddFreeRewardTimes();
    if (GetFreeRewardTims() < gashaponTimes.freeTimes) SetFreeCountDownState(true);
    else SetFreeDisableState();
}

void Gashapon::VideoDraw()
{
    engine::Ref<Gashapon> self = this;
    _gate.ShowVideo(SDKManager::Vi_Gashapon, [self] {
        // The state is tested again because the menu may have been destroyed or closed, or another
        // draw started, while the video ran.
        if (!self || self->_drawing || !self->IsDisplayed()) return;
        if (self->Reward()) self->rewardByVideo = true;
    });
}

void Gashapon::ConfirmReward()
{
    SetShown(objReward, false);
    // A free draw is followed by an interstitial once its prize is confirmed; a draw paid by video
    // is not.
    if (!rewardByVideo) SDKManager::ShowInterstitial(SDKManager::Int_GetGashapon, false, false);
}

// --- the draw ---

bool Gashapon::Reward()
{
    GameBridge* bridge = GameBridge::Ins.Get();
    if (gashaponReward.empty() || !bridge) {
        engine::log::Error("Gashapon: {}; nothing drawn", gashaponReward.empty() ? "the reward table is empty" : "no reward bridge");
        return false;
    }
    // The weights follow the table, whenever it was set.
    rewardProp.clear();
    // Each weight keeps its row's position, because the index drawn from rewardProp is used
    // directly on gashaponReward. Leaving rows out here would pay the wrong prize.
    for (const GashaponReward& row : gashaponReward) rewardProp.push_back(row.prop);
    const int index = CommonTools::RandomProbability(rewardProp, GetRandom());
    const GashaponReward& row = gashaponReward[static_cast<std::size_t>(index)];
    if (txtReward) txtReward->SetText(fmt::format("X{}", row.count));
    const Game* owner = game();
    switch (row.bonusType) {
    case BonusType::MonsterBerry:
    case BonusType::ForestSprings:
    case BonusType::LeafFood:
    case BonusType::GeneralCapture:
    case BonusType::AdvancedCapture: {
        bridge->IssueBonus(row.bonusType, row.count, 1, false);
        const bool capture = row.bonusType == BonusType::GeneralCapture || row.bonusType == BonusType::AdvancedCapture;
        // Without a Game the bonus is still issued, but the popup gets no picture and an empty
        // name.
        const BonusData* data = owner ? &owner->GetBonusData(row.bonusType) : nullptr;
        ShowPrize(data ? data->LargeIcon : nullptr, capture ? CaptureSize : ConsumableSize, data ? data->Name : "");
        break;
    }
    default: {
        // A monster of that class; without one the popup keeps its previous picture.
        const std::shared_ptr<Capture> capture = bridge->IssueRandomMonster(row.bonusType, 1, false);
        const ResourcesManager* resources = resourcesManager();
        const Monster* monster = capture && resources ? resources->GetMonster(capture->MonsterId) : nullptr;
        if (monster) ShowPrize(monster->monsterCustomization.spriteMonster, std::nullopt, monster->monsterCustomization.name);
        break;
    }
    }
    // The reference is tested when the animation ends, as the menu may be gone by then.
    engine::Ref<Gashapon> self = this;
    PlayGashaponAnim([self] {
        if (self) SetShown(self->objReward, true);
    });
    return true;
}

void Gashapon::ShowPrize(const std::shared_ptr<engine::Sprite>& picture, std::optional<engine::Vector2> size,
                         const std::string& name)
{
    if (txtRewardName) txtRewardName->SetText(name);
    if (!imgReward) return;
    imgReward->sprite = picture;
    engine::RectTransform* rect = engine::RectTransform::Of(*imgReward->GetGameObject());
    if (!rect) return;
    // A given size wins. Otherwise the sprite's share of its texture is turned into pixels: uv
    // 0.25 to 0.75 on a texture 1024 wide gives 512. The absolute value keeps the size positive
    // when the uv corners are flipped.
    if (size) {
        rect->sizeDelta = *size;
    } else if (picture && picture->texture) {
        const engine::Vector2 uv = glm::abs(picture->uvMax - picture->uvMin);
        rect->sizeDelta = {uv.x * static_cast<float>(picture->texture->GetWidth()),
                           uv.y * static_cast<float>(picture->texture->GetHeight())};
    }
}

void Gashapon::PlayGashaponAnim(std::function<void()> callback)
{
    engine::RoutineScheduler* routines = GetRoutines();
    // Checked before the controls are locked, since without a scheduler no routine would unlock
    // them.
    if (!routines) return;
    routines->Stop(_drawRoutine);
    if (canvasGroup) canvasGroup->interactable = false;
    _drawing = true;
    const int loopTimes = GetRandom().Range(MinLoops, MaxLoops + 1);
    // The lambda captures nothing and takes its values as parameters: a coroutine copies
    // parameters into its frame, while captures would die with the temporary lambda at the end of
    // this statement, before the first wait is over.
    _drawRoutine = routines->Start(*this, [](Gashapon* self, int loops, std::function<void()> done) -> engine::Routine {
        for (int i = 0; i < loops; ++i) {
            if (self->skeletonGraphic && !self->animName.empty())
                self->skeletonGraphic->GetAnimationState().SetAnimation(0, self->animName, false);
            // Each loop waits one clip length, so 3 loops of a 1.5-second clip hold the popup back
            // for 4.5 seconds.
            co_await engine::WaitForSeconds(self->animDurations);
        }
        // Back to the machine's idle loop.
        if (self->skeletonGraphic && self->skeletonGraphic->skeletonData && !self->skeletonGraphic->skeletonData->animations.empty())
            self->skeletonGraphic->GetAnimationState().SetAnimation(0, 0, true);
        // Unlocked before the callback, so the popup opens with its controls already usable.
        if (self->canvasGroup) self->canvasGroup->interactable = true;
        self->_drawing = false;
        if (done) done();
    }(this, loopTimes, std::move(callback)));
}

void Gashapon::RemapRefs(const engine::RefRemap& remap)
{
    // The lists hold pointers to the members, so remap works on the menu's own references and not
    // on copies.
    for (engine::Ref<engine::Text>* text : {&txtLeftRewardTimes, &txtCountDownTimes, &txtReward, &txtRewardName}) remap(*text);
    for (engine::Ref<engine::Button>* button : {&btnTips, &btnFree, &btnVideo, &btnClose, &btnCloseTips, &btnConfirmReward})
        remap(*button);
    remap(skeletonGraphic);
    remap(canvasGroup);
    remap(objTips);
    remap(imgReward);
    remap(objReward);
}
