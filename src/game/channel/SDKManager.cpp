/*
 * Forwards the game's ad, page and statistics calls to the Ads, Pay, Core and Statistics parts of
 * the channel SDK, which GetSdk looks up again for each call instead of caching it. The ad and
 * statistics functions test TestMode before the lookup; the level switches, channel queries and
 * pages do not look at it. A null SDK is an ordinary outcome that the functions here handle. The
 * flags are static and outlive the instance, so Init has to reset them before they describe the
 * current run.
 */
#include "game/channel/SDKManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/channel/AndroidManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/infra/TimerManager.h"
#include "platform/channel_sdk/ChannelSdk.h"

namespace {

constexpr std::string_view LoadingEvent = "app_loading_show";
constexpr std::string_view HomeEvent = "app_home_show";
constexpr std::string_view VideoReadyEvent = "ad_video_ready";

// The number is not padded: level 12 gives "L_12" and level 1 gives "L_1".
std::string LevelName(int level)
{
    return "L_" + std::to_string(level);
}

}  // namespace

platform::ChannelSdk* SDKManager::GetSdk()
{
    // No instance is created while the scene is torn down (elements hide their ads on the way out).
    if (!HasInstance()) {
        // A missing GameManager or scene counts as teardown too, so without an instance the
        // Instance() call below is reached only while a scene exists and is not quitting.
        const GameManager* manager = GameManager::Ins.Get();
        const engine::Scene* scene = manager ? manager->GetScene() : nullptr;
        if (!scene || scene->IsQuitting()) return nullptr;
    }
    const SDKManager* self = Instance();
    const engine::Scene* scene = self ? self->GetScene() : nullptr;
    return scene ? scene->GetContext().Get<platform::ChannelSdk>() : nullptr;
}

void SDKManager::Init()
{
    trackLoading = false;
    trackHome = false;
    TestMode = false;
    // This runs while TestMode is still false, so the loading event goes out for test packages as
    // well. Moving it below the package check would silence it for them.
    LoadingEvents();
    const ulm::AndroidManager* android = ulm::AndroidManager::Instance();
    // Without an AndroidManager the mode is none, and TestMode stays false.
    const ulm::PackageMode mode = android ? android->PcgMode() : ulm::PackageMode::none;
    if (mode == ulm::PackageMode::common || mode == ulm::PackageMode::sucai) TestMode = true;
}

// --- ads ---

bool SDKManager::IsAdReady(std::string_view type, bool customEvent)
{
    if (TestMode) return true;
    platform::ChannelSdk* sdk = GetSdk();
    if (!sdk) return false;
    const bool ready = sdk->Ads().IsReady(type);
    // No flag limits this event: a caller that polls with customEvent set sends it again on every
    // ready answer. In TestMode the function has already returned and nothing is sent.
    if (ready && customEvent) CustomVideoEvents(type);
    return ready;
}

void SDKManager::ShowVideo(std::string_view type, std::function<void()> callbackSucc, std::function<void()> callbackFail)
{
    if (TestMode) {
        // Here the success callback runs inside the call, before ShowVideo returns, so a caller
        // must have its state ready before calling.
        if (callbackSucc) callbackSucc();
        VideoWatched.Invoke();
        return;
    }
    platform::ChannelSdk* sdk = GetSdk();
    if (!sdk) {
        engine::log::Warn("SDKManager.ShowVideo({}): no channel SDK", type);
        if (callbackFail) callbackFail();
        QvCanvas::ShowTips(TipVideoFailed);
        return;
    }
    // The callbacks are moved into the closure because the result arrives after this call has
    // returned, when the parameters no longer exist.
    sdk->Ads().Open(type, platform::AdFormat::RewardedVideo,
                    [succ = std::move(callbackSucc), fail = std::move(callbackFail)](platform::AdResult result,
                                                                                   const platform::AdResultParams&) {
                        if (result == platform::AdResult::Success) {
                            if (succ) succ();
                            VideoWatched.Invoke();
                            return;
                        }
                        // The failure callback runs for every result other than Success, but only
                        // Failed and NotReady bring a toast; any further result ends silently.
                        if (fail) fail();
                        if (result == platform::AdResult::Failed)
                            QvCanvas::ShowTips(TipVideoFailed);
                        else if (result == platform::AdResult::NotReady)
                            QvCanvas::ShowTips(TipVideoNotFinished);
                    });
}

void SDKManager::ShowInterstitial(std::string_view type, bool isOppo, bool pause)
{
    if (TestMode || type.empty()) return;
    engine::log::Info("@@## 插屏 : {}", type);
    platform::ChannelSdk* sdk = GetSdk();
    if (!sdk) return;
    // The paused branch returns in both of its paths before the channel check below, so isOppo has
    // no effect when pause is set.
    if (pause) {
        if (TimerManager* timers = TimerManager::Instance()) {
            // Time stops before the ad is requested, and the closure ignores the result when it
            // restores the scale, so a failed ad resumes the game just as a finished one does.
            timers->ChangeTimeScale(0);
            sdk->Ads().Open(type, platform::AdFormat::Interstitial, [](platform::AdResult, const platform::AdResultParams&) {
                // The manager is looked up again rather than captured, since it may be gone by the
                // time the ad ends.
                if (TimerManager* t = TimerManager::Instance()) t->RecoveryTimeScale();
            });
            return;
        }
        engine::log::Error("SDKManager.ShowInterstitial({}): no TimerManager; shown without pausing", type);
        sdk->Ads().Open(type, platform::AdFormat::Interstitial);
        return;
    }
    // The two values must agree: with isOppo false on a channel where IsOppoChannel() is true,
    // false != true holds and nothing is shown.
    if (isOppo != IsOppoChannel()) return;
    sdk->Ads().Open(type, platform::AdFormat::Interstitial);
}

