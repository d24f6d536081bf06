#pragma once

#include <string>
#include <string_view>

namespace platform {

class ChannelConfig;
class ChannelOverlays;

// The channel SDK's core service: the channel's name, its custom switches and configuration values
// (empty text when absent), and its privacy and user-agreement pages (ChannelOverlays panels).
class CoreService {
public:
    CoreService(const ChannelConfig& config, ChannelOverlays& overlays) : _config(config), _overlays(overlays) {}
    CoreService(const CoreService&) = delete;
    CoreService& operator=(const CoreService&) = delete;

    const std::string& GetChannel() const;
    std::string GetCustomSwitch(std::string_view name) const;  // e.g. "vlogo"
    std::string GetConfigValue(std::string_view name) const;   // e.g. "PackageMode", "Feedback"
    void OpenPrivacy();
    void OpenUserAgreement();

private:
    const ChannelConfig& _config;
    ChannelOverlays& _overlays;
};

}  // namespace platform
