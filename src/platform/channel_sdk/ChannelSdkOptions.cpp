#include "platform/channel_sdk/ChannelSdkOptions.h"

#include "engine/app/CommandLine.h"

namespace platform {

void ChannelSdkOptions::Register(engine::CommandLine& commandLine)
{
    commandLine.AddOption("--channel", "NAME", "the distribution channel's name (default: the configuration's)", channel);
    commandLine.AddOption("--channel-config", "FILE", "the channel configuration (default: assets/channel.json)", configFile);
}

ChannelConfig ChannelSdkOptions::Resolve(const std::filesystem::path& packagedFile) const
{
    ChannelConfig config = ChannelConfig::LoadFile(configFile.empty() ? packagedFile : configFile);
    if (!channel.empty()) config.SetChannel(channel);
    return config;
}

}  // namespace platform
