/*
 * Ties the channel's configuration, overlays and services together and connects the ads to the
 * engine's frame. Install creates the SDK in the engine's context and adds two frame handlers, one
 * delivering ad callbacks and one advancing the ads' timing. The setters change the one shared
 * configuration, and those for a placement's readiness or result then let waiting natives try
 * again.
 */
#include "platform/channel_sdk/ChannelSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace platform {

ChannelSdk& ChannelSdk::Install(engine::Engine& engine, ChannelConfig config)
{
    ChannelSdk& sdk = engine.GetContext().Emplace<ChannelSdk>(engine, std::move(config));
    // Both handlers hold a plain reference to the SDK, so it must stay in the context for as long
    // as the engine runs these phases.
    engine.AddPhaseHandler(engine::FramePhase::BeginFrame, [&sdk] { sdk._ads.DeliverCallbacks(); }, DeliverOrder);
    engine.AddPhaseHandler(engine::FramePhase::AfterUpdate, [&sdk] { sdk._ads.Tick(); });
    engine::log::Info("channel: \"{}\" SDK simulated on the desktop", sdk._config.GetChannel());
    return sdk;
}

// The services are built from _config and _overlays, so those two must stay declared before them
// in the class. The parameter has been moved from by then; only the member may be used.
ChannelSdk::ChannelSdk(engine::Engine& engine, ChannelConfig config)
    : _config(std::move(config)),
      _overlays(engine.GetScene()),
      _ads(engine.GetTime(), _config, _overlays),
      _core(_config, _overlays),
      _pay(engine, _config, _overlays)
{
}

void ChannelSdk::SetChannel(std::string name)
{
    engine::log::Info("channel: now \"{}\"", name);
    _config.SetChannel(std::move(name));
}

void ChannelSdk::SetHasExitDialog(bool has)
{
    _config.SetHasExitDialog(has);
}

void ChannelSdk::SetShowsMoreGames(bool shows)
{
    _config.SetShowsMoreGames(shows);
}

void ChannelSdk::SetPlacementReady(std::string_view placement, bool ready)
{
    _config.SetReady(placement, ready);
    _ads.ShowWaitingNatives();
}

void ChannelSdk::SetPlacementResult(std::string_view placement, AdResult result)
{
    _config.SetResult(placement, result);
    _ads.ShowWaitingNatives();
}

void ChannelSdk::SetLevelSwitch(std::string_view placement, int level, bool on)
{
    _config.SetLevelSwitch(placement, level, on);
}

void ChannelSdk::SetCustomSwitch(std::string name, std::string value)
{
    _config.SetCustomSwitch(std::move(name), std::move(value));
}

void ChannelSdk::SetConfigValue(std::string name, std::string value)
{
    _config.SetValue(std::move(name), std::move(value));
}

bool ChannelSdk::ApplySetting(std::string_view key, std::string_view value)
{
    if (!_config.ApplySetting(key, value)) return false;
    engine::log::Info("channel: {} now \"{}\"", key, value);
    return true;
}

bool ChannelSdk::TakeBackKey()
{
    if (_overlays.PressBack()) {
        engine::log::Info("channel: the back key went to the channel's screen");
        return true;
    }
    // Asked only when no overlay took the key.
    return _ads.IsScreenResultPending();
}

// Banners and natives do not count, as they leave the game usable. A new ChannelPage value has to
// be added to this list.
bool ChannelSdk::IsOverlayOpen() const
{
    if (_ads.IsFullScreenAdOpen()) return true;
    for (ChannelPage page : {ChannelPage::Privacy, ChannelPage::UserAgreement, ChannelPage::MoreGames, ChannelPage::ExitDialog})
        if (_overlays.IsPageOpen(page)) return true;
    return false;
}

}  // namespace platform
