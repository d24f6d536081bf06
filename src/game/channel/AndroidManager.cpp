/*
 * Finds the channel SDK through the scene's context on each call and turns its configuration
 * strings into game values, with empty strings standing in when there is no SDK.
 */
#include "game/channel/AndroidManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/channel_sdk/ChannelSdk.h"

namespace ulm {

platform::ChannelSdk* AndroidManager::GetSdk() const
{
    const engine::Scene* scene = GetScene();
    return scene ? scene->GetContext().Get<platform::ChannelSdk>() : nullptr;
}

PackageMode AndroidManager::PcgMode() const
{
    platform::ChannelSdk* sdk = GetSdk();
    const std::string value = sdk ? sdk->Core().GetConfigValue(SIGN_PACKAGEMODE) : std::string();
    const std::string channel = sdk ? sdk->Core().GetChannel() : std::string();
    engine::log::Info("@@## PackageMode {}", value);
    if (value == "0") return PackageMode::none;
    // The order decides when value and channel disagree: "0" wins over either channel name, and
    // "2" on the channel "common" still gives common.
    if (value == "1" || channel == "common") return PackageMode::common;
    if (value == "2" || channel == "sucai") return PackageMode::sucai;
    if (value == "3") return PackageMode::cheat;
    return PackageMode::none;
}

std::string AndroidManager::GetFeedBackInfo() const
{
    platform::ChannelSdk* sdk = GetSdk();
    return sdk ? sdk->Core().GetConfigValue(FEEDBACK) : std::string();
}

}  // namespace ulm
