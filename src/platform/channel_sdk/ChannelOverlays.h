#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace platform {

// The simulated SDK's pages and dialogs.
enum class ChannelPage { Privacy, UserAgreement, MoreGames, ExitDialog };

// What the channel SDK draws over the game on the desktop: a root canvas "ChannelOverlay" above every
// canvas of the game, built on first use, holding
//   RewardedVideo (tTitle, tPlacement, tCountdown, tHint, bClose)     full screen, takes every press
//   Interstitial/Card (tTitle, tPlacement, bClose)                     full screen, takes every press
//   Privacy, UserAgreement, MoreGames (tTitle, tBody, bClose)          full screen, take every press
//   ExitDialog/Card (tTitle, bSure, bCancel)                           full screen, takes every press
//   <placement> for the banner and native placements                   rectangles that let presses through
// so that driver scripts click "ChannelOverlay/RewardedVideo/bClose". The view holds no ad rule: the
// services tell it what to show and hear its buttons through the callbacks they pass.
//
// Without a UI system in the engine nothing is built; the open/closed state is still kept, so the
// services behave the same (HasUi tells them that no press can ever close an overlay).
// Objects the game destroys are rebuilt on the next show. Main thread only.
class ChannelOverlays {
public:
    static constexpr std::string_view RootName = "ChannelOverlay";
    static constexpr int SortingOrder = 30000;
    // What a rewarded video says during its countdown and at its end, by whether it rewards.
    static constexpr std::string_view VideoHintRewards = "观看完整视频即可获得奖励";
    static constexpr std::string_view VideoHintNoReward = "本视频播放结束也不发放奖励";
    static constexpr std::string_view VideoEndRewards = "奖励已获得";
    static constexpr std::string_view VideoEndNoReward = "未获得奖励";

    explicit ChannelOverlays(engine::Scene& scene);
    ChannelOverlays(const ChannelOverlays&) = delete;
    ChannelOverlays& operator=(const ChannelOverlays&) = delete;

    bool HasUi() const;

    // --- full-screen ads: one at a time; `onClose` runs on a press of its close button ---
    // `rewards`: the video ends with a reward when watched to the end (its configured result is
    // success); its hint and the end of its countdown say which.
    void ShowRewardedVideo(std::string_view placement, int secondsLeft, bool rewards, std::function<void()> onClose);
    // The countdown; 0 shows that the video was watched to the end, and whether that rewards.
    void SetVideoSecondsLeft(int secondsLeft);
    void ShowInterstitial(std::string_view placement, std::function<void()> onClose);
    void HideAd();

    // --- placeholder rectangles, named after their placement ---
    // Across the bottom of the screen.
    void ShowBanner(std::string_view placement);
    // Over `target`'s screen rectangle while that is shown; without one, in the middle of the lower
    // half of the screen.
    void ShowNative(std::string_view placement, engine::Ref<engine::RectTransform> target);
    void HideRect(std::string_view placement);
    bool IsRectVisible(std::string_view placement) const;

    // --- pages ---
    // Privacy, UserAgreement, MoreGames: `onClose` runs on a press of bClose (after the page hid).
    void ShowPage(ChannelPage page, std::function<void()> onClose = {});
    // The exit dialog: bSure runs `onConfirm`, bCancel `onCancel`, both after it hid.
    void ShowExitDialog(std::function<void()> onConfirm, std::function<void()> onCancel = {});
    void HidePage(ChannelPage page);
    bool IsPageOpen(ChannelPage page) const { return _pages[Index(page)].open; }

    // The device's back key, for the full-screen overlay shown last (a full-screen ad or a page): it
    // acts as that overlay's close button, except on the exit dialog, which stays open. False when no
    // full-screen overlay is up.
    bool PressBack();

    // The root canvas object, null before the first show or without UI.
    engine::GameObject* GetRoot() const { return _root.Get(); }

private:
    struct PageState {
        bool open = false;
        std::uint64_t shownAt = 0;  // of the show serial
        engine::Ref<engine::GameObject> object;
        std::function<void()> onClose;    // bClose, or bCancel of the exit dialog
        std::function<void()> onConfirm;  // bSure of the exit dialog
    };
    static std::size_t Index(ChannelPage page) { return static_cast<std::size_t>(page); }

    engine::GameObject* EnsureRoot();
    engine::GameObject* EnsureVideo();
    engine::GameObject* EnsureInterstitial();
    engine::GameObject* EnsurePage(ChannelPage page);
    engine::GameObject* EnsureRect(std::string_view placement);
    void Listen(engine::GameObject& button, std::function<void()> onPress);
    void ClosePage(ChannelPage page, bool confirmed);
    void PressAdClose();

    engine::Scene& _scene;
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::GameObject> _video;
    engine::Ref<engine::Text> _videoCountdown;
    engine::Ref<engine::Text> _videoHint;
    bool _videoRewards = true;
    engine::Ref<engine::GameObject> _interstitial;
    std::function<void()> _onAdClose;
    bool _adOpen = false;
    std::uint64_t _adShownAt = 0;
    std::uint64_t _showSerial = 0;  // counts the shows of full-screen overlays: the last one is on top
    std::array<PageState, 4> _pages;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _rects;
    std::map<std::string, bool, std::less<>> _rectVisible;
};

}  // namespace platform