void SDKManager::OpenNativeAd(engine::RectTransform* rect)
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Ads().ShowNative(NativePlacement, rect);
}

void SDKManager::HideNativeAd()
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Ads().Close(NativePlacement);
}

void SDKManager::OpenMiniVideo(engine::RectTransform* rect)
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Ads().ShowNativeWhenReady(MiniVideoPlacement, rect);
}

void SDKManager::HideMiniVideo()
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Ads().Close(MiniVideoPlacement);
}

void SDKManager::ShowBanner()
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Ads().Open(BannerPlacement, platform::AdFormat::Banner);
}

void SDKManager::HideBanner()
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Ads().Close(BannerPlacement);
}

bool SDKManager::IsLevelSwitchOn(std::string_view placement)
{
    const DataManager* data = NVBehaviour::DATAMANAGER.Get();
    if (!data) engine::log::Warn("SDKManager.IsLevelSwitchOn({}): no DataManager; asking for the first level", placement);
    return IsLevelSwitchOn(placement, data ? data->GetLevel() : DataManager::DEFAULT_LEVEL);
}

bool SDKManager::IsLevelSwitchOn(std::string_view placement, int level)
{
    platform::ChannelSdk* sdk = GetSdk();
    // Only the SDK's answer counts here, even in TestMode, so a test package without an SDK gets
    // false.
    return sdk && sdk->Ads().IsLevelSwitchOn(placement, level);
}

// --- channel and pages ---

std::string SDKManager::GetChannel()
{
    platform::ChannelSdk* sdk = GetSdk();
    return sdk ? sdk->Core().GetChannel() : std::string();
}

bool SDKManager::IsOppoChannel()
{
    // A substring match, so a name such as "oppo_x" passes the first test. The exit dialog is
    // asked for only after the name has matched.
    return GetChannel().find("oppo") != std::string::npos && IsSuppportExit();
}

bool SDKManager::EqualChannel(std::initializer_list<std::string_view> channels)
{
    const std::string channel = GetChannel();
    // Whole names are compared: "oppo" in the list does not match a channel called "oppo_x",
    // unlike the test in IsOppoChannel.
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
}

bool SDKManager::IsSuppportExit()
{
    platform::ChannelSdk* sdk = GetSdk();
    return sdk && sdk->Pay().HasExitDialog();
}

void SDKManager::OpenExit()
{
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Pay().OpenExitDialog();
}

bool SDKManager::TakeBackKey()
{
    platform::ChannelSdk* sdk = GetSdk();
    // Without an SDK the answer is false, which leaves the back key to the game.
    return sdk && sdk->TakeBackKey();
}

bool SDKManager::IsShowOppoCenter()
{
    platform::ChannelSdk* sdk = GetSdk();
    return sdk && sdk->Pay().ShowsMoreGamesButton();
}

void SDKManager::ShowOppoCenter()
{
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Pay().OpenMoreGames();
}

void SDKManager::OpenPrivacy()
{
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Core().OpenPrivacy();
}

void SDKManager::OpenUserAgree()
{
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Core().OpenUserAgreement();
}

bool SDKManager::IsVLogoShow()
{
    platform::ChannelSdk* sdk = GetSdk();
    // A missing SDK answers true here, unlike in the other queries, so the video mark stays
    // visible unless a channel turns it off explicitly.
    return !sdk || sdk->Core().GetCustomSwitch("vlogo") != "0";
}

// --- statistics ---

void SDKManager::LoadingEvents()
{
    if (TestMode || trackLoading) return;
    platform::ChannelSdk* sdk = GetSdk();
    if (!sdk) return;
    // The flag is set only once an SDK has been found; a call that comes too early leaves it
    // clear, and a later call can still send the event.
    trackLoading = true;
    sdk->Statistics().CustomEvent(LoadingEvent);
}

void SDKManager::HomeEvents()
{
    if (TestMode || trackHome) return;
    platform::ChannelSdk* sdk = GetSdk();
    if (!sdk) return;
    // Same order as in LoadingEvents: an attempt without an SDK does not use up the single event
    // of the run.
    trackHome = true;
    sdk->Statistics().CustomEvent(HomeEvent);
}

void SDKManager::CustomVideoEvents(std::string_view type)
{
    CustomEvents(VideoReadyEvent, type);
}

void SDKManager::CustomEvents(std::string_view eventId, std::string_view label)
{
    // This check also covers CustomVideoEvents, which has none of its own.
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Statistics().CustomEvent(eventId, label);
}

void SDKManager::CustomEvents(std::string_view eventId, const std::map<std::string, std::string>& dic)
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Statistics().CustomEvent(eventId, dic);
}

void SDKManager::StartLevelEvents(int level)
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Statistics().LevelStart(LevelName(level));
}

void SDKManager::FinishLevelEvents(int level)
{
    if (TestMode) return;
    // The level is passed twice, as a name and as plain digits: level 7 sends "L_7" and "7".
    // LevelStart takes the name alone.
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Statistics().LevelFinish(LevelName(level), std::to_string(level));
}

void SDKManager::FailLevelEvents(int level)
{
    if (TestMode) return;
    if (platform::ChannelSdk* sdk = GetSdk()) sdk->Statistics().LevelFail(LevelName(level), std::to_string(level));
}
