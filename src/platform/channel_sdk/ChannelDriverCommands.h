#pragma once

namespace engine {
class DriverCommandSet;
}

namespace platform {

// The driver commands that play the channel's part, all of them set-up commands (a script's leading
// ones apply before the game starts):
//   ads ready PLACEMENT|* yes|no · ads result PLACEMENT|* success|failed|notready ·
//   channel NAME · channel exit-dialog yes|no · channel set KEY VALUE (ChannelConfig::SettingKeys;
//   a value the key does not take is refused when the script is parsed) · switch PLACEMENT|* LEVEL on|off
// Each one changes the running ChannelSdk at once (a run without one is a script error).
class ChannelDriverCommands {
public:
    static void Register(engine::DriverCommandSet& commands);
};

}  // namespace platform
