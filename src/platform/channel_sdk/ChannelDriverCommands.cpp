/*
 * Turns driver script lines into calls on the running ChannelSdk. Register gives the local Add a
 * command name, a parameter list and a small lambda; Add wraps the lambda in a driver task that
 * looks up the SDK in the context when the command runs. Arguments are read by position, so each
 * index in a lambda must match the order of the parameter list beside it.
 */
#include "platform/channel_sdk/ChannelDriverCommands.h"

#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverContext.h"
#include "platform/channel_sdk/ChannelSdk.h"

namespace platform {

namespace {

using P = engine::DriverParameter;

// A set-up command that changes the SDK; `check` refuses arguments when the script is parsed.
void Add(engine::DriverCommandSet& commands, std::string name, std::vector<engine::DriverParameter> parameters,
         std::function<void(ChannelSdk&, const engine::DriverArguments&)> apply, engine::DriverCheck check = {})
{
    commands.Add(engine::DriverCommand{
        std::move(name), std::move(parameters),
        [apply = std::move(apply)](engine::DriverContext& context, const engine::DriverArguments& arguments) -> engine::DriverTask {
            // The lambda runs only if Require yields an SDK; an empty task is returned either way.
            if (ChannelSdk* sdk = context.Require<ChannelSdk>("the channel SDK")) apply(*sdk, arguments);
            return {};
        },
        std::move(check), true});
}

}  // namespace

void ChannelDriverCommands::Register(engine::DriverCommandSet& commands)
{
    Add(commands, "ads ready", {P::Word("PLACEMENT|*"), P::Choice({"yes", "no"})},
        [](ChannelSdk& sdk, const engine::DriverArguments& a) { sdk.SetPlacementReady(a.GetText(0), a.Is(1, "yes")); });
    // The words of the choice are ParseAdResult's, so the parser has already checked them.
    Add(commands, "ads result", {P::Word("PLACEMENT|*"), P::Choice({"success", "failed", "notready"})},
        [](ChannelSdk& sdk, const engine::DriverArguments& a) {
            sdk.SetPlacementResult(a.GetText(0), ParseAdResult(a.GetText(1)).value_or(AdResult::Success));
        });
    Add(commands, "channel", {P::Word("NAME")},
        [](ChannelSdk& sdk, const engine::DriverArguments& a) { sdk.SetChannel(a.GetText(0)); });
    Add(commands, "channel exit-dialog", {P::Choice({"yes", "no"})},
        [](ChannelSdk& sdk, const engine::DriverArguments& a) { sdk.SetHasExitDialog(a.Is(0, "yes")); });
    // Which values are allowed depends on the key, so this command also passes a check that sees
    // both arguments together.
    Add(
        commands, "channel set", {P::Choice(ChannelConfig::SettingKeys()), P::Text("VALUE")},
        [](ChannelSdk& sdk, const engine::DriverArguments& a) { sdk.ApplySetting(a.GetText(0), a.GetText(1)); },
        [](const engine::DriverArguments& a) { return ChannelConfig::CheckSetting(a.GetText(0), a.GetText(1)); });
    Add(commands, "switch", {P::Word("PLACEMENT|*"), P::Integer("LEVEL", 1), P::Choice({"on", "off"})},
        [](ChannelSdk& sdk, const engine::DriverArguments& a) {
            // For example, "switch * 3 off" passes placement "*", level 3 and false, since the
            // third word is not "on".
            sdk.SetLevelSwitch(a.GetText(0), a.GetInt(1), a.Is(2, "on"));
        });
}

}  // namespace platform
