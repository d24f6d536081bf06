/*
 * Simulates showing ads and reporting their results. Open asks the configuration whether a
 * placement may show, puts it on the overlays and, for a full-screen format, fills the single
 * _open slot. Tick, the close button or Close then lead to Finish, which empties the slot and
 * queues the result. Game callbacks pass through _queue, stamped with the frame number, and
 * DeliverCallbacks runs those from earlier frames. Natives report no result; refused ones can wait
 * in _waitingNatives until ShowWaitingNatives is called.
 */
#include "platform/channel_sdk/AdService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "platform/channel_sdk/ChannelConfig.h"
#include "platform/channel_sdk/ChannelOverlays.h"

namespace platform {
namespace {

// Unscaled time is a sum of float frame times: allow for its rounding at the countdown's end.
constexpr double TimeSlack = 1e-4;

}  // namespace

AdService::AdService(const engine::Time& time, const ChannelConfig& config, ChannelOverlays& overlays)
    : _time(time), _config(config), _overlays(overlays)
{
}

bool AdService::CheckKnown(std::string_view placement) const
{
    if (_config.IsKnownPlacement(placement)) return true;
    // insert reports true only for a new name, which keeps the warning to one per name. The set is
    // mutable because const queries such as IsReady come through here.
    if (_reportedUnknown.insert(std::string(placement)).second)
        engine::log::Warn("channel: unknown ad placement \"{}\": not ready", placement);
    return false;
}

// A ready placement configured NotReady is not refused: it opens and ends with that result.
// Failed, by contrast, stops it before anything shows.
std::optional<AdResult> AdService::Refusal(std::string_view placement) const
{
    if (!CheckKnown(placement) || !_config.IsReady(placement)) return AdResult::NotReady;
    if (_config.GetResult(placement) == AdResult::Failed) return AdResult::Failed;
    return std::nullopt;
}

bool AdService::IsReady(std::string_view placement) const
{
    return CheckKnown(placement) && _config.IsReady(placement);
}

bool AdService::IsLevelSwitchOn(std::string_view placement, int level) const
{
    return CheckKnown(placement) && _config.IsLevelSwitchOn(placement, level);
}

void AdService::Queue(std::function<void()> callback, bool ofScreen)
{
    // An empty std::function would throw when called, so it is dropped here and callers need not
    // test theirs.
    if (callback) _queue.push_back({_time.GetFrameCount(), std::move(callback), ofScreen});
}

void AdService::QueueResult(AdResultCallback onResult, AdResult result, std::string placement, AdFormat format,
                            bool ofScreen)
{
    engine::log::Info("channel: {} \"{}\" ended: {}", ToString(format), placement, ToString(result));
    if (!onResult) return;
    Queue([onResult = std::move(onResult), result, params = AdResultParams{std::move(placement), format}] {
        onResult(result, params);
    },
          ofScreen);
}

bool AdService::IsScreenResultPending() const
{
    return std::any_of(_queue.begin(), _queue.end(), [](const Pending& p) { return p.ofScreen; });
}

void AdService::CountShow(std::string_view placement)
{
    auto it = _showCounts.find(placement);
    if (it == _showCounts.end()) it = _showCounts.emplace(std::string(placement), 0).first;
    ++it->second;
}

void AdService::Open(std::string_view placement, AdFormat format, AdResultCallback onResult, AdStartCallback onStart)
{
    std::string name(placement);
    if (const std::optional<AdResult> refusal = Refusal(placement)) {
        QueueResult(std::move(onResult), *refusal, std::move(name), format);
        return;
    }
    const AdResult configured = _config.GetResult(placement);

    // A banner leaves _open alone, so it can appear while a full-screen ad shows. Its start is
    // queued before its result, and they run in that order in a later frame.
    if (format == AdFormat::Banner) {
        _overlays.ShowBanner(placement);
        CountShow(placement);
        Queue(std::move(onStart));
        QueueResult(std::move(onResult), configured, std::move(name), format);
        return;
    }

    if (_open) {
        engine::log::Info("channel: {} \"{}\" refused: \"{}\" is still showing", ToString(format), placement, _open->placement);
        QueueResult(std::move(onResult), AdResult::NotReady, std::move(name), format);
        return;
    }
    const int seconds = static_cast<int>(std::ceil(RewardedVideoSeconds));
    // The result is fixed here, so later configuration changes do not alter an open ad. The slot
    // is filled before the overlay appears because the close button leads to PressClose, which
    // ignores presses while the slot is empty.
    _open = OpenAd{name, format, configured, std::move(onResult), _time.GetUnscaledTime(), seconds};
    if (format == AdFormat::RewardedVideo) {
        _overlays.ShowRewardedVideo(placement, seconds, configured == AdResult::Success, [this] { PressClose(); });
    } else {
        _overlays.ShowInterstitial(placement, [this] { PressClose(); });
    }
    CountShow(placement);
    engine::log::Info("channel: {} \"{}\" shown", ToString(format), placement);
    Queue(std::move(onStart));
}

// Needs _open to be set. The ad is moved out first because its callback and name are still needed
// after the slot is emptied.
void AdService::Finish(AdResult result)
{
    OpenAd ad = std::move(*_open);
    _open.reset();
    _overlays.HideAd();
    QueueResult(std::move(ad.onResult), result, std::move(ad.placement), ad.format, true);
}

void AdService::PressClose()
{
    if (!_open) return;
    // Only a video must be watched: closed after 3 of its 5 seconds, it ends NotReady even when
    // configured Success.
    const bool played = _open->format != AdFormat::RewardedVideo || _open->watched;
    Finish(played ? _open->configured : AdResult::NotReady);
}

void AdService::Close(std::string_view placement)
{
    _waitingNatives.erase(std::string(placement));
    if (_open && _open->placement == placement) {
        PressClose();
        return;
    }
    _overlays.HideRect(placement);
}

void AdService::ShowNative(std::string_view placement, engine::RectTransform* rect)
{
    // A direct request replaces a waiting one, even when it is then refused.
    _waitingNatives.erase(std::string(placement));
    if (Refusal(placement)) {
        engine::log::Info("channel: native \"{}\" not shown: not ready", placement);
        return;
    }
    _overlays.ShowNative(placement, rect);
    CountShow(placement);
}

void AdService::ShowNativeWhenReady(std::string_view placement, engine::RectTransform* rect)
{
    if (!CheckKnown(placement)) return;
    if (Refusal(placement)) {
        _waitingNatives[std::string(placement)] = rect;
        return;
    }
    ShowNative(placement, rect);
}

void AdService::ShowWaitingNatives()
{
    for (auto it = _waitingNatives.begin(); it != _waitingNatives.end();) {
        if (Refusal(it->first)) {
            ++it;
            continue;
        }
        // ShowNative erases the same key itself, so the entry is copied and removed first;
        // otherwise the loop's iterator would be left pointing at an erased node.
        const std::string placement = it->first;
        engine::RectTransform* rect = it->second.Get();
        it = _waitingNatives.erase(it);
        ShowNative(placement, rect);
    }
}

bool AdService::ClosesByItself() const
{
    return _autoFinish || !_overlays.HasUi();
}

void AdService::Tick()
{
    if (!_open) return;
    const double elapsed = _time.GetUnscaledTime() - _open->openedAt + TimeSlack;
    if (_open->format == AdFormat::Interstitial) {
        if (ClosesByItself() && elapsed >= AutoCloseSeconds) Finish(_open->configured);
        return;
    }
    // The slack keeps a sum rounded low from showing a second too many: 0.99999 s elapsed becomes
    // 1.00009, and 5 - 1.00009 rounds up to 4, not 5. Past the end the ceiling goes negative,
    // hence the floor of 0.
    const int secondsLeft = std::max(0, static_cast<int>(std::ceil(RewardedVideoSeconds - elapsed)));
    if (secondsLeft != _open->secondsLeft) {
        _open->secondsLeft = secondsLeft;
        _overlays.SetVideoSecondsLeft(secondsLeft);
    }
    if (elapsed >= RewardedVideoSeconds) {
        _open->watched = true;
        if (ClosesByItself()) Finish(_open->configured);
    }
}

void AdService::DeliverCallbacks()
{
    if (_queue.empty()) return;
    const std::uint64_t frame = _time.GetFrameCount();
    // Callbacks may call Open, which appends to _queue, so the loop runs over a batch moved out of
    // it. A result stamped in frame 10 runs in frame 11 at the earliest.
    std::vector<Pending> batch = std::move(_queue);
    _queue.clear();
    std::vector<Pending> later;
    for (Pending& p : batch) {
        if (p.frame < frame) {
            p.callback();
        } else {
            later.push_back(std::move(p));
        }
    }
    // Those decided in this frame wait, ahead of what the callbacks just queued.
    _queue.insert(_queue.begin(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
}

// The view points into the open ad's own string and must not be kept after that ad ends.
std::string_view AdService::GetOpenPlacement() const
{
    return _open ? std::string_view(_open->placement) : std::string_view{};
}

std::optional<AdFormat> AdService::GetOpenFormat() const
{
    return _open ? std::optional<AdFormat>(_open->format) : std::nullopt;
}

int AdService::GetShowCount(std::string_view placement) const
{
    auto it = _showCounts.find(placement);
    return it == _showCounts.end() ? 0 : it->second;
}

bool AdService::IsRectVisible(std::string_view placement) const
{
    return _overlays.IsRectVisible(placement);
}

}  // namespace platform
