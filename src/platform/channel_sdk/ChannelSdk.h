#pragma once

#include <string>
#include <string_view>

#include "engine/core/Context.h"
#include "platform/channel_sdk/AdService.h"
#include "platform/channel_sdk/ChannelConfig.h"
#include "platform/channel_sdk/ChannelOverlays.h"
#include "platform/channel_sdk/CoreService.h"
#include "platform/channel_sdk/PayService.h"
#include "platform/channel_sdk/StatisticsService.h"

namespace engine {
class Engine;
}

namespace platform {

// The distribution channel's SDK as the desktop simulates it: the four single-instance services the
// game reaches it through (Ads, Core, Pay, Statistics), driven by a ChannelConfig, drawn as overlays
// on a canvas above the game (ChannelOverlays), plus the controls that the automation driver and
// tests use to play the channel's part.
//
// Frame: callbacks of the ads run in BeginFrame at DeliverOrder (after the UI's events of the frame,
// before the components' Update); the overlays' countdowns in AfterUpdate. Main thread only.
//
// Install after the UI (engine::UISystem with its EventSystem) when overlays should be drawn and
// pressed; without a UI the SDK runs the same and its timed overlays end by themselves.
class ChannelSdk final : public engine::Subsystem {
public:
    static constexpr int DeliverOrder = -50;

    static ChannelSdk& Install(engine::Engine& engine, ChannelConfig config = {});
    ChannelSdk(engine::Engine& engine, ChannelConfig config);
    ChannelSdk(const ChannelSdk&) = delete;
    ChannelSdk& operator=(const ChannelSdk&) = delete;

    AdService& Ads() { return _ads; }
    CoreService& Core() { return _core; }
    PayService& Pay() { return _pay; }
    StatisticsService& Statistics() { return _statistics; }
    const AdService& Ads() const { return _ads; }
    const StatisticsService& Statistics() const { return _statistics; }

    // --- the channel's side, for the automation driver and tests ---
    const ChannelConfig& GetConfig() const { return _config; }
    void SetChannel(std::string name);
    void SetHasExitDialog(bool has);
    void SetShowsMoreGames(bool shows);
    // `placement` may be ChannelConfig::AllPlacements ("*"). Natives waiting to become ready show at once.
    void SetPlacementReady(std::string_view placement, bool ready);
    void SetPlacementResult(std::string_view placement, AdResult result);
    void SetLevelSwitch(std::string_view placement, int level, bool on);
    void SetCustomSwitch(std::string name, std::string value);
    void SetConfigValue(std::string name, std::string value);
    // One of ChannelConfig::SettingKeys; a refused one changes nothing (false). What the game read at
    // start-up (the feedback button, the package mode) it does not read again.
    bool ApplySetting(std::string_view key, std::string_view value);
    // Overlays end by themselves: a rewarded video when its countdown ends, with its configured
    // result; an interstitial after AdService::AutoCloseSeconds. Pages and the exit dialog still wait
    // for a press.
    void SetAutoFinish(bool autoFinish) { _ads.SetAutoFinish(autoFinish); }
    bool IsAutoFinish() const { return _ads.IsAutoFinish(); }

    // The device's back key, which on the phone the SDK's screens receive before the game: the
    // full-screen overlay shown last takes it as a press of its close button (an ad closed so early
    // ends not played to the end; a page closes), except the exit dialog, which stays open as the
    // game's own does on a second back. The key is also taken while the result of a full-screen ad
    // that just closed is on its way to the game, so that nothing opens between the ad and its
    // callback. False: nothing of the channel's covers the game, the key is the game's.
    bool TakeBackKey();

    // --- what is on screen ---
    // A full-screen ad, a page or the exit dialog covers the game.
    bool IsOverlayOpen() const;
    // The placement of the full-screen ad on screen; empty when none.
    std::string_view GetOpenAdPlacement() const { return _ads.GetOpenPlacement(); }
    bool IsPageOpen(ChannelPage page) const { return _overlays.IsPageOpen(page); }
    int GetShowCount(std::string_view placement) const { return _ads.GetShowCount(placement); }
    // The overlay's root canvas object ("ChannelOverlay"), null before anything showed.
    engine::GameObject* GetOverlayRoot() const { return _overlays.GetRoot(); }

private:
    ChannelConfig _config;
    ChannelOverlays _overlays;
    AdService _ads;
    CoreService _core;
    PayService _pay;
    StatisticsService _statistics;
};

}  // namespace platform
