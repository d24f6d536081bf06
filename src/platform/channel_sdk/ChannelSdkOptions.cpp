/*
 * Collects the channel options of the command line and turns them into a ChannelConfig. Register
 * must run before parsing and Resolve after it: the configuration file is loaded first, then the
 * channel name and the single settings go over it.
 */
#include "platform/channel_sdk/ChannelSdkOptions.h"

#include "engine/app/CommandLine.h"

namespace platform {

void ChannelSdkOptions::Register(engine::CommandLine& commandLine)
{
    commandLine.AddOption("--channel", "NAME", "the distribution channel's name (default: the configuration's)", channel);
    commandLine.AddOption("--channel-config", "FILE", "the channel configuration (default: assets/channel.json)", configFile);
    commandLine.AddOption("--channel-set", "KEY=VALUE",
                          "one channel setting over the configuration's: vlogo=0|1, PackageMode=0..4, Feedback=TEXT, "
                          "moreGames=yes|no (repeatable)",
                          [this](std::string_view text) -> std::string {
                              // Splits at the first equals sign, so "Feedback=a=b" gives the key
                              // "Feedback" and the value "a=b". The returned text is the error,
                              // and an empty one means the setting was accepted.
                              const std::size_t equals = text.find('=');
                              if (equals == std::string_view::npos) return "expected KEY=VALUE";
                              const std::string_view key = text.substr(0, equals);
                              const std::string_view value = text.substr(equals + 1);
                              if (std::string problem = ChannelConfig::CheckSetting(key, value); !problem.empty())
                                  return problem;
                              settings.emplace_back(key, value);
                              return {};
                          });
}

ChannelConfig ChannelSdkOptions::Resolve(const std::filesystem::path& packagedFile) const
{
    ChannelConfig config = ChannelConfig::LoadFile(configFile.empty() ? packagedFile : configFile);
    if (!channel.empty()) config.SetChannel(channel);
    // Applied in the order given; the result is not tested because Register let only checked pairs
    // into the list.
    for (const auto& [key, value] : settings) config.ApplySetting(key, value);
    return config;
}

}  // namespace platform
