#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/channel_sdk/ChannelConfig.h"

namespace engine {
class CommandLine;
}

namespace platform {

// The command-line settings of the simulated channel: --channel-config FILE replaces the packaged
// configuration, --channel NAME overrides the channel name it gives, and each --channel-set
// KEY=VALUE (repeatable; ChannelConfig::SettingKeys) one of its settings. A bad setting is a bad
// command line.
struct ChannelSdkOptions {
    std::filesystem::path configFile;  // empty: the packaged file
    std::string channel;               // empty: the configuration's
    std::vector<std::pair<std::string, std::string>> settings;  // in the order given

    void Register(engine::CommandLine& commandLine);
    // Loads configFile, or `packagedFile` when none was given (ChannelConfig::LoadFile: a file that
    // cannot be read or parsed gives the defaults and a warning), then applies the channel override
    // and the settings.
    ChannelConfig Resolve(const std::filesystem::path& packagedFile) const;
};

}  // namespace platform
