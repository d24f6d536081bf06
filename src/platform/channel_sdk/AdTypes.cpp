/*
 * Maps ad results and formats to the words used in logs and configuration, and reads the three
 * result words back; the match is exact, so "Success" with a capital is not accepted.
 */
#include "platform/channel_sdk/AdTypes.h"

namespace platform {

std::string_view ToString(AdResult result)
{
    switch (result) {
    case AdResult::Success: return "success";
    case AdResult::Failed: return "failed";
    case AdResult::NotReady: return "notready";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown";
}

std::optional<AdResult> ParseAdResult(std::string_view text)
{
    if (text == "success") return AdResult::Success;
    if (text == "failed") return AdResult::Failed;
    if (text == "notready") return AdResult::NotReady;
    return std::nullopt;
}

std::string_view ToString(AdFormat format)
{
    switch (format) {
    case AdFormat::RewardedVideo: return "rewarded video";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Banner: return "banner";
    }
    return "unknown";
}

}  // namespace platform
