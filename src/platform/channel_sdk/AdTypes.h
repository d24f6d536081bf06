#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the channel reports for an opened placement. The values are the SDK's own.
enum class AdResult : int {
    Success = 0,
    Failed = 1,     // nothing could be loaded: the ad never showed
    NotReady = -1,  // no ad at hand, or a rewarded video not played to the end
};

// How a placement is shown. On the phone the channel's remote configuration knows each placement's
// kind; the game names it when it opens one, since one placement may serve as an interstitial and as
// a rewarded video ("upgrade_dj_rnpt").
enum class AdFormat { RewardedVideo, Interstitial, Banner };

// The parameter record that comes with a result. The game ignores it; tests and logs read it.
struct AdResultParams {
    std::string placement;
    AdFormat format = AdFormat::Interstitial;
};

using AdResultCallback = std::function<void(AdResult result, const AdResultParams& params)>;
using AdStartCallback = std::function<void()>;

// "success", "failed", "notready": the words of the configuration file and of the driver.
std::string_view ToString(AdResult result);
std::optional<AdResult> ParseAdResult(std::string_view text);
std::string_view ToString(AdFormat format);

}  // namespace platform
