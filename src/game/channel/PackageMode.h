#pragma once

namespace ulm {

// The kind of package the channel built, from its configuration value "PackageMode"
// (AndroidManager::PcgMode). common and sucai are test packages: the ad facade runs in TestMode.
enum class PackageMode : int {
    none = 0,
    common = 1,
    sucai = 2,
    cheat = 3,
    money = 4,
};

}  // namespace ulm
