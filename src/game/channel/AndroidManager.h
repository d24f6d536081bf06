#pragma once

#include <string>
#include <string_view>

#include "game/channel/PackageMode.h"
#include "game/core/Singleton.h"

namespace platform {
class ChannelSdk;
}

namespace ulm {

// The channel's configuration values as the game reads them. Each read asks the channel SDK of the
// instance's scene again (the configuration may change at run time); without an installed SDK every
// value reads as empty.
class AndroidManager final : public Singleton<AndroidManager> {
    ENGINE_COMPONENT(AndroidManager)
public:
    static constexpr std::string_view SIGN_PACKAGEMODE = "PackageMode";
    static constexpr std::string_view FEEDBACK = "Feedback";

    // "0" none; "1" or the channel "common": common; "2" or the channel "sucai": sucai; "3" cheat;
    // anything else none, tested in that order (so "3" on the channel "common" is common). Logs the
    // value read.
    PackageMode PcgMode() const;
    // The feedback contact text shown by the channel canvas; empty when the channel has none.
    std::string GetFeedBackInfo() const;

private:
    platform::ChannelSdk* GetSdk() const;
};

}  // namespace ulm
