#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/channel_sdk/AdTypes.h"

namespace platform {

struct ChannelConfigParse;

// The channel's configuration as the desktop simulator sees it: what on the phone comes from the
// channel's build and its remote configuration. Read from a JSON file (assets/channel.json):
//
//   {
//     "channel": "desktop",            // the channel name
//     "exitDialog": false,             // the SDK has an exit dialog of its own
//     "moreGames": false,              // the SDK asks for a more-games button
//     "placements": {                  // the known placements; "*" gives the defaults of all
//       "*": { "ready": true, "result": "success" },
//       "game_win": {},                // a known placement with the defaults
//       "fast_rnpt": { "result": "notready" }
//     },
//     "levelSwitches": {               // placement on at a level; "*" applies to every placement
//       "*": { "default": true },
//       "game_win": { "default": true, "levels": { "1": false } }
//     },
//     "customSwitches": { "vlogo": "1" },
//     "config": { "PackageMode": "0", "Feedback": "" }
//   }
//
// Every key is optional and comments are allowed; a key that is not listed above, or a value of the
// wrong kind, makes the whole file an error (the defaults apply instead, so one typo never leaves
// half a configuration). Without a "placements" key every placement name is known.
//
// Readiness and result: a placement that is not ready reports not ready at once; a ready one
// configured "failed" reports failed without showing anything; otherwise it shows and ends with its
// configured result (a rewarded video closed early ends not ready whatever is configured).
//
// Per-level switch of (placement, level), first match wins: the placement's own entry for the level,
// the "*" entry for the level, the placement's default, the "*" default, on.
class ChannelConfig {
public:
    static constexpr std::string_view AllPlacements = "*";

    // Channel "desktop", no exit dialog, no more-games button, every placement known, ready and
    // successful, every level switch on, "vlogo" "1", "PackageMode" "0", "Feedback" empty.
    ChannelConfig();

    static ChannelConfigParse Parse(std::string_view json);
    // Parses a file; a missing or unreadable file, or one that does not parse, gives the defaults
    // and one warning naming the file and the error.
    static ChannelConfig LoadFile(const std::filesystem::path& file);

    const std::string& GetChannel() const { return _channel; }
    void SetChannel(std::string channel) { _channel = std::move(channel); }
    bool HasExitDialog() const { return _exitDialog; }
    void SetHasExitDialog(bool has) { _exitDialog = has; }
    bool ShowsMoreGames() const { return _moreGames; }
    void SetShowsMoreGames(bool shows) { _moreGames = shows; }

    // --- placements ---
    bool IsKnownPlacement(std::string_view placement) const;
    bool IsReady(std::string_view placement) const;
    AdResult GetResult(std::string_view placement) const;
    // "*" sets the default and clears every placement's own value, so that it applies to all. A
    // named placement that was not known becomes known.
    void SetReady(std::string_view placement, bool ready);
    void SetResult(std::string_view placement, AdResult result);

    // --- per-level switches ---
    bool IsLevelSwitchOn(std::string_view placement, int level) const;
    // "*" sets the level for every placement (clearing their own entries for that level).
    void SetLevelSwitch(std::string_view placement, int level, bool on);

    // --- custom switches and configuration values: empty text when absent ---
    std::string GetCustomSwitch(std::string_view name) const;
    void SetCustomSwitch(std::string name, std::string value);
    std::string GetValue(std::string_view name) const;
    void SetValue(std::string name, std::string value);

    // --- the settings a launch (--channel-set KEY=VALUE) and a driver script (channel set KEY VALUE)
    // change over the configuration file's ---
    //   vlogo 0|1          the custom switch "vlogo" (0 hides the video marks)
    //   PackageMode 0..4   the configuration value "PackageMode" (the package modes' numbers)
    //   Feedback TEXT      the configuration value "Feedback", the feedback contact text; any UTF-8
    //                      text without control characters, empty included
    //   moreGames yes|no   whether the SDK asks for a more-games button
    static const std::vector<std::string>& SettingKeys();
    // Why `value` cannot be given to `key` (a key not listed above, a value it does not take), or
    // empty when it can.
    static std::string CheckSetting(std::string_view key, std::string_view value);
    // Applies a setting; one that CheckSetting refuses changes nothing and answers false.
    bool ApplySetting(std::string_view key, std::string_view value);

private:
    struct Placement {
        std::optional<bool> ready;
        std::optional<AdResult> result;
    };
    struct LevelSwitches {
        std::optional<bool> defaultOn;
        std::map<int, bool> levels;
    };
    using Strings = std::map<std::string, std::string, std::less<>>;
    friend class ChannelConfigReader;

    const Placement* FindPlacement(std::string_view placement) const;

    std::string _channel = "desktop";
    bool _exitDialog = false;
    bool _moreGames = false;
    bool _restrictPlacements = false;  // only the listed placements are known
    bool _defaultReady = true;
    AdResult _defaultResult = AdResult::Success;
    std::map<std::string, Placement, std::less<>> _placements;
    LevelSwitches _allLevels;
    std::map<std::string, LevelSwitches, std::less<>> _levelSwitches;
    Strings _customSwitches;
    Strings _values;
};

struct ChannelConfigParse {
    ChannelConfig config;  // the defaults when error is set
    std::string error;     // empty when the text was accepted
};

}  // namespace platform
