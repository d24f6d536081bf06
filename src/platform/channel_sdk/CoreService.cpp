/*
 * Answers name, switch and value queries from the ChannelConfig and hands the two legal pages to
 * the ChannelOverlays. Both are held by reference, so they must outlive the service; an opened
 * page is logged before it is shown.
 */
#include "platform/channel_sdk/CoreService.h"

#include "engine/core/Log.h"
#include "platform/channel_sdk/ChannelConfig.h"
#include "platform/channel_sdk/ChannelOverlays.h"

namespace platform {

const std::string& CoreService::GetChannel() const
{
    return _config.GetChannel();
}

std::string CoreService::GetCustomSwitch(std::string_view name) const
{
    return _config.GetCustomSwitch(name);
}

std::string CoreService::GetConfigValue(std::string_view name) const
{
    return _config.GetValue(name);
}

void CoreService::OpenPrivacy()
{
    engine::log::Info("channel: privacy policy page opened");
    _overlays.ShowPage(ChannelPage::Privacy);
}

void CoreService::OpenUserAgreement()
{
    engine::log::Info("channel: user agreement page opened");
    _overlays.ShowPage(ChannelPage::UserAgreement);
}

}  // namespace platform
