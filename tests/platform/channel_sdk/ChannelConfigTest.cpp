/*
 * Checks how JSON text becomes a channel configuration and how overrides made later change it.
 * Parse returns a configuration together with an error text that is empty on success; a text with
 * an error gives the plain defaults, not the part read so far. LoadFile does the same for a file
 * and puts the error in the log. The last two tests cover lookups by placement, where "*" speaks
 * for all of them and a later override wins over an earlier one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PlatformFixture.h"
#include "platform/channel_sdk/ChannelConfig.h"

using namespace platform;

namespace {

// A file that cannot be opened reads as an empty string, which Parse reports as a parse error, so
// a missing file does not go unnoticed.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ChannelConfigTest, ShippedConfigurationKnowsEveryPlacementOfTheGame)
{
    const ChannelConfigParse parsed = ChannelConfig::Parse(ReadFile(SPIRITPOD_SOURCE_DIR "/assets/channel.json"));
    // Must stop the test on failure: the defaults also give "desktop" and "1" for vlogo and know
    // unlisted placements, so many checks below would pass on a configuration that was never read.
    ASSERT_EQ(parsed.error, "");
    const ChannelConfig& c = parsed.config;
    EXPECT_EQ(c.GetChannel(), "desktop");
    EXPECT_FALSE(c.HasExitDialog());
    EXPECT_FALSE(c.ShowsMoreGames());
    EXPECT_EQ(c.GetCustomSwitch("vlogo"), "1");
    EXPECT_EQ(c.GetValue("PackageMode"), "0");
    EXPECT_EQ(c.GetValue("Feedback"), "");
    for (const char* placement :
         {"game_win", "level_win", "restart_game", "game_fail", "activity_win", "extra_win", "game_out", "level_up",
          "activity_fail", "sign_game", "extra_fail", "game_in", "upgrade_dj_rnpt", "exit_game", "home_rnpt", "shop_rnpt",
          "double_rnpt", "dj_rnpt", "box_rnpt", "skin_rnpt", "pass_rnpt", "level_fail_rnpt", "level_win_rnpt", "gift_rnpt",
          "mission_rnpt", "fast_rnpt", "add_energy_rnpt", "buff_rnpt", "level_up_rnpt", "out_rnpt", "coin_rnpt", "extra_rnpt",
          "load_msg", "mini_video", "banner"}) {
        EXPECT_TRUE(c.IsKnownPlacement(placement)) << placement;
        EXPECT_TRUE(c.IsReady(placement)) << placement;
        EXPECT_EQ(c.GetResult(placement), AdResult::Success) << placement;
        EXPECT_TRUE(c.IsLevelSwitchOn(placement, 1)) << placement;
    }
    // A near miss of game_win must not be taken for it, and "*" is a key for settings, not a
    // placement that can be opened.
    EXPECT_FALSE(c.IsKnownPlacement("gamewin"));
    EXPECT_FALSE(c.IsKnownPlacement("*"));
}

// errorMentions need only occur somewhere in the error, so the rest of the wording can change
// freely.
struct BrokenCase {
    const char* text;
    const char* errorMentions;
};

TEST(ChannelConfigTest, TextThatDoesNotParseGivesTheDefaults)
{
    // Each text first sets a value that must not survive the error.
    const BrokenCase cases[] = {
        {R"({"channel": "oppo", "exitDialog": tru})", "parse error"},
        {R"({"channel": "oppo", "placements": {"a": {"ready": "yes"}}})", "placements.a.ready"},
        {R"({"channel": "oppo", "placements": {"a": {"result": "maybe"}}})", "placements.a.result"},
        {R"({"channel": "oppo", "chanel": "vivo"})", "chanel: unknown key"},
        {R"({"channel": "oppo", "levelSwitches": {"*": {"levels": {"one": true}}}})", "levelSwitches.*.levels"},
        {R"({"channel": "oppo", "customSwitches": {"vlogo": 0}})", "customSwitches.vlogo"},
        {R"(["channel", "oppo"])", "top level"},
        {"", "parse error"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ChannelConfigParse parsed = ChannelConfig::Parse(c.text);
        EXPECT_NE(parsed.error.find(c.errorMentions), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.config.GetChannel(), "desktop");
        // The defaults know and allow a placement that nobody listed, unlike the shipped
        // configuration, which turns down "gamewin". A broken file thus does not switch the ads
        // off.
        EXPECT_TRUE(parsed.config.IsKnownPlacement("a"));
        EXPECT_TRUE(parsed.config.IsReady("a"));
        EXPECT_EQ(parsed.config.GetCustomSwitch("vlogo"), "1");
    }
}

TEST(ChannelConfigTest, LoadFileReportsTheFileAndTheErrorOnce)
{
    // The process id keeps test runs that go on at the same time out of each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("spiritpod-channel-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path broken = dir / "broken.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile reads it.
    std::ofstream(broken) << R"({"channel": "oppo", "placements": )";

    {
        LogCapture log;
        const ChannelConfig c = ChannelConfig::LoadFile(broken);
        EXPECT_EQ(c.GetChannel(), "desktop");
        // Stops here unless there is exactly one line, because the message of the next check reads
        // lines[0].
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.Count({broken.string(), "parse error"}), 1u) << log.lines[0];
    }
    {
        LogCapture log;
        const ChannelConfig c = ChannelConfig::LoadFile(dir / "missing.json");
        EXPECT_EQ(c.GetChannel(), "desktop");
        EXPECT_EQ(log.Count({(dir / "missing.json").string()}), 1u);
    }
    std::filesystem::remove_all(dir);
}

TEST(ChannelConfigTest, LevelSwitchesFallBackFromLevelToDefaultAndAcceptOverrides)
{
    // level_win has no default of its own: level 6 falls through to the "*" default, which is on,
    // while level 1 meets the "*" entry for that level, which is off.
    ChannelConfigParse parsed = ChannelConfig::Parse(R"({
        "levelSwitches": {
            "*": { "default": true, "levels": { "1": false } },
            "game_win": { "default": false, "levels": { "3": true } },
            "level_win": { "levels": { "5": false } }
        }
    })");
    ASSERT_EQ(parsed.error, "");
    ChannelConfig& c = parsed.config;
    struct Case {
        const char* placement;
        int level;
        bool on;
    };
    // Holds the configuration by reference, so the same helper sees the overrides made between its
    // calls.
    auto check = [&c](std::initializer_list<Case> cases) {
        for (const Case& k : cases) EXPECT_EQ(c.IsLevelSwitchOn(k.placement, k.level), k.on) << k.placement << " at " << k.level;
    };
    check({
        {"game_win", 3, true},    // its own level
        {"game_win", 1, false},   // "*" at the level
        {"game_win", 2, false},   // its own default
        {"level_win", 5, false},  // its own level
        {"level_win", 6, true},   // "*" default
        {"level_win", 1, false},
        {"restart_game", 2, true},
    });

    c.SetLevelSwitch("*", 3, false);  // every placement off at 3, own entries included
    // The file turns level 1 off through "*". An override for one placement beats that for this
    // placement alone, and level_win stays off at 1.
    c.SetLevelSwitch("restart_game", 1, true);
    check({
        {"game_win", 3, false},
        {"level_win", 3, false},
        {"restart_game", 1, true},
        {"level_win", 1, false},
    });
    c.SetLevelSwitch("game_win", 3, true);  // a later own entry wins again
    check({{"game_win", 3, true}, {"level_win", 3, false}});
}

TEST(ChannelConfigTest, StarOverridesReadinessAndResultOfEveryPlacement)
{
    // "b" is listed without values, so it takes both from "*", while "a" overrules both.
    ChannelConfigParse parsed = ChannelConfig::Parse(R"({
        "placements": {
            "*": { "ready": true, "result": "success" },
            "a": { "ready": false, "result": "failed" },
            "b": {}
        }
    })");
    ASSERT_EQ(parsed.error, "");
    ChannelConfig& c = parsed.config;
    EXPECT_FALSE(c.IsReady("a"));
    EXPECT_EQ(c.GetResult("a"), AdResult::Failed);
    EXPECT_TRUE(c.IsReady("b"));

    c.SetReady("*", false);
    EXPECT_FALSE(c.IsReady("a"));
    EXPECT_FALSE(c.IsReady("b"));
    c.SetReady("*", true);
    EXPECT_TRUE(c.IsReady("a")) << "\"*\" replaces the placement's own value";
    EXPECT_TRUE(c.IsReady("b"));
    // The latest call wins in this direction too: "a" leaves the value just set for all, and "b"
    // keeps it.
    c.SetReady("a", false);
    EXPECT_FALSE(c.IsReady("a"));
    EXPECT_TRUE(c.IsReady("b"));

    // Results follow the same rule as readiness: "*" wipes the "failed" that "a" had from the
    // file, and a later call for "b" changes only "b".
    c.SetResult("*", AdResult::NotReady);
    EXPECT_EQ(c.GetResult("a"), AdResult::NotReady);
    EXPECT_EQ(c.GetResult("b"), AdResult::NotReady);
    c.SetResult("b", AdResult::Success);
    EXPECT_EQ(c.GetResult("a"), AdResult::NotReady);
    EXPECT_EQ(c.GetResult("b"), AdResult::Success);

    EXPECT_FALSE(c.IsKnownPlacement("c"));
    c.SetReady("c", true);  // the driver may name a placement the file did not list
    EXPECT_TRUE(c.IsKnownPlacement("c"));
}

}  // namespace
