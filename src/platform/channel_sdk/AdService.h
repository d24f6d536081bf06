#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "platform/channel_sdk/AdTypes.h"

namespace engine {
class Time;
}

namespace platform {

class ChannelConfig;
class ChannelOverlays;

// The channel SDK's ad service, simulated: placements are ready or not and end with a result as the
// channel configuration says (ChannelConfig), and show as overlays (ChannelOverlays).
//
// Callbacks: every start and result callback runs on the main thread, in the BeginFrame phase of a
// frame after the one in which it was decided, never inside the call that caused it, so a caller can
// set up its own state after Open returns. Each Open delivers exactly one result.
//
// Rewarded video: a full-screen overlay counting down RewardedVideoSeconds of unscaled time (it runs
// while the game is paused). Closed after the countdown it ends with the placement's configured
// result (success unless configured otherwise); closed before, not ready. Interstitial: a full-screen
// overlay with a close button; its result (the configured one) comes when it closes. Banner: a
// rectangle across the bottom until closed; its result comes when it appears. Only one full-screen ad
// shows at a time: opening another meanwhile reports not ready.
//
// Auto-finish (the automation driver; also forced when the engine has no UI, where nothing could be
// pressed): a rewarded video closes itself when its countdown ends, an interstitial after
// AutoCloseSeconds.
//
// An unknown placement (ChannelConfig::IsKnownPlacement) is not ready, and is logged once per name.
class AdService {
public:
    static constexpr double RewardedVideoSeconds = 5.0;
    static constexpr double AutoCloseSeconds = 1.0;

    AdService(const engine::Time& time, const ChannelConfig& config, ChannelOverlays& overlays);
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // --- the operations the game relies on ---
    bool IsReady(std::string_view placement) const;
    // Shows the placement as `format`. `onStart` runs when it appears (not when it fails).
    void Open(std::string_view placement, AdFormat format, AdResultCallback onResult = {}, AdStartCallback onStart = {});
    // Closes the placement's full-screen ad (a rewarded video closed so ends not ready), its banner or
    // its native rectangle, and forgets a native shown "when ready" that is still waiting.
    void Close(std::string_view placement);
    // The native placement inside `rect`'s screen rectangle (following it while shown); nothing when it
    // is not ready. A null rect puts it in the middle of the lower half of the screen.
    void ShowNative(std::string_view placement, engine::RectTransform* rect);
    // The same, or, while the placement is not ready, as soon as it becomes ready.
    void ShowNativeWhenReady(std::string_view placement, engine::RectTransform* rect);
    // The channel's per-level switch; false for an unknown placement.
    bool IsLevelSwitchOn(std::string_view placement, int level) const;

    // --- simulator state (automation driver, tests) ---
    void SetAutoFinish(bool autoFinish) { _autoFinish = autoFinish; }
    bool IsAutoFinish() const { return _autoFinish; }
    // The full-screen ad on screen, if any.
    bool IsFullScreenAdOpen() const { return _open.has_value(); }
    std::string_view GetOpenPlacement() const;
    std::optional<AdFormat> GetOpenFormat() const;
    // Whether the open rewarded video's countdown has run out.
    bool IsOpenVideoWatched() const { return _open && _open->watched; }
    // How often the placement appeared (full-screen, banner or native), since start.
    int GetShowCount(std::string_view placement) const;
    bool IsRectVisible(std::string_view placement) const;
    // Callbacks waiting for their frame.
    std::size_t GetPendingCallbackCount() const { return _queue.size(); }
    // The result of a full-screen ad that was on screen is on its way to the game (it closed in this
    // frame or the last one).
    bool IsScreenResultPending() const;

    // --- frame work, registered by ChannelSdk ---
    // BeginFrame: runs the callbacks decided before this frame.
    void DeliverCallbacks();
    // AfterUpdate: the open ad's countdown and auto-finish.
    void Tick();
    // After the configuration changed: shows the natives that were waiting to become ready.
    void ShowWaitingNatives();

private:
    struct OpenAd {
        std::string placement;
        AdFormat format;
        AdResult configured;
        AdResultCallback onResult;
        double openedAt;  // unscaled time
        int secondsLeft;
        bool watched = false;
    };
    struct Pending {
        std::uint64_t frame;  // the frame in which it was decided
        std::function<void()> callback;
        bool ofScreen = false;  // the result of a full-screen ad that was on screen
    };

    bool CheckKnown(std::string_view placement) const;
    // The result that stops the placement from showing at all, if any.
    std::optional<AdResult> Refusal(std::string_view placement) const;
    void Queue(std::function<void()> callback, bool ofScreen = false);
    void QueueResult(AdResultCallback onResult, AdResult result, std::string placement, AdFormat format,
                     bool ofScreen = false);
    void Finish(AdResult result);
    void PressClose();
    void CountShow(std::string_view placement);
    bool ClosesByItself() const;

    const engine::Time& _time;
    const ChannelConfig& _config;
    ChannelOverlays& _overlays;
    bool _autoFinish = false;
    std::optional<OpenAd> _open;
    std::vector<Pending> _queue;
    std::map<std::string, engine::Ref<engine::RectTransform>, std::less<>> _waitingNatives;
    std::map<std::string, int, std::less<>> _showCounts;
    mutable std::set<std::string, std::less<>> _reportedUnknown;
};

}  // namespace platform
