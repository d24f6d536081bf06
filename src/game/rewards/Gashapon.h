#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"
#include "game/rewards/GashaponReward.h"
#include "game/rewards/GashaponTimes.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class SkeletonGraphic;
struct Sprite;
class Text;
}  // namespace engine

// The prize machine opened from the home menu. A draw picks one row of the weighted reward table,
// grants it at once through the reward bridge (so closing the game during the machine's animation
// loses nothing), plays the machine's draw animation 5 to 7 times with the controls locked, then
// shows the reward popup with the prize's picture and amount. The player has freeTimes free draws a
// calendar day, one cool-down of countDownSeconds after each but the last; a rewarded video buys a
// draw at any time, without touching the free allowance. A free draw's popup is followed by the
// interstitial Int_GetGashapon when it is confirmed.
//
// Saved straight in the preference store: "GashaponDate" (the day the allowance was last reset,
// default "1970-1-1"), "GashaponFreeRewardTimes" (free draws used that day) and
// "GashaponFreeCountDown" (when the next free draw becomes available, default "1970-1-1"). The
// allowance resets at the first opening on a later calendar date; the cool-down's end is stored, so
// it runs on while the game is closed, and a new day does not cut it short. A stored date that does
// not parse reads as now (no reset that day; the free draw available), one that lies ahead of the
// clock (the clock was moved back) is brought back to now (the day) or to one cool-down from now
// (the cool-down's end); either is logged and stored mended.
//
// While shown it ticks once a second of game time: the cool-down clock ("mm:ss") counts down and
// the free button comes back once it has run out.
//
// Lifecycle: Awake (first display) wires the buttons and takes the draw animation (the machine's
// second animation: its name and duration); each draw takes the weights of the table. Hiding the menu stops a
// running draw; its prize was already granted and the next Display unlocks the controls.
class Gashapon final : public AMenu {
    ENGINE_COMPONENT(Gashapon)
public:
    static constexpr const char* GashaponDate = "GashaponDate";
    static constexpr const char* GashaponFreeRewardTime = "GashaponFreeRewardTimes";
    static constexpr const char* GashaponFreeCountDown = "GashaponFreeCountDown";
    static constexpr const char* DefaultDate = "1970-1-1";
    static constexpr int MinLoops = 5;  // draw animations per draw, drawn uniformly from 5 to 7
    static constexpr int MaxLoops = 7;

    std::vector<GashaponReward> gashaponReward;
    GashaponTimes gashaponTimes;
    engine::Ref<engine::Text> txtLeftRewardTimes;
    engine::Ref<engine::Text> txtCountDownTimes;
    engine::Ref<engine::Button> btnTips;
    engine::Ref<engine::Button> btnFree;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;  // the machine
    engine::Ref<engine::CanvasGroup> canvasGroup;          // the menu's controls
    engine::Ref<engine::Button> btnCloseTips;
    engine::Ref<engine::GameObject> objTips;  // the rules panel
    engine::Ref<engine::Button> btnConfirmReward;
    engine::Ref<engine::Image> imgReward;
    engine::Ref<engine::Text> txtReward;
    engine::Ref<engine::Text> txtRewardName;  // what the prize is
    engine::Ref<engine::GameObject> objReward;  // the reward popup
    std::string animName;
    float animDurations = 0;    // seconds
    float countDownTimes = 0;   // seconds of cool-down left, as shown
    std::vector<int> rewardProp;  // the table's weights, in row order
    bool rewardByVideo = false;
    bool showMiniVideo = false;
    float updateInterval = 0;   // seconds to the next tick

    void Display() override;
    void Hide() override;
    void OnClilck(engine::Button* button);

    // One draw: the prize granted, then the animation and the popup. False when the table is empty.
    bool Reward();
    void PlayGashaponAnim(std::function<void()> callback);
    bool IsDrawing() const { return _drawing; }

    void RefreshFreeRewardTimes();
    void SetFreeState();
    void SetFreeDisableState();
    void SetFreeRewardState();
    void SetFreeCountDownState(bool isStart);
    int GetFreeRewardTims() const;
    void AddFreeRewardTimes();

    engine::DateTime SaveDay();
    void SaveDay(const engine::DateTime& day);
    engine::DateTime SaveCountDown();
    void SaveCountDown(const engine::DateTime& time);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void FreeDraw();
    void VideoDraw();
    void ConfirmReward();
    void ShowLeftTimes(int used);
    // The popup's picture at `size`, or at the picture's own size when none.
    void ShowPrize(const std::shared_ptr<engine::Sprite>& picture, std::optional<engine::Vector2> size, const std::string& name);
    void Tick();
    engine::DateTime Now() const;

    MenuActionGate _gate;
    bool _drawing = false;
    engine::RoutineHandle _drawRoutine;
};
