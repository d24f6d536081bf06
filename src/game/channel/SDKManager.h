#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace engine {
class RectTransform;
}
namespace platform {
class ChannelSdk;
}

// The one facade over the channel SDK: every rewarded video, interstitial, native ad, banner, channel
// query, channel page and statistics event of the game goes through these static calls. It adds the
// game's own policy on top of the SDK: which kind of channel an interstitial is meant for, pausing
// the game during an interstitial, the toasts of a failed video and the count of watched videos.
//
// The calls reach the SDK of the live instance's scene (the instance lives on the "SDKManager" object
// of the scene; see ChannelCanvas). Without an instance or an installed SDK, queries answer no, a
// rewarded video fails (its failure callback and toast run at once) and everything else does nothing.
//
// SDK results arrive on a later frame on the main thread (platform::AdService); callbacks given here
// run then, never inside the call.
//
// Lifecycle: Init (the singleton's, at start-up) starts a run: the one-shot statistics flags and
// TestMode are reset, the loading event is sent, and TestMode is set for the test packages (common,
// sucai). In the game there is one run per process; tests boot several.
class SDKManager final : public ulm::Singleton<SDKManager> {
    ENGINE_COMPONENT(SDKManager)
public:
    // --- interstitial placements ---
    static constexpr std::string_view Int_WinNext = "game_win";
    static constexpr std::string_view Int_BackToMain = "level_win";
    static constexpr std::string_view Int_Retry = "restart_game";
    static constexpr std::string_view Int_Revenge = "game_fail";
    static constexpr std::string_view Int_Exchance = "activity_win";
    static constexpr std::string_view Int_LetHimGo = "extra_win";
    static constexpr std::string_view Int_ShrinkCaptures = "game_out";
    static constexpr std::string_view Int_CatchFail = "level_up";
    static constexpr std::string_view Int_IgnoreExchanceCapture = "activity_fail";
    static constexpr std::string_view Int_SignIn = "sign_game";
    static constexpr std::string_view Int_MonsterDetail = "extra_fail";
    static constexpr std::string_view Int_Achivement = "game_in";
    static constexpr std::string_view Int_ChangeWorker = "extra_fail";
    static constexpr std::string_view Int_HomeLandReward = "activity_fail";
    static constexpr std::string_view Int_GetGashapon = "upgrade_dj_rnpt";

    // --- rewarded-video placements ---
    static constexpr std::string_view Vi_Safari = "home_rnpt";
    static constexpr std::string_view Vi_Evolute = "shop_rnpt";
    static constexpr std::string_view Vi_AddSlot = "double_rnpt";
    static constexpr std::string_view Vi_KeepSafari = "dj_rnpt";
    static constexpr std::string_view Vi_Shop = "box_rnpt";
    static constexpr std::string_view Vi_Exchance = "skin_rnpt";
    static constexpr std::string_view Vi_PassLevel = "pass_rnpt";
    static constexpr std::string_view Vi_RepairCapture = "level_fail_rnpt";
    static constexpr std::string_view Vi_GetFruit = "level_win_rnpt";
    static constexpr std::string_view Vi_Pacify = "gift_rnpt";
    static constexpr std::string_view Vi_GetSpring = "mission_rnpt";
    static constexpr std::string_view Vi_ForceCatch = "fast_rnpt";
    static constexpr std::string_view Vi_ExchanceCapture = "add_energy_rnpt";
    static constexpr std::string_view Vi_SignIn = "buff_rnpt";
    static constexpr std::string_view Vi_Achivement = "upgrade_dj_rnpt";
    static constexpr std::string_view Vi_GetFood = "level_up_rnpt";
    static constexpr std::string_view Vi_ChangeName = "out_rnpt";
    static constexpr std::string_view Vi_HomeLandDouble = "coin_rnpt";
    static constexpr std::string_view Vi_HomeLandUnlock = "extra_rnpt";
    static constexpr std::string_view Vi_Gashapon = "dj_rnpt";
    static constexpr std::string_view Vi_NewYearGiftBag = "buff_rnpt";

    // --- placements the facade and the channel canvas name themselves ---
    static constexpr std::string_view ExitGamePlacement = "exit_game";  // interstitial of the exit popup
    static constexpr std::string_view NativePlacement = "load_msg";
    static constexpr std::string_view MiniVideoPlacement = "mini_video";
    static constexpr std::string_view BannerPlacement = "banner";

