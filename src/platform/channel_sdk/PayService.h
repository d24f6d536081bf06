#pragma once

namespace engine {
class Engine;
}

namespace platform {

class ChannelConfig;
class ChannelOverlays;

// The channel SDK's pay service, of which the game uses only the exit dialog and the more-games page.
// The exit dialog's confirm button asks the engine to quit (Engine::RequestQuit); its cancel button
// only closes it. The game does nothing further after opening it.
class PayService {
public:
    PayService(engine::Engine& engine, const ChannelConfig& config, ChannelOverlays& overlays)
        : _engine(engine), _config(config), _overlays(overlays)
    {
    }
    PayService(const PayService&) = delete;
    PayService& operator=(const PayService&) = delete;

    bool HasExitDialog() const;
    void OpenExitDialog();
    bool ShowsMoreGamesButton() const;
    void OpenMoreGames();

private:
    engine::Engine& _engine;
    const ChannelConfig& _config;
    ChannelOverlays& _overlays;
};

}  // namespace platform
