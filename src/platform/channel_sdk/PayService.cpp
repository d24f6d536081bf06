/*
 * Answers from the ChannelConfig what the channel offers and opens the matching ChannelOverlays
 * pages. The opening methods do not consult those answers, so the caller asks first.
 */
#include "platform/channel_sdk/PayService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/channel_sdk/ChannelConfig.h"
#include "platform/channel_sdk/ChannelOverlays.h"

namespace platform {

bool PayService::HasExitDialog() const
{
    return _config.HasExitDialog();
}

void PayService::OpenExitDialog()
{
    // A repeated request while the dialog is up neither logs nor shows it again.
    if (_overlays.IsPageOpen(ChannelPage::ExitDialog)) return;
    engine::log::Info("channel: exit dialog opened");
    _overlays.ShowExitDialog(
        [this] {
            engine::log::Info("channel: exit confirmed, quitting");
            _engine.RequestQuit();
        },
        [] { engine::log::Info("channel: exit cancelled"); });
}

bool PayService::ShowsMoreGamesButton() const
{
    return _config.ShowsMoreGames();
}

void PayService::OpenMoreGames()
{
    engine::log::Info("channel: more-games page opened");
    _overlays.ShowPage(ChannelPage::MoreGames);
}

}  // namespace platform