    // --- toasts of a rewarded video that gave no reward ---
    static constexpr std::string_view TipVideoFailed = "广告加载失败";       // the SDK reported failed
    static constexpr std::string_view TipVideoNotFinished = "未播放完成";  // not ready, or closed early

    // A debug switch, false in normal play: IsAdReady answers true, ShowVideo rewards at once (and
    // counts the video), and interstitials, native ads, banners, the mini video and statistics do
    // nothing. Set by Init for the common and sucai packages.
    static inline bool TestMode = false;
    // The loading and home statistics events have been sent in this run.
    static inline bool trackLoading = false;
    static inline bool trackHome = false;

    // Raised once per rewarded video played to the end, right after its success callback: the count of
    // watched videos for the achievements (AchivementController.FinishWatchVideo). The achievements
    // subscribe with themselves as the owner; until they exist nothing listens.
    static inline engine::Event<> VideoWatched;

    void Init() override;

    // --- ads ---
    // Whether the channel has an ad ready for the placement. When it is and `customEvent` is set, also
    // sends "ad_video_ready" with the placement as label (CustomVideoEvents).
    static bool IsAdReady(std::string_view type, bool customEvent = false);
    // Opens the placement's rewarded video. Success: callbackSucc, then VideoWatched. Any other result:
    // callbackFail, then the toast TipVideoFailed (failed) or TipVideoNotFinished (not ready, which the
    // SDK also reports for a video closed before its end). Either callback may be empty.
    static void ShowVideo(std::string_view type, std::function<void()> callbackSucc, std::function<void()> callbackFail = {});
    // Nothing in TestMode or for an empty placement. With `pause`: the game time scale is saved in
    // TimerManager.curTimeScale and set to 0 until the ad ends, whatever its result. Without: the
    // interstitial is shown only on the kind of channel it is meant for (`isOppo` true: only when
    // IsOppoChannel(); false: only when not).
    static void ShowInterstitial(std::string_view type, bool isOppo, bool pause = false);
    // The native ad placement inside `rect`'s screen rectangle / closed.
    static void OpenNativeAd(engine::RectTransform* rect);
    static void HideNativeAd();
    // The mini-video entry in `rect`, as soon as the placement is ready / closed.
    static void OpenMiniVideo(engine::RectTransform* rect);
    static void HideMiniVideo();
    static void ShowBanner();
    static void HideBanner();
    // The channel's per-level switch of a placement at the saved level (DataManager.GetLevel(); the
    // first level when no DataManager is registered), or at `level`. Callers that the placement table
    // marks as gated skip their interstitial when it is off. False without an SDK.
    static bool IsLevelSwitchOn(std::string_view placement);
    static bool IsLevelSwitchOn(std::string_view placement, int level);

    // --- channel and pages ---
    static std::string GetChannel();
    // The channel's name contains "oppo" and its SDK has an exit dialog of its own.
    static bool IsOppoChannel();
    // The channel's name equals one of `channels` exactly.
    static bool EqualChannel(std::initializer_list<std::string_view> channels);
    static bool IsSuppportExit();
    static void OpenExit();
    // The device's back key goes to the channel's screen when one covers the game (a full-screen ad,
    // a page, its exit dialog; platform::ChannelSdk::TakeBackKey): true when the channel took it.
    static bool TakeBackKey();
    // Whether the channel asks for a more-games button, and its page.
    static bool IsShowOppoCenter();
    static void ShowOppoCenter();
    static void OpenPrivacy();
    static void OpenUserAgree();
    // False only when the channel's custom switch "vlogo" reads "0".
    static bool IsVLogoShow();

    // --- statistics: each does nothing in TestMode ---
    // "app_loading_show" / "app_home_show", once per run each.
    static void LoadingEvents();
    static void HomeEvents();
    static void CustomVideoEvents(std::string_view type);
    static void CustomEvents(std::string_view eventId, std::string_view label);
    static void CustomEvents(std::string_view eventId, const std::map<std::string, std::string>& dic);
    // Level events named "L_" followed by the level.
    static void StartLevelEvents(int level);
    static void FinishLevelEvents(int level);
    static void FailLevelEvents(int level);

    // The channel SDK that the calls reach; null without a live instance or an installed SDK.
    static platform::ChannelSdk* GetSdk();
};
