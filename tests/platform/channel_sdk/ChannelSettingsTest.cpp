/*
 * Runs one table of channel settings through the launch flags and through a driver script, and
 * checks that both accept and refuse the same rows. A row's callback does two jobs: whether it is
 * set says if the value is accepted, and calling it on a configuration shows that the value
 * arrived. The flag route is followed through to the resolved configuration, while the script
 * route ends at parsing, where a bad value must already be refused. The last test covers repeated
 * and empty settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverScript.h"
#include "engine/app/EngineDriverCommands.h"
#include "platform/channel_sdk/ChannelConfig.h"
#include "platform/channel_sdk/ChannelDriverCommands.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"

using namespace platform;

namespace {

// One channel setting as a launch gives it (--channel-set KEY=VALUE) and as a driver line does
// (channel set KEY VALUE): both accept and refuse the same values.
struct SettingCase {
    std::string key;
    std::string value;
    // What the accepted setting shows in the configuration; empty for a refused one.
    std::function<bool(const ChannelConfig&)> applied;
};

std::vector<SettingCase> Cases()
{
    // The returned check outlives this call, so it copies the string; a captured reference would
    // dangle once the helper returns.
    auto custom = [](std::string value) {
        return [value](const ChannelConfig& c) { return c.GetCustomSwitch("vlogo") == value; };
    };
    auto config = [](std::string name, std::string value) {
        return [name, value](const ChannelConfig& c) { return c.GetValue(name) == value; };
    };
    // The PackageMode rows show that the text itself is checked and not just its number: 3 passes,
    // yet 03 is refused.
    return {
        {"vlogo", "0", custom("0")},
        {"vlogo", "1", custom("1")},
        {"vlogo", "2", {}},
        {"vlogo", "off", {}},
        {"PackageMode", "3", config("PackageMode", "3")},
        {"PackageMode", "4", config("PackageMode", "4")},
        {"PackageMode", "5", {}},
        {"PackageMode", "-1", {}},
        {"PackageMode", "03", {}},
        {"packagemode", "1", {}},  // keys are written as the channel spells them
        {"Feedback", "客服QQ 800123", config("Feedback", "客服QQ 800123")},
        {"Feedback", "客服\x01电话", {}},
        {"Feedback", "\xE5\xAE", {}},  // a character cut short
        {"moreGames", "yes", [](const ChannelConfig& c) { return c.ShowsMoreGames(); }},
        {"moreGames", "true", {}},
        {"channel", "oppo", {}},  // the name has a flag and a command of its own
        {"Bogus", "1", {}},
    };
}

engine::CommandLine::Result ParseCommandLine(ChannelSdkOptions& options, std::vector<std::string> arguments)
{
    engine::CommandLine commandLine("spiritpod");
    options.Register(commandLine);
    // The views borrow from `arguments`, which is a by-value parameter and so stays alive until
    // Parse has returned.
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return commandLine.Parse(views);
}

TEST(ChannelSettingsTest, CommandLineAppliesEachAcceptedSettingOverTheFile)
{
    for (const SettingCase& c : Cases()) {
        SCOPED_TRACE(c.key + "=" + c.value);
        // Fresh options for each row, so a value accepted earlier cannot satisfy a later check.
        ChannelSdkOptions options;
        const engine::CommandLine::Result result =
            ParseCommandLine(options, {"--channel-config", "/nonexistent/channel.json", "--channel-set", c.key + "=" + c.value});
        if (!c.applied) {
            EXPECT_EQ(result.status, engine::CommandLine::Status::Error);
            EXPECT_NE(result.message.find("--channel-set"), std::string::npos) << result.message;
            // Calling a refused row's empty callback would throw std::bad_function_call, so the
            // row ends here.
            continue;
        }
        ASSERT_EQ(result.status, engine::CommandLine::Status::Ok) << result.message;
        EXPECT_TRUE(c.applied(options.Resolve({}))) << "not in the resolved configuration";
        // The same pair goes straight to a bare configuration, which ties the flag's rules to
        // ApplySetting.
        ChannelConfig direct;
        EXPECT_TRUE(direct.ApplySetting(c.key, c.value));
        EXPECT_TRUE(c.applied(direct));
    }
}

TEST(ChannelSettingsTest, DriverLineIsRefusedWhenTheScriptIsParsed)
{
    engine::DriverCommandSet commands;
    engine::EngineDriverCommands::Register(commands);
    ChannelDriverCommands::Register(commands);
    for (const SettingCase& c : Cases()) {
        const std::string line = "channel set " + c.key + " " + c.value;
        SCOPED_TRACE(line);
        const engine::DriverScriptParse parsed = engine::DriverScript::Parse("frames 1\n" + line + "\n", commands, "s.txt");
        if (c.applied) {
            ASSERT_TRUE(parsed.script) << parsed.error;
            EXPECT_EQ(parsed.script->GetLines().at(1).command->name, "channel set");
        } else {
            EXPECT_FALSE(parsed.script);
            EXPECT_EQ(parsed.line, 2);
            // rfind with position 0 matches only at the start, so this tests for a prefix and
            // leaves the rest of the message free.
            EXPECT_EQ(parsed.error.rfind("s.txt:2: channel set: ", 0), 0u) << parsed.error;
        }
    }
}

TEST(ChannelSettingsTest, LaterSettingsWinAndAnEmptyFeedbackClearsIt)
{
    ChannelSdkOptions options;
    // Three good settings do not save the launch: the malformed fourth one makes the whole parse
    // an error.
    const engine::CommandLine::Result result =
        ParseCommandLine(options, {"--channel-config", "/nonexistent/channel.json", "--channel-set", "Feedback=客服",
                                   "--channel-set", "vlogo=0", "--channel-set", "Feedback=", "--channel-set", "KEY"});
    EXPECT_EQ(result.status, engine::CommandLine::Status::Error) << "a setting without '=' is refused";
    EXPECT_NE(result.message.find("KEY=VALUE"), std::string::npos) << result.message;

    // A new options object keeps anything the refused parse stored out of this one.
    ChannelSdkOptions good;
    ASSERT_EQ(ParseCommandLine(good, {"--channel-config", "/nonexistent/channel.json", "--channel-set", "Feedback=客服",
                                      "--channel-set", "vlogo=0", "--channel-set", "Feedback="})
                  .status,
              engine::CommandLine::Status::Ok);
    const ChannelConfig config = good.Resolve({});
    // Feedback was given as 客服 and then as empty, so the later one wins, and vlogo between them is
    // untouched.
    EXPECT_EQ(config.GetValue("Feedback"), "");
    EXPECT_EQ(config.GetCustomSwitch("vlogo"), "0");
}

}  // namespace
